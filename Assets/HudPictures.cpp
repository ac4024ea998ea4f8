/*
 * Paints small soft-edged sprites pixel by pixel and places them as images. The chevron and the
 * ring share one method: each pixel centre's distance from the stroke's centre line is taken from
 * half the stroke's width, and the result scales the colour's alpha. The token leaves its painting
 * to Sprite::Circle, and Put hangs a finished sprite under a parent.
 */
#include "Assets/HudPictures.h"

#include "Assets/HudKit.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace {
float SegmentDistance(Vector2 _p, Vector2 _a, Vector2 _b) {
    const Vector2 ab = _b - _a;
    // Clamping t keeps the nearest point on the segment, which rounds the arms' ends; _a and _b
    // must differ, or this divides by zero.
    const float t = std::clamp(glm::dot(_p - _a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(_p - (_a + ab * t));
}
} // namespace

std::shared_ptr<Sprite> HudPictures::Chevron(int _size, Color _color) {
    std::vector<Color32> pixels(static_cast<size_t>(_size * _size));
    const float s = static_cast<float>(_size);
    const float half = s * 0.11f; // half the arm's width
    const Vector2 left{s * 0.16f, s * 0.3f}, tip{s * 0.5f, s * 0.7f}, right{s * 0.84f, s * 0.3f};
    for (int y = 0; y < _size; ++y)
        for (int x = 0; x < _size; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Taking the nearer arm merges both at the tip without blending their overlap twice.
            const float d = std::min(SegmentDistance(p, left, tip), SegmentDistance(p, tip, right));
            Color c = _color;
            c.a *= std::clamp(half - d + 0.5f, 0.f, 1.f); // a pixel of soft edge
            pixels[static_cast<size_t>(y * _size + x)] = Color32::From(c);
        }
    return Sprite::Create(_size, _size, std::move(pixels));
}

std::shared_ptr<Sprite> HudPictures::Ring(int _size, Color _color, float _width) {
    std::vector<Color32> pixels(static_cast<size_t>(_size * _size));
    const float centre = static_cast<float>(_size) * 0.5f;
    // The half pixel leaves room for the outer fade: size 64 and width 4 give mid 29.5, so alpha
    // reaches zero at radius 32, the sprite's edge.
    const float mid = centre - 0.5f - _width * 0.5f; // the ring's centre line
    for (int y = 0; y < _size; ++y)
        for (int x = 0; x < _size; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = std::abs(glm::length(p - Vector2(centre)) - mid);
            Color c = _color;
            c.a *= std::clamp(_width * 0.5f - d + 0.5f, 0.f, 1.f);
            pixels[static_cast<size_t>(y * _size + x)] = Color32::From(c);
        }
    return Sprite::Create(_size, _size, std::move(pixels));
}

std::shared_ptr<Sprite> HudPictures::Token(int _size) {
    return Sprite::Circle({_size, Color{0.95f, 0.96f, 1.0f}, Color{0.62f, 0.65f, 0.72f},
                           Color{0.85f, 0.2f, 0.35f}, _size * 0.15f});
}

Image* HudPictures::Put(Transform* _parent, const char* _name, std::shared_ptr<Sprite> _sprite, Vector2 _pos,
                        Vector2 _size, Color _color) {
    Image* image = Hud::Panel(_parent, _name, Hud::At({0.5f, 0.5f}, _pos, _size), std::move(_sprite), _color);
    // A _size of other proportions then doesn't stretch the picture.
    image->preserveAspect = true;
    return image;
}
