#include "Assets/Scripts/CameraFraming.h"

#include "Assets/Scripts/CameraScaler.h"
#include "Assets/Scripts/PowerRail.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {
/// The lowest and highest point of a box along the screen's up direction.
Vector2 Span(const WorldBox& _box, const Vector3& _up) {
    float lo = INFINITY, hi = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        const Vector3 p{(i & 1) ? _box.max.x : _box.min.x, (i & 2) ? _box.max.y : _box.min.y,
                        (i & 4) ? _box.max.z : _box.min.z};
        const float v = glm::dot(p, _up);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {lo, hi};
}

Vector2 Span(const std::vector<WorldBox>& _boxes, const Vector3& _up) {
    Vector2 span{INFINITY, -INFINITY};
    for (const WorldBox& box : _boxes) {
        const Vector2 s = Span(box, _up);
        span = {std::min(span.x, s.x), std::max(span.y, s.y)};
    }
    return span;
}
} // namespace

void CameraFraming::Start() {
    Fit(Screen::Width(), Screen::Height());
}

void CameraFraming::Update() {
    if (Screen::Width() != fittedW || Screen::Height() != fittedH) {
        Fit(Screen::Width(), Screen::Height());
        return;
    }
    // CameraScaler writes its floor when the screen changes; ours stands over it.
    if (cam && cam->orthographicSize != current.size) cam->orthographicSize = current.size;
}

float CameraFraming::PitchFor(int _width, int _height) const {
    const float aspect = static_cast<float>(_height) / static_cast<float>(std::max(_width, 1));
    if (!(highAspect > lowAspect)) return lowPitch;
    const float t = Math::Clamp01((aspect - lowAspect) / (highAspect - lowAspect));
    return Math::Lerp(lowPitch, highPitch, t);
}

ScreenFit CameraFraming::FitFor(int _width, int _height) const {
    ScreenFit fit;
    const float w = static_cast<float>(std::max(_width, 1)), h = static_cast<float>(std::max(_height, 1));
    fit.pitch = PitchFor(_width, _height);
    const Vector3 up = Math::Euler(fit.pitch, 0, 0) * Vector3(0, 1, 0);
    const Vector2 whole = Span(machine, up);
    const float length = machine.empty() ? 0.f : whole.y - whole.x;

    // The HUD's canvas scale: between the width's and the height's ratio to the reference.
    fit.hudMatch = _height >= _width ? portraitHudMatch : landscapeHudMatch;
    const float logW = std::log2(w / hudReference.x), logH = std::log2(h / hudReference.y);
    fit.hudScale = std::exp2(logW + (logH - logW) * Math::Clamp01(fit.hudMatch));

    // The share of the screen's height between the bars decides whether the floor is enough.
    const float free = 1 - (topBarHeight + bottomBarHeight) * fit.hudScale / h;
    fit.size = CameraScaler::SizeFor(_width, _height);
    if (free > 0 && length > 2 * fit.size * free) {
        fit.size = length / (2 * free);
        fit.framing = Framing::Enlarged;
    }

    // What the machine leaves empty between the bars goes to the power rail, when it is worth one.
    const float empty = free - length / (2 * fit.size);
    if (powerRail && fit.framing == Framing::WholeMachine && empty > emptyGoal) {
        const float unitsPerShare = h / fit.hudScale;
        const float wanted = (empty - railLeavesEmpty) * unitsPerShare;
        const int rows = railMinHeight > 0 ? std::clamp(static_cast<int>(wanted / railMinHeight), 1,
                                                        std::max(1, railMaxRows))
                                           : 1;
        const float rowsF = static_cast<float>(rows);
        const float rail = std::min(
            std::clamp(wanted, rowsF * railMinHeight, rowsF * std::max(railMinHeight, railMaxHeight)),
            empty * unitsPerShare);
        if (rail >= rowsF * railMinHeight) {
            fit.railHeight = rail;
            fit.railRows = rows;
        }
    }

    const float worldPerUnit = fit.hudScale * 2 * fit.size / h;
    fit.topBar = topBarHeight * worldPerUnit;
    fit.bottomBar = (bottomBarHeight + fit.railHeight) * worldPerUnit;
    return fit;
}

Vector2 CameraFraming::BarsInWorld(int _width, int _height) const {
    const ScreenFit fit = FitFor(_width, _height);
    return {fit.topBar, fit.bottomBar};
}

void CameraFraming::Fit(int _width, int _height) {
    fittedW = _width;
    fittedH = _height;
    current = FitFor(_width, _height);

    // The HUD first: the rail measures its buttons on the canvas as it now stands.
    auto layOut = [this] {
        for (const Ref<Canvas>& canvas : hudCanvases)
            if (canvas) {
                canvas->matchWidthOrHeight = current.hudMatch;
                canvas->UpdateLayout();
            }
    };
    layOut();
    if (powerRail) {
        if (current.railHeight > 0)
            powerRail->Show(current.railHeight, current.railRows);
        else
            powerRail->Hide();
        layOut();
    }

    const Quaternion rotation = Math::Euler(current.pitch, 0, 0);
    const Vector3 up = rotation * Vector3(0, 1, 0), forward = rotation * Vector3(0, 0, 1);
    if (!cam) cam = GetComponent<Camera>();
    if (cam) cam->orthographicSize = current.size;

    // The whole machine in the middle of the band between the bars, on the line through the
    // machine's middle, keeping the camera's own x.
    const Vector3 mid = machine.empty() ? Vector3(0) : (machine[0].min + machine[0].max) * 0.5f;
    const Vector2 whole = machine.empty() ? Vector2(glm::dot(mid, up)) : Span(machine, up);
    const float centre = (whole.x + whole.y) * 0.5f + (current.topBar - current.bottomBar) * 0.5f;
    Vector3 target = mid + up * (centre - glm::dot(mid, up));
    target.x = transform->Position().x;
    transform->SetRotation(rotation);
    transform->SetPosition(target - forward * distance);
}
