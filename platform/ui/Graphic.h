#pragma once
// Graphic: the base of what a HUD element draws (an Image or a Text). One graphic per element.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/detail/UiPart.h"

class Graphic : public Component, public detail::UiPart {
public:
    /// Multiplies the graphic's own colours; its alpha fades it.
    Color color = Color::White();
    /// True: a touch on this element's rectangle is the HUD's, as on a control (panel
    /// backgrounds, modal veils). Controls (buttons, sliders, scroll views) take touches anyway.
    bool raycastTarget = false;

protected:
    Graphic() : UiPart(*this, detail::UiPartKind::Graphic, true) {}
    Graphic(const Graphic& _other)
        : Component(_other), UiPart(*this, detail::UiPartKind::Graphic, false), color(_other.color),
          raycastTarget(_other.raycastTarget) {}
};
