/*
 * Paints the HUD's icons, glows and frames in code. Most pictures go through Paint2, which runs a
 * shading function for each pixel; Glyph adds an outline to a single shape, and Ring adds bevel
 * lighting and stretchable borders. Shapes are signed distances, negative inside, which Cover
 * turns into opacity, and sizes are mostly fractions of the picture's side. Later layers go over
 * earlier ones, so the order of the Over calls matters. Card alone leaves the drawing to
 * Sprite::RoundedRect.
 */
#include "Assets/HudPanelArt.h"

#include "platform/ui/SpritePaint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {
using SpritePaint::Cover;
using SpritePaint::Paint;

// Blends _a to _b, with _t held to 0..1.
Color Mix(Color _a, Color _b, float _t) {
    return SpritePaint::Mix(_a, _b, Math::Clamp01(_t));
}

constexpr auto& RoundedBox = SpritePaint::RoundedBoxDistance;
constexpr auto& Polygon = SpritePaint::PolygonDistance;

// Signed distance to a thick line with round ends: _p is projected onto the line and the position
// is clamped to its ends. _a and _b must differ, or the division is by zero.
float Segment(Vector2 _p, Vector2 _a, Vector2 _b, float _halfWidth) {
    const Vector2 e = _b - _a, w = _p - _a;
    const float t = Math::Clamp01(glm::dot(w, e) / glm::dot(e, e));
    return glm::length(w - e * t) - _halfWidth;
}

// Paints every pixel centre (x right, y down) with _shade.
std::shared_ptr<Sprite> Paint2(int _w, int _h, const std::function<Paint(Vector2)>& _shade,
                               SpriteBorder _border = {}) {
    return Sprite::Create(_w, _h, SpritePaint::Raster(_w, _h, _shade), _border);
}

// A glyph: one colour with a dark outline, from a signed distance function.
std::shared_ptr<Sprite> Glyph(int _size, Color _color, float _outline,
                              const std::function<float(Vector2)>& _sdf) {
    const Color ink{0.08f, 0.04f, 0.16f, 0.9f};
    return Paint2(_size, _size, [&](Vector2 _p) {
        const float d = _sdf(_p);
        Paint p;
        // The ink is the same shape grown by _outline. It goes first, so the colour covers all but
        // its outer edge.
        p.Over(ink, Cover(d - _outline));
        p.Over(_color, Cover(d));
        return p;
    });
}

// A bevelled ring between a rounded rectangle and one _thickness inside it, lit from the top
// left. _shade gives the colour across the ring (0 outer edge, 1 inner edge) and the light (-1..1).
std::shared_ptr<Sprite> Ring(int _size, float _radius, float _thickness,
                             const std::function<Color(float, float)>& _shade) {
    const float n = static_cast<float>(_size);
    const Vector2 c{n * 0.5f, n * 0.5f};
    // One pixel in from the picture's edge, so the outer edge of the ring has room to fade.
    const Vector2 half{n * 0.5f - 1, n * 0.5f - 1};
    // y runs down, so a negative y points up and this direction is the top left.
    const Vector2 light = glm::normalize(Vector2{-0.6f, -0.8f});
    // The corner must hold the whole arc: a radius of 18 plus the inset of 1 ends at 19, within a
    // border of 20. A side of 64 then leaves 24 to stretch.
    const int corner = static_cast<int>(_radius + 2);
    return Paint2(
        _size, _size,
        [&](Vector2 _p) {
            const float d = RoundedBox(_p, c, half, _radius);
            Paint p;
            // The product keeps what is inside the outer edge and outside the inner one; for a
            // thickness of 7 that is d from -7 to 0.
            const float cover = Cover(d) * Cover(-(d + _thickness));
            if (cover <= 0) return p;
            // The outward direction of the ring at this point.
            const float e = 0.5f;
            // The distance grows fastest straight outwards, so the differences across one pixel in
            // x and y give that direction, round the corners too.
            Vector2 g{RoundedBox(_p + Vector2{e, 0}, c, half, _radius) -
                          RoundedBox(_p - Vector2{e, 0}, c, half, _radius),
                      RoundedBox(_p + Vector2{0, e}, c, half, _radius) -
                          RoundedBox(_p - Vector2{0, e}, c, half, _radius)};
            // A vector of zero length cannot be normalised, so a flat spot keeps its tiny value
            // and gets almost no light.
            if (glm::length(g) > 1e-4f) g = glm::normalize(g);
            // Halfway through a ring 7 thick, d is -3.5 and this gives 0.5.
            const float across = Math::Clamp01(-d / _thickness);
            p.Over(_shade(across, glm::dot(g, light)), cover);
            return p;
        },
        SpriteBorder{corner, corner, corner, corner});
}
} // namespace

