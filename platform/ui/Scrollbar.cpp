/*
 * Turns touches into a value from 0 to 1, and the value and handle length into the handle's
 * anchors. A press decides where on the handle the finger holds it, and later drags subtract that
 * offset, so the handle doesn't jump. Value and size changes end in UpdateVisuals, which moves the
 * anchors only; the next layout pass places the handle.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

void Scrollbar::SetValue(float _value) {
    Set(_value, true);
}
void Scrollbar::SetValueWithoutNotify(float _value) {
    Set(_value, false);
}

void Scrollbar::Set(float _value, bool _notify) {
    if (!Math::IsFinite(_value)) {
        Log::Warning("scroll bar '" + gameObject->name + "' refused a value that is not a finite number");
        return;
    }
    const float clamped = Math::Clamp01(_value);
    const bool changed = clamped != value;
    // Stored and shown before the listeners run, so they already read the new value.
    value = clamped;
    UpdateVisuals();
    if (changed && _notify) onValueChanged.Invoke(value);
}

void Scrollbar::SetSize(float _size) {
    if (!Math::IsFinite(_size)) return;
    size = Math::Clamp01(_size);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    // The handle's start can travel only 1 - size: at size 0.2, value 0.5 spans 0.4 to 0.6 and
    // value 1 spans 0.8 to 1.
    const float start = value * (1 - size);
    const int axis = direction == Direction::BottomToTop ? 1 : 0;
    handle->anchorMin[axis] = start;
    handle->anchorMax[axis] = start + size;
}

const RectTransform* Scrollbar::Track() const {
    if (const RectTransform* handle = handleRect.Get())
        if (const Transform* p = handle->transform->Parent())
            if (auto* track = p->gameObject->GetComponent<RectTransform>()) return track;
    return OwnRect();
}

// The screen point as a fraction along the track.
bool Scrollbar::TrackPoint(Vector2 _screen, float& _along) const {
    const RectTransform* track = Track();
    Vector2 local;
    if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, _screen, local))
        return false;
    const ::Rect r = track->Rect();
    const int axis = direction == Direction::BottomToTop ? 1 : 0;
    const float length = r.Size()[axis];
    // Written as a negation so that a NaN length is refused too.
    if (!(length > 0)) return false;
    _along = (local[axis] - r.Min()[axis]) / length;
    return true;
}

void Scrollbar::PointerPressed(const detail::PointerEvent& _e) {
    // Must come first: it sets the held flag tested next.
    Selectable::PointerPressed(_e);
    if (!IsHeld()) return;
    float along;
    if (!TrackPoint(_e.position, along)) return;
    const float start = value * (1 - size);
    if (along >= start && along <= start + size) {
        grabOffset = along - start; // took the handle: it follows the finger from here
        return;
    }
    // A press on the track moves the handle's middle under the finger.
    grabOffset = size * 0.5f;
    // Example: size 0.2 pressed at 0.7 gives (0.7 - 0.1) / 0.8 = 0.75, a handle from 0.6 to 0.8. A
    // full-length handle has no travel to divide by.
    if (size < 1) SetValue((along - grabOffset) / (1 - size));
}

void Scrollbar::DragBegan(const detail::PointerEvent& _e) {
    Dragged(_e);
}

void Scrollbar::Dragged(const detail::PointerEvent& _e) {
    // Asked again on each move, so a bar switched off during a drag stops following.
    if (!IsInteractable() || size >= 1) return;
    float along;
    if (TrackPoint(_e.position, along)) SetValue((along - grabOffset) / (1 - size));
}
