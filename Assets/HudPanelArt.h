#pragma once
// Pictures of the prize panel and the prize pop-up, painted in code: glyphs for the panel's
// buttons and the frames that mark a rare or an epic prize by their shape as well as their
// colour. Private to Assets/.
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

#include <memory>

namespace PanelArt {
/// A cog wheel with a hole: the settings button.
std::shared_ptr<Sprite> Gear(int _size, Color _color);
/// A thick diagonal cross: the close buttons.
std::shared_ptr<Sprite> Cross(int _size, Color _color);
/// A tick: the chosen colour swatch.
std::shared_ptr<Sprite> Check(int _size, Color _color);
/// A loudspeaker with two sound waves.
std::shared_ptr<Sprite> Speaker(int _size, Color _color);
/// A four-pointed twinkle.
std::shared_ptr<Sprite> Sparkle(int _size, Color _color);
/// A cut violet gem seen from the front.
std::shared_ptr<Sprite> Gem(int _size);
/// Rays fanning out from the middle, fading outwards: behind a prize just won.
std::shared_ptr<Sprite> Sunburst(int _size, Color _color, int _rays);
/// A soft round glow, brightest in the middle.
std::shared_ptr<Sprite> Glow(int _size, Color _color);
/// A rounded ring of polished chrome with a hollow middle, 9-sliced: the frame of a rare prize.
std::shared_ptr<Sprite> ChromeFrame();
/// A thick rounded ring of gold with a violet inner line, 9-sliced: the frame of an epic prize.
std::shared_ptr<Sprite> EpicFrame();
/// A plain gold ring with a hollow middle: the frame of the chosen colour swatch.
std::shared_ptr<Sprite> GoldRing(int _size, float _thickness);
/// A rounded card with a soft gradient and a thin light frame, 9-sliced.
std::shared_ptr<Sprite> Card(Color _top, Color _bottom, Color _border, float _radius, float _borderWidth);
} // namespace PanelArt