std::shared_ptr<Sprite> PanelArt::Gear(int _size, Color _color) {
    const float n = static_cast<float>(_size);
    const Vector2 c{n * 0.5f, n * 0.5f};
    return Glyph(_size, _color, n * 0.05f, [=](Vector2 _p) {
        const Vector2 v = _p - c;
        const float r = glm::length(v);
        const float angle = std::atan2(v.y, v.x);
        // Eight teeth: the rim swells where the cosine of eight times the angle is high.
        const float tooth = Math::Clamp01((std::cos(angle * 8) - 0.1f) * 3.f);
        // The rim runs from 0.33 of the side between teeth to 0.43 on them; with the outline of
        // 0.05 it reaches 0.48, just inside the picture.
        const float outer = n * (0.33f + 0.1f * tooth);
        // The larger of two distances is their overlap: within the rim and outside the axle hole.
        return std::max(r - outer, n * 0.13f - r);
    });
}

std::shared_ptr<Sprite> PanelArt::Cross(int _size, Color _color) {
    const float n = static_cast<float>(_size);
    return Glyph(_size, _color, n * 0.06f, [=](Vector2 _p) {
        const float a = n * 0.24f, b = n * 0.76f, w = n * 0.09f;
        // The smaller of two distances joins the shapes, so both strokes share one outline with no
        // seam where they cross.
        return std::min(Segment(_p, {a, a}, {b, b}, w), Segment(_p, {a, b}, {b, a}, w));
    });
}

std::shared_ptr<Sprite> PanelArt::Check(int _size, Color _color) {
    const float n = static_cast<float>(_size);
    return Glyph(_size, _color, n * 0.06f, [=](Vector2 _p) {
        const float w = n * 0.085f;
        // Both strokes use the same corner point, and their round ends close the joint.
        return std::min(Segment(_p, {n * 0.2f, n * 0.52f}, {n * 0.42f, n * 0.74f}, w),
                        Segment(_p, {n * 0.42f, n * 0.74f}, {n * 0.8f, n * 0.28f}, w));
    });
}

std::shared_ptr<Sprite> PanelArt::Speaker(int _size, Color _color) {
    const float n = static_cast<float>(_size);
    // The outline runs round the small box and the flared cone, mirrored about the middle height.
    const std::vector<Vector2> body = {{n * 0.12f, n * 0.38f}, {n * 0.3f, n * 0.38f}, {n * 0.5f, n * 0.18f},
                                       {n * 0.5f, n * 0.82f},  {n * 0.3f, n * 0.62f}, {n * 0.12f, n * 0.62f}};
    const Vector2 c{n * 0.5f, n * 0.5f};
    return Glyph(_size, _color, n * 0.05f, [=](Vector2 _p) {
        float d = Polygon(_p, body);
        // The arcs belong to circles about the picture's centre, cut to a wedge of about 48
        // degrees above and below the horizontal, as the slope limit is 1.1.
        const Vector2 v = _p - c;
        const float r = glm::length(v);
        // Two arcs to the right of the cone.
        if (v.x > 0 && std::abs(v.y) < v.x * 1.1f)
            for (float radius : {n * 0.2f, n * 0.34f})
                d = std::min(d, std::abs(r - radius) - n * 0.045f);
        return d;
    });
}

