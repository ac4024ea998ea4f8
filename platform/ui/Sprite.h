#pragma once
// Sprite: an RGBA picture made in code, shared between the images that show it
// (std::shared_ptr<Sprite>). A sprite never changes once made; the renderer uploads it once and
// frees its texture when the last holder lets go.
//
// The helpers draw the shapes a HUD needs with smooth (anti-aliased) edges; SpritePaint.h has the
// pieces they are painted with, for pictures of the game's own. A sprite may carry
// 9-slice borders: an image stretches its middle and keeps the corners, so one rounded
// rectangle serves every panel and button size.
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

/// One pixel, 0 to 255 per channel, not premultiplied.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
    static Color32 From(const Color& _c);
};

/// Widths in sprite pixels of the parts that do not stretch.
struct SpriteBorder {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    bool operator==(const SpriteBorder&) const = default;
};

/// A rounded rectangle, filled with a vertical gradient, optionally framed. Its 9-slice borders
/// cover the corners.
struct RoundedRectSettings {
    int width = 96, height = 96;
    float radius = 24;
    Color fillTop = Color::White();
    Color fillBottom = Color::White();
    Color borderColor = Color::Clear();
    float borderWidth = 0;
    /// A lighter band over the upper half, the glossy look of a button: 0 (none) to 1.
    float gloss = 0;
};

struct CircleSettings {
    int size = 64;
    Color fillTop = Color::White();
    Color fillBottom = Color::White();
    Color borderColor = Color::Clear();
    float borderWidth = 0;
};

struct StarSettings {
    int size = 64;
    int points = 5;
    /// Radius of the inner corners over that of the tips.
    float innerRatio = 0.5f;
    Color fill{1.f, 0.84f, 0.2f, 1};
    Color outlineColor{0.6f, 0.36f, 0.02f, 1};
    float outlineWidth = 3;
};

class Sprite {
public:
    /// A sprite of _width x _height pixels, row 0 at the top. Sizes must be 1 to 4096 and match
    /// the pixel count; otherwise a 1 x 1 white sprite is made and the refusal logged.
    static std::shared_ptr<Sprite> Create(int _width, int _height, std::vector<Color32> _pixels,
                                          SpriteBorder _border = {});
    static std::shared_ptr<Sprite> RoundedRect(const RoundedRectSettings& _settings = {});
    static std::shared_ptr<Sprite> Circle(const CircleSettings& _settings = {});
    /// Two rounded bars.
    static std::shared_ptr<Sprite> PauseGlyph(int _size = 64, Color _color = Color::White());
    /// A triangle pointing right.
    static std::shared_ptr<Sprite> PlayGlyph(int _size = 64, Color _color = Color::White());
    static std::shared_ptr<Sprite> Star(const StarSettings& _settings = {});
    /// A vertical gradient, _top colour at the top row.
    static std::shared_ptr<Sprite> Gradient(int _width, int _height, Color _top, Color _bottom);

    int Width() const { return width; }
    int Height() const { return height; }
    float Aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
    const std::vector<Color32>& Pixels() const { return pixels; }
    /// The pixel at column _x, row _y (0 at the top); clamped to the picture.
    Color32 PixelAt(int _x, int _y) const;
    SpriteBorder Border() const { return border; }
    /// Different for every sprite ever made, so the renderer can tell sprites apart.
    uint64_t Serial() const { return serial; }

private:
    Sprite(int _width, int _height, std::vector<Color32> _pixels, SpriteBorder _border);
    int width, height;
    std::vector<Color32> pixels;
    SpriteBorder border;
    uint64_t serial;
};
