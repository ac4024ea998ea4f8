#pragma once
// Button: a control that runs its handlers when clicked, a click being a press and a release on
// the same button while it is interactable. While held it shows the pressed tint and shrinks a
// little under the finger.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Button final : public Selectable {
public:
    UiEvent<> onClick;

    Button() { pressedScale = 0.94f; }
    Button(const Button&) = default;

    /// Clicks the button as a touch would: runs onClick when interactable, else nothing.
    void Press();

    void PointerReleased(const detail::PointerEvent& _e, bool _overSelf) override;
};
