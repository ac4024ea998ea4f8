#pragma once
// CanvasGroup: a fading group. Its alpha multiplies everything drawn at and below its element
// (nested groups multiply); it can switch off the controls below, or let touches pass through.
#include "platform/core/Component.h"
#include "platform/ui/detail/UiPart.h"

class CanvasGroup final : public Component, public detail::UiPart {
public:
    /// 0 (invisible) to 1; values outside are clamped when drawn, NaN draws nothing.
    float alpha = 1;
    /// False: the buttons, sliders and scroll bars below ignore presses and show their disabled look.
    bool interactable = true;
    /// False: touches pass through this element and everything below it (to the game, or to
    /// whatever HUD element lies underneath).
    bool blocksRaycasts = true;

    CanvasGroup() : UiPart(*this, detail::UiPartKind::CanvasGroup, true) {}
    CanvasGroup(const CanvasGroup& _other)
        : Component(_other), UiPart(*this, detail::UiPartKind::CanvasGroup, false), alpha(_other.alpha),
          interactable(_other.interactable), blocksRaycasts(_other.blocksRaycasts) {}
};
