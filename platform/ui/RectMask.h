#pragma once
// RectMask: clips everything below its element to the element's rectangle, in drawing and in hit
// tests (a scroll view's viewport). Rotated masks clip to their bounding box on the screen.
#include "platform/core/Component.h"
#include "platform/ui/detail/UiPart.h"

class RectMask final : public Component, public detail::UiPart {
public:
    RectMask() : UiPart(*this, detail::UiPartKind::RectMask, true) {}
    RectMask(const RectMask& _other)
        : Component(_other), UiPart(*this, detail::UiPartKind::RectMask, false) {}
};
