#pragma once
// Selectable: the base of the HUD's controls (Button, Slider, Scrollbar). A control takes the
// touches on its rectangle; it reacts only while interactable (its own flag, and every fading
// group above it). Its target graphic (and by default all it holds) shows the state with a tint:
// pressed, or disabled.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/detail/PointerHandler.h"
#include "platform/ui/detail/UiPart.h"

/// Tints multiplied onto the target graphic's colour when drawn (its colour field is untouched).
struct ColorTints {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.6f, 0.6f, 0.6f, 0.75f};
};

class Selectable : public Component, public detail::UiPart, public detail::PointerHandler {
public:
    bool interactable = true;
    /// The graphic that shows the state, on this element or below it; none: the element's own
    /// graphic, if any.
    Ref<Graphic> targetGraphic;
    ColorTints colors;
    /// The tint also falls on everything drawn below the control (its label, its badges).
    bool tintChildren = true;
    /// The control, with everything below it, shrinks to this size while held (1: not at all).
    float pressedScale = 1;

    /// Interactable, enabled, and no fading group above switches it off.
    bool IsInteractable() const;
    /// Held by a touch that is still over it.
    bool IsPressed() const { return held && pointerInside; }
    /// The graphic tinted by this control's state, or none.
    Graphic* TargetGraphic() const;
    /// The tint for the current state; _groupsAllow: no fading group above switches it off.
    Color CurrentTint(bool _groupsAllow) const;

    bool HandlesPress() const override { return true; }
    void PointerPressed(const detail::PointerEvent& _e) override;
    void PointerMoved(const detail::PointerEvent& _e, bool _overSelf) override;
    void PointerReleased(const detail::PointerEvent& _e, bool _overSelf) override;
    void PointerCancelled() override;
    void OnDisable() override;

protected:
    Selectable() : UiPart(*this, detail::UiPartKind::Selectable, true) {}
    Selectable(const Selectable& _other);
    /// The element's rectangle (never none while the control lives on an element).
    RectTransform* OwnRect() const { return ElementRect(); }
    /// A touch began on this control while it was interactable and has not ended or been taken over.
    bool IsHeld() const { return held; }

private:
    bool held = false;
    bool pointerInside = false;
};
