/*
 * Fits the root element of a HUD to the screen and answers which canvases a scene draws.
 * Constructors enter each canvas in one shared list and the destructor takes it out, so CanvasesOf
 * can filter and sort that list. UpdateLayout, called from Awake and Update, rewrites the root's
 * pose and size when the screen or settings differ from the applied copies, then lays out the
 * hierarchy in either case.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/detail/UiWalk.h"

#include <algorithm>
#include <cmath>

namespace {
// Every canvas alive, of any scene: drawing and hit tests find theirs without searching objects.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
uint64_t creations = 0;
} // namespace

// Before every game behaviour, so that the game's updates see this frame's layout.
Canvas::Canvas() : UiPart(*this, detail::UiPartKind::Canvas, true), creation(++creations) {
    SetExecutionOrder(-100);
    Registry().push_back(this);
}

// The applied values keep their defaults of -1, so the clone computes its own layout at its first
// update. It takes a new creation number and so sorts after its original when sortingOrder is
// equal.
Canvas::Canvas(const Canvas& _other)
    : Behaviour(_other), UiPart(*this, detail::UiPartKind::Canvas, false),
      referenceResolution(_other.referenceResolution), matchWidthOrHeight(_other.matchWidthOrHeight),
      sortingOrder(_other.sortingOrder), creation(++creations) {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

float Canvas::ScaleFactor() const {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const Vector2 ref = referenceResolution;
    // The negated comparisons also reject NaN, which fails every comparison.
    if (!(ref.x > 0) || !(ref.y > 0) || !Math::IsFinite(ref.x) || !Math::IsFinite(ref.y)) return 1;
    const float match = Math::IsFinite(matchWidthOrHeight) ? Math::Clamp01(matchWidthOrHeight) : 0.5f;
    // With reference 540x960, screen 1080x960 and match 0.5 the logs are 1 and 0, giving 2^0.5,
    // about 1.41.
    const float logWidth = std::log2(w / ref.x), logHeight = std::log2(h / ref.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::UpdateLayout() {
    RectTransform* rt = ElementRect();
    if (!rt) return;
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (screen != appliedScreen || referenceResolution != appliedReference ||
        matchWidthOrHeight != appliedMatch) {
        const Vector2 ref = referenceResolution;
        const bool refValid = ref.x > 0 && ref.y > 0 && Math::IsFinite(ref.x) && Math::IsFinite(ref.y);
        // Warns once per spell of invalid values; a valid reference arms the warning again.
        if (!refValid && !referenceWarned)
            Log::Warning("canvas '" + gameObject->name +
                         "': reference resolution must be positive; scale 1 is used");
        referenceWarned = !refValid;
        const float scale = ScaleFactor();
        transform->SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
        transform->SetLocalScale({scale, scale, 1});
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = screen / scale;
        appliedScreen = screen;
        appliedReference = referenceResolution;
        appliedMatch = matchWidthOrHeight;
    }
    // Runs even when the root is unchanged, since elements below may have changed by themselves.
    detail::LayoutElement(*transform, rt->ParentRect());
}

void Canvas::CanvasesOf(const Scene& _scene, std::vector<Canvas*>& _out) {
    _out.clear();
    for (Canvas* c : Registry())
        if (&c->gameObject->GetScene() == &_scene && c->IsActiveAndEnabled()) _out.push_back(c);
    std::sort(_out.begin(), _out.end(), [](const Canvas* a, const Canvas* b) {
        // The creation number breaks ties, because std::sort does not keep equal elements in
        // order.
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->creation < b->creation;
    });
}

void Canvas::Awake() {
    UpdateLayout();
}
void Canvas::Update() {
    UpdateLayout();
}
