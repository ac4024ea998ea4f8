/*
 * Turns a release over a held button into a click, sampling the hold before the base class handles
 * the release.
 */
#include "platform/ui/Button.h"

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::PointerReleased(const detail::PointerEvent& _e, bool _overSelf) {
    const bool click = IsHeld() && _overSelf;
    Selectable::PointerReleased(_e, _overSelf);
    if (click) Press();
}
