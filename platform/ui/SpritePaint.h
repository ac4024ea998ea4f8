#pragma once
// SpritePaint: painting sprites in code with smooth edges. Shapes are signed distances in pixels
// (negative inside); Cover turns a distance into a pixel's coverage, and Paint lays colours over
// one another. Raster paints a whole picture, pixel centre by pixel centre.
//
//   auto px = SpritePaint::Raster(n, n, [&](Vector2 _p) {
//       SpritePaint::Paint paint;
//       paint.Over(gold, SpritePaint::Cover(glm::length(_p - centre) - radius));
//       return paint;
//   });
//   auto sprite = Sprite::Create(n, n, std::move(px));
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace SpritePaint {
// Premultiplied colour while painting; layers go over one another.
struct Paint {
    float r = 0, g = 0, b = 0, a = 0;
    void Over(const Color& _c, float _coverage) {
        const float k = Math::Clamp01(_coverage) * Math::Clamp01(_c.a);
        r = _c.r * k + r * (1 - k);
        g = _c.g * k + g * (1 - k);
        b = _c.b * k + b * (1 - k);
        a = k + a * (1 - k);
    }
    Color32 Straight() const {
        if (a <= 0) return {};
        auto q = [](float _v) { return static_cast<uint8_t>(std::lround(Math::Clamp01(_v) * 255.f)); };
        return {q(r / a), q(g / a), q(b / a), q(a)};
    }
};

inline Color Mix(const Color& _a, const Color& _b, float _t) {
    return {_a.r + (_b.r - _a.r) * _t, _a.g + (_b.g - _a.g) * _t, _a.b + (_b.b - _a.b) * _t,
            _a.a + (_b.a - _a.a) * _t};
}

// Coverage of a pixel by a shape at signed distance _d (pixels, negative inside).
inline float Cover(float _d) {
    return Math::Clamp01(0.5f - _d);
}

inline float RoundedBoxDistance(Vector2 _p, Vector2 _centre, Vector2 _half, float _radius) {
    const float r = std::min(_radius, std::min(_half.x, _half.y));
    const Vector2 q = glm::abs(_p - _centre) - (_half - Vector2(r));
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// Signed distance to a closed polygon (even-odd inside test).
inline float PolygonDistance(Vector2 _p, const std::vector<Vector2>& _v) {
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = _v.size() - 1; i < _v.size(); j = i++) {
        const Vector2 a = _v[j], b = _v[i];
        const Vector2 e = b - a, w = _p - a;
        const float t = Math::Clamp01(glm::dot(w, e) / glm::dot(e, e));
        best = std::min(best, glm::length(w - e * t));
        if ((a.y > _p.y) != (b.y > _p.y) && _p.x < a.x + (b.x - a.x) * (_p.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside ? -best : best;
}

/// The corners of a star with _points points, the first pointing up (y down).
inline std::vector<Vector2> StarPoints(Vector2 _centre, float _outer, float _inner, int _points) {
    std::vector<Vector2> v;
    for (int i = 0; i < _points * 2; ++i) {
        const float angle = -Math::pi / 2 + Math::pi * static_cast<float>(i) / static_cast<float>(_points);
        const float r = i % 2 == 0 ? _outer : _inner;
        v.push_back(_centre + r * Vector2(std::cos(angle), std::sin(angle)));
    }
    return v;
}

/// A sprite side of _n pixels, or the nearest allowed (1 to 4096) with a warning naming _what.
int Side(int _n, const char* _what);

// Paints every pixel centre (x right, y down, in pixels) with _shade.
inline std::vector<Color32> Raster(int _w, int _h, const std::function<Paint(Vector2)>& _shade) {
    std::vector<Color32> px(static_cast<size_t>(_w) * static_cast<size_t>(_h));
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x)
            px[static_cast<size_t>(y) * static_cast<size_t>(_w) + static_cast<size_t>(x)] =
                _shade({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}).Straight();
    return px;
}
} // namespace SpritePaint
