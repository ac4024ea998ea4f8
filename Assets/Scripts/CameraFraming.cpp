#include "Assets/Scripts/CameraFraming.h"

#include "Assets/Scripts/CameraScaler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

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
    if (Screen::Width() != fittedW || Screen::Height() != fittedH) Fit(Screen::Width(), Screen::Height());
}

float CameraFraming::PitchFor(int _width, int _height) const {
    const float aspect = static_cast<float>(_height) / static_cast<float>(std::max(_width, 1));
    if (!(highAspect > lowAspect)) return lowPitch;
    const float t = Math::Clamp01((aspect - lowAspect) / (highAspect - lowAspect));
    return Math::Lerp(lowPitch, highPitch, t);
}

Vector2 CameraFraming::BarsInWorld(int _width, int _height) const {
    const float w = static_cast<float>(std::max(_width, 1)), h = static_cast<float>(std::max(_height, 1));
    // The HUD's canvas scale: between the width's and the height's ratio to the reference.
    const float logW = std::log2(w / hudReference.x), logH = std::log2(h / hudReference.y);
    const float scale = std::exp2(logW + (logH - logW) * Math::Clamp01(hudMatch));
    const float unitsPerPixel = 2 * CameraScaler::SizeFor(_width, _height) / h;
    return {topBarHeight * scale * unitsPerPixel, bottomBarHeight * scale * unitsPerPixel};
}

void CameraFraming::Fit(int _width, int _height) {
    fittedW = _width;
    fittedH = _height;
    pitch = PitchFor(_width, _height);
    const Quaternion rotation = Math::Euler(pitch, 0, 0);
    const Vector3 up = rotation * Vector3(0, 1, 0), forward = rotation * Vector3(0, 0, 1);
    const float size = CameraScaler::SizeFor(_width, _height);
    const Vector2 bars = BarsInWorld(_width, _height);
    const float top = bars.x, bottom = bars.y, band = 2 * size - top - bottom;

    // The screen's centre along `up`, chosen from the best framing that fits.
    const Vector2 whole = Span(machine, up), must = Span(mustSee, up), field = Span(pile, up);
    auto inBand = [&](Vector2 _span) { return (_span.x + _span.y) * 0.5f + (top - bottom) * 0.5f; };
    float centre;
    if (whole.y - whole.x <= band) {
        framing = Framing::WholeMachine;
        centre = inBand(whole);
    } else if (whole.y - whole.x <= 2 * size) {
        // On screen whole, the bars over its lid and its foot: as near the middle of the band as
        // keeps both ends on screen.
        framing = Framing::MachineOnScreen;
        centre = std::clamp(inBand(whole), whole.y - size, whole.x + size);
    } else if (must.y - must.x <= band) {
        framing = Framing::TopUnderBar;
        centre = must.y - size + top;
    } else {
        // Too low a screen for the drop slot: the pile and its edge fill the band, from the
        // catchers' mouth up.
        framing = Framing::Pile;
        centre = field.y - field.x <= band ? inBand(field) : field.x + size - bottom;
    }

    // Place the camera on the line through that centre, keeping its own x.
    const Vector3 mid = machine.empty() ? Vector3(0) : (machine[0].min + machine[0].max) * 0.5f;
    Vector3 target = mid + up * (centre - glm::dot(mid, up));
    target.x = transform->Position().x;
    transform->SetRotation(rotation);
    transform->SetPosition(target - forward * distance);
}
