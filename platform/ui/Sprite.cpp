/*
 * Builds sprites either from given pixels or by painting simple shapes in code. Each shape method
 * first forces its sizes into range with Side, then hands Raster a function that gives the Paint
 * for one point, and passes the resulting pixels to Create. Shapes are described by signed
 * distances to an outline, negative inside, which Cover turns into coverage, so shifting a
 * distance grows or shrinks a shape. Create alone calls the constructor, so its checks on size,
 * pixel count and borders hold for every sprite made here.
 */
#include "platform/ui/Sprite.h"

#include "platform/ui/SpritePaint.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {
constexpr int maxSide = 4096;
// Incremented before use, so the first sprite gets serial 1 and none made here gets 0.
uint64_t serials = 0;
} // namespace

using namespace SpritePaint;

// Turns a bad size into a usable one, so the painters never divide by zero and Create accepts
// their result: 0 becomes 1, 5000 becomes 4096.
int SpritePaint::Side(int _n, const char* _what) {
    if (_n >= 1 && _n <= maxSide) return _n;
    Log::Warning(std::string("sprite ") + _what + " size " + std::to_string(_n) +
                 " refused; 1 to 4096 is used");
    return std::clamp(_n, 1, maxSide);
}

Color32 Color32::From(const Color& _c) {
    // Clamped first, so adding a half and cutting rounds to nearest.
    auto q = [](float _v) {
        // Non-finite channels, even positive infinity, become 0, since casting them to an integer
        // is undefined. 0.5 gives 127.5 + 0.5, so 128; 1 gives 255.5, cut to 255.
        return static_cast<uint8_t>((Math::IsFinite(_v) ? Math::Clamp01(_v) : 0.f) * 255.f + 0.5f);
    };
    return {q(_c.r), q(_c.g), q(_c.b), q(_c.a)};
}

Sprite::Sprite(int _width, int _height, std::vector<Color32> _pixels, SpriteBorder _border)
    : width(_width), height(_height), pixels(std::move(_pixels)), border(_border), serial(++serials) {}

std::shared_ptr<Sprite> Sprite::Create(int _width, int _height, std::vector<Color32> _pixels,
                                       SpriteBorder _border) {
    const bool sizeOk = _width >= 1 && _height >= 1 && _width <= maxSide && _height <= maxSide;
    // Multiplied only once both sides are known to be in range, so negative sizes never reach the
    // casts.
    if (!sizeOk || _pixels.size() != static_cast<size_t>(_width) * static_cast<size_t>(_height)) {
        Log::Warning("sprite refused: " + std::to_string(_width) + " x " + std::to_string(_height) +
                     " with " + std::to_string(_pixels.size()) + " pixels; a white pixel is used");
        return std::shared_ptr<Sprite>(new Sprite(1, 1, {Color32{255, 255, 255, 255}}, {}));
    }
    // Borders that overlap would leave nothing to stretch: each pair is cut to fit.
    auto fit = [](int& _a, int& _b, int _side) {
        _a = std::clamp(_a, 0, _side);
        _b = std::clamp(_b, 0, _side);
        // An overlapping pair is halved, whatever its proportions: 9 and 3 on a side of 10 become
        // 5 and 5; on a side of 7 they become 3 and 4.
        if (_a + _b > _side) {
            _a = _side / 2;
            _b = _side - _a;
        }
    };
    fit(_border.left, _border.right, _width);
    fit(_border.bottom, _border.top, _height);
    return std::shared_ptr<Sprite>(new Sprite(_width, _height, std::move(_pixels), _border));
}

// Coordinates outside the sprite read the nearest edge pixel. Pixels are stored row by row.
Color32 Sprite::PixelAt(int _x, int _y) const {
    _x = std::clamp(_x, 0, width - 1);
    _y = std::clamp(_y, 0, height - 1);
    return pixels[static_cast<size_t>(_y) * static_cast<size_t>(width) + static_cast<size_t>(_x)];
}

std::shared_ptr<Sprite> Sprite::RoundedRect(const RoundedRectSettings& _s) {
    const int w = Side(_s.width, "width"), h = Side(_s.height, "height");
    const Vector2 half{w * 0.5f, h * 0.5f};
    const float radius =
        std::clamp(Math::IsFinite(_s.radius) ? _s.radius : 0.f, 0.f, std::min(half.x, half.y));
    const float bw =
        std::clamp(Math::IsFinite(_s.borderWidth) ? _s.borderWidth : 0.f, 0.f, std::min(half.x, half.y));
    const float gloss = Math::IsFinite(_s.gloss) ? Math::Clamp01(_s.gloss) : 0.f;
    auto px = Raster(w, h, [&](Vector2 _p) {
        Paint paint;
        const float d = RoundedBoxDistance(_p, half, half, radius);
        const float t = _p.y / static_cast<float>(h);
        if (bw > 0) paint.Over(_s.borderColor, Cover(d));
        // Moves the edge inwards by the border width. With a border of 4, a point 3 inside the
        // outline has d = -3 and inner = 1: outside the face, so it keeps the border colour laid
        // down before.
        const float inner = d + bw;
        paint.Over(Mix(_s.fillTop, _s.fillBottom, t), Cover(inner));
        if (gloss > 0) {
            // A soft-edged band over the upper half of the face.
            const Vector2 bandHalf{half.x - bw - 2, (half.y - bw) * 0.5f - 1};
            // For a height of 64 and a border of 4 the band is centred at y = 18 and spans 5 to
            // 31. The lower limit of 1 keeps its half size positive on small sprites with wide
            // borders.
            const float band =
                RoundedBoxDistance(_p, {half.x, bw + 1 + bandHalf.y}, glm::max(bandHalf, Vector2(1)),
                                   std::max(0.f, radius - bw - 2));
            paint.Over(Color(1, 1, 1, 0.35f * gloss * (1 - t)), Cover(band) * Cover(inner));
        }
        return paint;
    });
    // Covers the whole rounded corner plus a pixel, so 9-slicing doesn't stretch the curve: radius
    // 12 and border 3 give 16. Create cuts this down on small sprites.
    const int b = static_cast<int>(std::ceil(radius + bw)) + 1;
    return Create(w, h, std::move(px), {b, b, b, b});
}