std::shared_ptr<Sprite> PanelArt::Sparkle(int _size, Color _color) {
    const float n = static_cast<float>(_size);
    const Vector2 c{n * 0.5f, n * 0.5f};
    return Paint2(_size, _size, [=](Vector2 _p) {
        // Folding by the absolute value draws one quarter four times; 1 is the middle of a picture
        // edge.
        const Vector2 v = glm::abs(_p - c) / (n * 0.5f);
        // A four-pointed star with concave sides, and a soft halo.
        const float star = std::sqrt(v.x) + std::sqrt(v.y);
        Paint p;
        p.Over(Color{_color.r, _color.g, _color.b, 0.35f * _color.a},
               Math::Clamp01(1 - glm::length(v) * 2.2f));
        // The sum of roots is 1 on the star's edge: at (1, 0) for a tip, but already at (0.25,
        // 0.25) on the diagonal, hence the concave sides. It is no pixel distance, so a slope
        // scaled by the side softens the edge instead of Cover.
        p.Over(_color, Math::Clamp01((1.f - star) * n * 0.25f));
        return p;
    });
}

std::shared_ptr<Sprite> PanelArt::Gem(int _size) {
    const float n = static_cast<float>(_size);
    const std::vector<Vector2> outline = {
        {n * 0.5f, n * 0.06f}, {n * 0.92f, n * 0.4f}, {n * 0.5f, n * 0.94f}, {n * 0.08f, n * 0.4f}};
    const Color ink{0.2f, 0.04f, 0.3f, 1};
    return Paint2(_size, _size, [=](Vector2 _p) {
        const float d = Polygon(_p, outline);
        Paint p;
        p.Over(ink, Cover(d - n * 0.05f));
        // Facets: lighter towards the top left.
        const float lit = Math::Clamp01(1 - (_p.x + _p.y) / (n * 1.4f));
        Color face = Mix(Color{0.45f, 0.1f, 0.75f}, Color{0.95f, 0.7f, 1.0f}, lit);
        // Above the widest line, at 0.4 of the height, the face is a quarter whiter, which sets
        // the crown off from the point below.
        if (_p.y < n * 0.4f) face = Mix(face, Color::White(), 0.25f);
        p.Over(face, Cover(d));
        p.Over(Color{1, 1, 1, 0.9f}, Cover(glm::length(_p - Vector2{n * 0.38f, n * 0.3f}) - n * 0.07f));
        return p;
    });
}

std::shared_ptr<Sprite> PanelArt::Sunburst(int _size, Color _color, int _rays) {
    const float n = static_cast<float>(_size);
    const Vector2 c{n * 0.5f, n * 0.5f};
    return Paint2(_size, _size, [=](Vector2 _p) {
        const Vector2 v = _p - c;
        const float r = glm::length(v) / (n * 0.5f);
        const float angle = std::atan2(v.y, v.x);
        // Positive once per ray round the circle. _rays is whole, so the pattern meets itself
        // where the angle jumps from pi to -pi.
        const float ray = std::cos(angle * static_cast<float>(_rays));
        const float edge = std::abs(ray) * n * 0.02f * r; // soft ray edges, sharper further out
        Paint p;
        // Rays fade in over the first sixth of the radius, where they would crowd together, and
        // fade out to nothing at the edge.
        const float fade = Math::Clamp01(1 - r) * Math::Clamp01(r * 6);
        p.Over(Color{_color.r, _color.g, _color.b, _color.a * fade},
               Math::Clamp01(ray * 4 + 0.5f + edge * 0));
        // A round glow fills the centre that the rays leave empty; it ends at 0.625 of the radius.
        p.Over(Color{_color.r, _color.g, _color.b, 0.5f * _color.a}, Math::Clamp01(1 - r * 1.6f));
        return p;
    });
}

