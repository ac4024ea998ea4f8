#pragma once
// Image: draws a sprite (or, without one, a plain colour rectangle) over its element's
// rectangle, tinted by its colour. A sprite with 9-slice borders keeps its corners and stretches
// its middle. The fill amount cuts the picture from the right: an XP bar, a charging button.
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

#include <memory>

class Image final : public Graphic {
public:
    /// Shared with other images; none draws a plain rectangle of the colour.
    std::shared_ptr<Sprite> sprite;
    /// The part shown, from the left: 0 (nothing) to 1 (all). Values outside are clamped.
    float fillAmount = 1;
    /// Keeps the sprite's proportions, centred in the rectangle (no 9-slicing then).
    bool preserveAspect = false;

    Image() = default;
    Image(const Image&) = default;
};