std::shared_ptr<Sprite> Sprite::Circle(const CircleSettings& _s) {
    const int n = Side(_s.size, "circle");
    const float r = n * 0.5f;
    const float bw = std::clamp(Math::IsFinite(_s.borderWidth) ? _s.borderWidth : 0.f, 0.f, r);
    auto px = Raster(n, n, [&](Vector2 _p) {
        Paint paint;
        // The circle stops half a pixel short of the sprite's sides, leaving room for its soft
        // edge.
        const float d = glm::length(_p - Vector2(r)) - (r - 0.5f);
        if (bw > 0) paint.Over(_s.borderColor, Cover(d));
        paint.Over(Mix(_s.fillTop, _s.fillBottom, _p.y / static_cast<float>(n)), Cover(d + bw));
        return paint;
    });
    return Create(n, n, std::move(px));
}

std::shared_ptr<Sprite> Sprite::PauseGlyph(int _size, Color _color) {
    const int n = Side(_size, "pause glyph");
    const float s = static_cast<float>(n);
    const Vector2 half{s * 0.11f, s * 0.31f};
    auto px = Raster(n, n, [&](Vector2 _p) {
        Paint paint;
        const float left = RoundedBoxDistance(_p, {s * 0.5f - s * 0.18f, s * 0.5f}, half, s * 0.05f);
        const float right = RoundedBoxDistance(_p, {s * 0.5f + s * 0.18f, s * 0.5f}, half, s * 0.05f);
        // The smaller distance describes both bars as one shape. At size 100 they span x = 21 to
        // 43 and 57 to 79.
        paint.Over(_color, Cover(std::min(left, right)));
        return paint;
    });
    return Create(n, n, std::move(px));
}

std::shared_ptr<Sprite> Sprite::PlayGlyph(int _size, Color _color) {
    const int n = Side(_size, "play glyph");
    const float s = static_cast<float>(n);
    const float r = s * 0.05f; // the corners are rounded by growing a smaller triangle
    const std::vector<Vector2> tri{{s * 0.30f + r, s * 0.20f + r * 1.6f},
                                   {s * 0.80f - r * 1.8f, s * 0.5f},
                                   {s * 0.30f + r, s * 0.80f - r * 1.6f}};
    auto px = Raster(n, n, [&](Vector2 _p) {
        Paint paint;
        // Subtracting r pushes the edge out by r: at size 100 the triangle's left side moves from
        // x = 35 to 30.
        paint.Over(_color, Cover(PolygonDistance(_p, tri) - r));
        return paint;
    });
    return Create(n, n, std::move(px));
}

std::shared_ptr<Sprite> Sprite::Star(const StarSettings& _s) {
    const int n = Side(_s.size, "star");
    const int points = std::clamp(_s.points, 3, 16);
    const float ow = std::clamp(Math::IsFinite(_s.outlineWidth) ? _s.outlineWidth : 0.f, 0.f, n * 0.25f);
    const Vector2 c{n * 0.5f, n * 0.53f};
    // Leaves room for the outline, which grows outwards from the tips, and one pixel more: size
    // 100 with an outline of 4 gives 45.
    const float outer = n * 0.5f - ow - 1;
    const float inner = outer * std::clamp(Math::IsFinite(_s.innerRatio) ? _s.innerRatio : 0.5f, 0.1f, 1.f);
    const auto star = StarPoints(c, outer, inner, points);
    auto px = Raster(n, n, [&](Vector2 _p) {
        Paint paint;
        const float d = PolygonDistance(_p, star);
        // Unlike the borders of the rectangle and circle, the outline lies outside the fill, which
        // keeps its full size.
        if (ow > 0) paint.Over(_s.outlineColor, Cover(d - ow));
        paint.Over(_s.fill, Cover(d));
        return paint;
    });
    return Create(n, n, std::move(px));
}

std::shared_ptr<Sprite> Sprite::Gradient(int _width, int _height, Color _top, Color _bottom) {
    const int w = Side(_width, "gradient width"), h = Side(_height, "gradient height");
    auto px = Raster(w, h, [&](Vector2 _p) {
        Paint paint;
        // Maps the centres of the first and last rows to exactly 0 and 1, so both end colours
        // appear unmixed: at height 5, y = 0.5 gives 0 and 4.5 gives 1. A single row would divide
        // by zero, so it takes 0.
        paint.Over(Mix(_top, _bottom, h > 1 ? (_p.y - 0.5f) / static_cast<float>(h - 1) : 0.f), 1);
        return paint;
    });
    return Create(w, h, std::move(px));
}