std::shared_ptr<Sprite> PanelArt::Glow(int _size, Color _color) {
    const float n = static_cast<float>(_size);
    const Vector2 c{n * 0.5f, n * 0.5f};
    return Paint2(_size, _size, [=](Vector2 _p) {
        const float r = glm::length(_p - c) / (n * 0.5f);
        Paint p;
        // Squaring makes the fall-off steep near the middle and gentle at the rim: halfway out, a
        // quarter of the strength is left.
        const float k = Math::Clamp01(1 - r);
        p.Over(_color, k * k);
        return p;
    });
}

std::shared_ptr<Sprite> PanelArt::ChromeFrame() {
    return Ring(64, 18, 7, [](float _across, float _light) {
        // Polished steel: bright rims with a dark groove between them, lit from the top left.
        const float groove = std::abs(_across - 0.5f) * 2;
        const Color steel = Mix(Color{0.32f, 0.36f, 0.44f}, Color{0.97f, 0.98f, 1.0f}, groove);
        // Sides facing the light go up to 45% towards white, those facing away as far towards dark
        // blue; a side edge-on to it keeps the plain steel.
        return Mix(steel, _light > 0 ? Color::White() : Color{0.2f, 0.22f, 0.3f}, std::abs(_light) * 0.45f);
    });
}

std::shared_ptr<Sprite> PanelArt::EpicFrame() {
    return Ring(72, 22, 10, [](float _across, float _light) {
        // Gold with a glowing violet line on its inner side.
        if (_across > 0.62f) {
            // The violet part runs from 0.62 to 1, so its line peaks in the middle at 0.81 and
            // fades to nothing 0.19 either side. It ignores the light, so it looks lit from
            // within.
            const float glow = 1 - std::abs(_across - 0.81f) / 0.19f;
            return Mix(Color{0.45f, 0.12f, 0.75f}, Color{0.95f, 0.6f, 1.0f}, glow);
        }
        // Dividing by 0.62 stretches the gold part to 0..1. It is brightest at 0.4 of that and
        // almost fully dark where the violet starts, as 0.6 * 1.6 = 0.96.
        const float band = std::abs(_across / 0.62f - 0.4f);
        const Color gold = Mix(Color{1.0f, 0.9f, 0.45f}, Color{0.72f, 0.42f, 0.06f}, band * 1.6f);
        return Mix(gold, _light > 0 ? Color{1, 0.98f, 0.8f} : Color{0.45f, 0.22f, 0.02f},
                   std::abs(_light) * 0.4f);
    });
}

std::shared_ptr<Sprite> PanelArt::GoldRing(int _size, float _thickness) {
    const float n = static_cast<float>(_size);
    const Vector2 c{n * 0.5f, n * 0.5f};
    return Paint2(_size, _size, [=](Vector2 _p) {
        const float r = glm::length(_p - c);
        // Distance to a circle along the middle of the band, less half the thickness. With a side
        // of 64 and a thickness of 6 the circle has radius 28, and the ring fills 25 to 31, one
        // pixel inside the picture.
        const float d = std::abs(r - (n * 0.5f - 1 - _thickness * 0.5f)) - _thickness * 0.5f;
        Paint p;
        // Lit from the top left: brighter where the ring faces the light.
        const float lit = Math::Clamp01(0.5f - (_p.x + _p.y - n) / (n * 1.2f));
        p.Over(Mix(Color{0.8f, 0.48f, 0.05f}, Color{1.0f, 0.95f, 0.6f}, lit), Cover(d));
        return p;
    });
}

std::shared_ptr<Sprite> PanelArt::Card(Color _top, Color _bottom, Color _border, float _radius,
                                       float _borderWidth) {
    RoundedRectSettings s;
    // Just large enough for two corners and 16 pixels between them to stretch: a radius of 18
    // gives a side of 52.
    s.width = s.height = static_cast<int>(_radius * 2 + 16);
    s.radius = _radius;
    s.fillTop = _top;
    s.fillBottom = _bottom;
    s.borderColor = _border;
    s.borderWidth = _borderWidth;
    return Sprite::RoundedRect(s);
}
