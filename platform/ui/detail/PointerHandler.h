#pragma once
// What the HUD's pointer routing tells a control. Internal to the HUD toolkit: game code reacts
// through the controls' events (a button's onClick, a slider's onValueChanged).
#include "platform/core/Math.h"

namespace detail {

struct PointerEvent {
    Vector2 position;      // screen point now
    Vector2 pressPosition; // screen point where the touch began
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// Takes presses (buttons, sliders, scroll bars).
    virtual bool HandlesPress() const { return false; }
    /// Takes drags (sliders, scroll bars, scroll views). A control that takes both drags from the
    /// press on; a press on a button inside a scroll view turns into the view's drag once the
    /// pointer has moved far enough.
    virtual bool HandlesDrag() const { return false; }
    virtual void PointerPressed(const PointerEvent& /*_e*/) {}
    /// _overSelf: the pointer is still over this control.
    virtual void PointerMoved(const PointerEvent& /*_e*/, bool /*_overSelf*/) {}
    /// _overSelf: the touch ends over this control (a click, for a button).
    virtual void PointerReleased(const PointerEvent& /*_e*/, bool /*_overSelf*/) {}
    /// The press was taken over by a drag, or its control went away.
    virtual void PointerCancelled() {}
    virtual void DragBegan(const PointerEvent& /*_e*/) {}
    virtual void Dragged(const PointerEvent& /*_e*/) {}
    virtual void DragEnded(const PointerEvent& /*_e*/) {}
};

} // namespace detail
