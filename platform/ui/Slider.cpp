/*
 * Maps a touch's place along the track to a value in the range, and the value back to a fraction
 * that sets the anchors of fill and handle. Presses and drags share one path through Dragged and
 * SetValue.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

float Slider::NormalizedValue() const {
    const float span = maxValue - minValue;
    if (!(std::fabs(span) > 0) || !Math::IsFinite(span)) return 0;
    // Works for a reversed range too: 2.5 between 10 and 0 is -7.5 / -10 = 0.75. An empty or
    // non-finite range reads 0 above.
    return Math::Clamp01((value - minValue) / span);
}

void Slider::SetValue(float _value) {
    Set(_value, true);
}
void Slider::SetValueWithoutNotify(float _value) {
    Set(_value, false);
}

void Slider::Set(float _value, bool _notify) {
    if (!Math::IsFinite(_value)) {
        Log::Warning("slider '" + gameObject->name + "' refused a value that is not a finite number");
        return;
    }
    // Sorted because std::clamp needs its lower bound first, and minValue may be the larger.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    const float clamped = std::clamp(_value, lo, hi);
    const bool changed = clamped != value;
    value = clamped;
    UpdateVisuals();
    if (changed && _notify) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // Only x is driven; the vertical anchors stay as they were set.
        fill->anchorMin = {0, fill->anchorMin.y};
        fill->anchorMax = {n, fill->anchorMax.y};
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {n, handle->anchorMin.y};
        handle->anchorMax = {n, handle->anchorMax.y};
    }
}

void Slider::PointerPressed(const detail::PointerEvent& _e) {
    Selectable::PointerPressed(_e);
    // A press jumps straight to the touched place, but only if the base class accepted it.
    if (IsHeld()) Dragged(_e);
}

void Slider::Dragged(const detail::PointerEvent& _e) {
    if (!IsInteractable()) return;
    // The track is the handle's parent (or the fill's), else the slider itself.
    const RectTransform* track = OwnRect();
    // The handle is tried first; the first parent with a rectangle wins.
    for (const RectTransform* part : {handleRect.Get(), fillRect.Get()})
        if (part && part->transform->Parent())
            if (auto* p = part->transform->Parent()->gameObject->GetComponent<RectTransform>()) {
                track = p;
                break;
            }
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, _e.position, local)) return;
    const ::Rect r = track->Rect();
    if (!(r.width > 0)) return;
    const float n = Math::Clamp01((local.x - r.x) / r.width);
    SetValue(minValue + (maxValue - minValue) * n);
}
