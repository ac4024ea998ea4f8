/*
 * Paints the power, unstick and token icons pixel by pixel and hands each back as a new sprite.
 * Shape functions return a signed distance lambda, Painter turns that distance into soft coverage
 * and blends colour onto its canvas, and small pieces such as coins and arrows combine several
 * shapes. An icon function makes a Painter, paints from back to front, since later fills cover
 * earlier ones, and ends with Make. Positions and sizes are fractions of the canvas, so one
 * drawing serves every pixel size. Nothing is cached between calls.
 */
#include "Assets/PowerIcons.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Does not clamp _t; Fill passes it a value already held to 0..1.
Color Lerp(Color _a, Color _b, float _t) {
    return {_a.r + (_b.r - _a.r) * _t, _a.g + (_b.g - _a.g) * _t, _a.b + (_b.b - _a.b) * _t,
            _a.a + (_b.a - _a.a) * _t};
}

// Painted on a unit square, x to the right and y downwards (row 0 at the top), with smooth edges
// from signed distances: negative inside a shape.
struct Painter {
    int size;
    std::vector<Color> px;
    // The canvas is row by row and starts fully transparent, so whatever no shape touches stays
    // see-through.
    explicit Painter(int _size) : size(_size), px(static_cast<size_t>(_size * _size), Color::Clear()) {}

    // Lays a colour over the canvas where the shape is, graded from _top to _bottom over [_y0, _y1].
    template <class Sdf> void Fill(Sdf _sdf, Color _top, Color _bottom, float _y0 = 0, float _y1 = 1) {
        const float pixel = 1.f / static_cast<float>(size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Vector2 p{(static_cast<float>(x) + 0.5f) * pixel,
                                (static_cast<float>(y) + 0.5f) * pixel};
                // The distance is measured in pixels here: on the edge cover is 0.5, half a pixel
                // inside it reaches 1 and half a pixel outside 0. Edges are thus about one pixel
                // soft at any icon size, provided _sdf is a true distance near its edge.
                const float cover = std::clamp(0.5f - _sdf(p) / pixel, 0.f, 1.f);
                if (cover <= 0) continue;
                // Rows above _y0 take _top and rows below _y1 take _bottom. The lower bound on the
                // divisor keeps an empty range from dividing by zero.
                const float t = std::clamp((p.y - _y0) / std::max(_y1 - _y0, 1e-4f), 0.f, 1.f);
                Color c = Lerp(_top, _bottom, t);
                c.a *= cover;
                Color& dst = px[static_cast<size_t>(y * size + x)];
                // Colours are stored without alpha multiplied in, so the blend weights each by its
                // alpha and divides by the result. White at half cover over a clear pixel gives
                // alpha 0.5 and colour 0.5 / 0.5 = 1, so soft edges do not darken.
                const float a = c.a + dst.a * (1 - c.a);
                // Two fully transparent colours would otherwise divide by zero below.
                if (a <= 0) continue;
                dst = Color{(c.r * c.a + dst.r * dst.a * (1 - c.a)) / a,
                            (c.g * c.a + dst.g * dst.a * (1 - c.a)) / a,
                            (c.b * c.a + dst.b * dst.a * (1 - c.a)) / a, a};
            }
    }
    template <class Sdf> void Fill(Sdf _sdf, Color _c) { Fill(_sdf, _c, _c); }
    // The shape with a dark outline of width _w around it.
    template <class Sdf> void Outlined(Sdf _sdf, Color _top, Color _bottom, float _y0, float _y1, float _w) {
        // Subtracting _w from the distance grows the shape by _w. This larger shape goes down
        // first, so the fill then leaves only the rim showing; a translucent fill would let the
        // outline through.
        Fill([&](Vector2 p) { return _sdf(p) - _w; }, outline);
        Fill(_sdf, _top, _bottom, _y0, _y1);
    }

    std::shared_ptr<Sprite> Make() const {
        std::vector<Color32> out(px.size());
        for (size_t i = 0; i < px.size(); ++i)
            out[i] = Color32::From(px[i]);
        return Sprite::Create(size, size, std::move(out));
    }

    Color outline{0.16f, 0.08f, 0.04f, 0.95f};
};

// ---------------------------------------------------------------- shapes
auto Disc(Vector2 _c, float _r) {
    return [=](Vector2 p) { return glm::length(p - _c) - _r; };
}
// An approximate distance: zero falls exactly on the edge, but it grows too slowly towards the
// long ends. With radii 0.3 and 0.1, a point 0.1 past the long end gives (0.4 / 0.3 - 1) * 0.1 =
// 0.033, so soft edges and outlines come out wider there.
auto Ellipse(Vector2 _c, Vector2 _r) {
    return [=](Vector2 p) {
        const Vector2 q = (p - _c) / _r;
        return (glm::length(q) - 1) * std::min(_r.x, _r.y);
    };
}
auto Box(Vector2 _c, Vector2 _half, float _round) {
    return [=](Vector2 p) {
        // Symmetry folds the point into one quadrant, and the box is shrunk by _round before being
        // grown again below. The rounded corners therefore stay within _half, which must be at
        // least _round.
        const Vector2 q = glm::abs(p - _c) - _half + Vector2(_round);
        return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.f) - _round;
    };
}
auto Segment(Vector2 _a, Vector2 _b, float _halfWidth) {
    return [=](Vector2 p) {
        const Vector2 pa = p - _a, ba = _b - _a;
        // The nearest point along the line, held between the ends, which makes the ends round. _a
        // and _b must differ, or this divides by zero.
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
        return glm::length(pa - ba * h) - _halfWidth;
    };
}
auto Triangle(Vector2 _a, Vector2 _b, Vector2 _c) {
    return [=](Vector2 p) {
        const Vector2 e0 = _b - _a, e1 = _c - _b, e2 = _a - _c;
        const Vector2 v0 = p - _a, v1 = p - _b, v2 = p - _c;
        // Each pq runs from the nearest point on one side to p; the shortest of them sets the
        // distance.
        const Vector2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.f, 1.f);
        const Vector2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.f, 1.f);
        const Vector2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.f, 1.f);
        // The winding of the corners, so they may be given in either order.
        const float s = e0.x * e2.y - e0.y * e2.x > 0 ? 1.f : -1.f;
        // The component-wise minimum keeps the smallest squared distance in x, while y stays
        // positive only if p is on the inner side of all three edges.
        const Vector2 d = glm::min(glm::min(Vector2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                            Vector2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                                   Vector2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
        return -std::sqrt(d.x) * (d.y > 0 ? 1.f : -1.f);
    };
}
// A ring of radius _r and half width _w, kept between two angles (radians, 0 to the right,
// growing clockwise on screen).
auto Arc(Vector2 _c, float _r, float _w, float _from, float _to) {
    return [=](Vector2 p) {
        const Vector2 d = p - _c;
        float a = std::atan2(d.y, d.x);
        // atan2 gives -pi to pi, so angles are lifted by whole turns to start at _from. An arc
        // from pi - 0.55 to pi + 0.55 thus works across the jump at pi: -3 becomes about 3.28.
        // Angles are never lowered, so _from should not be below -pi.
        while (a < _from)
            a += 2 * Math::pi;
        if (a <= _to) return std::abs(glm::length(d) - _r) - _w;
        // Outside the angles the nearer end point counts, which gives the arc round caps.
        const Vector2 e0 = _c + Vector2(std::cos(_from), std::sin(_from)) * _r;
        const Vector2 e1 = _c + Vector2(std::cos(_to), std::sin(_to)) * _r;
        return std::min(glm::length(p - e0), glm::length(p - e1)) - _w;
    };
}

// A five-pointed star, one tip up; near the edge the distance is close enough for smooth edges.
auto Star(Vector2 _c, float _outer, float _inner) {
    return [=](Vector2 p) {
        const Vector2 d = p - _c;
        const float sector = 2 * Math::pi / 5;
        float a = std::atan2(d.y, d.x) + Math::pi * 0.5f; // 0 at the upper tip
        // 4 * pi is exactly ten sectors, so it makes the angle positive for fmod without turning
        // the star.
        a = std::fmod(a + 4 * Math::pi, sector);
        if (a > sector * 0.5f) a = sector - a; // folded onto one half of a point
        const Vector2 tip{_outer, 0};
        const Vector2 corner = Vector2(std::cos(sector * 0.5f), std::sin(sector * 0.5f)) * _inner;
        const Vector2 q = Vector2(std::cos(a), std::sin(a)) * glm::length(d);
        // Signed distance to the edge from the tip to the inner corner, positive outside.
        const Vector2 e = corner - tip;
        // The normal of the one edge left after folding. Distance is taken to the edge's endless
        // line, so an outline keeps its points sharp instead of rounding them.
        const Vector2 n = glm::normalize(Vector2(e.y, -e.x));
        const float side = glm::dot(q - tip, n);
        return glm::dot(n, Vector2(1, 0)) < 0 ? -side : side;
    };
}

// ---------------------------------------------------------------- colours
constexpr Color goldLight{1.0f, 0.9f, 0.45f}, gold{1.0f, 0.74f, 0.2f}, goldDark{0.78f, 0.46f, 0.08f};
constexpr Color white{1, 1, 1, 1};
constexpr Color arrowTop{0.55f, 1.0f, 0.6f}, arrowBottom{0.15f, 0.75f, 0.3f};
constexpr Color red{0.95f, 0.2f, 0.2f};

// ---------------------------------------------------------------- pieces
/// A coin seen face on.
void FaceCoin(Painter& _p, Vector2 _c, float _r) {
    _p.Outlined(Disc(_c, _r), goldLight, goldDark, _c.y - _r, _c.y + _r, _r * 0.09f);
    // The inner face is graded the other way round, darker at the top, which makes it look sunken
    // within the rim.
    _p.Fill(Disc(_c, _r * 0.72f), gold, goldLight, _c.y - _r, _c.y + _r);
    _p.Fill(Ellipse(_c + Vector2(-_r * 0.28f, -_r * 0.34f), Vector2(_r * 0.26f, _r * 0.14f)),
            Color{1, 1, 1, 0.7f});
}

/// A coin seen from the side and a little from above, its top face an ellipse.
void SideCoin(Painter& _p, Vector2 _c, float _rx, float _thick) {
    // _c is the centre of the top face; the body hangs _thick below it. The factor 0.36 flattens
    // the circle for the view from above.
    const float ry = _rx * 0.36f;
    const float w = _rx * 0.08f;
    // The rim: the body between the bottom and top ellipse.
    auto body = [=](Vector2 p) {
        const float box = Box(_c + Vector2(0, _thick * 0.5f), Vector2(_rx, _thick * 0.5f), 0)(p);
        return std::min(box, Ellipse(_c + Vector2(0, _thick), Vector2(_rx, ry))(p));
    };
    // Body and top face are joined before growing, so one outline surrounds the whole coin and no
    // dark line parts the two.
    _p.Fill([&](Vector2 p) { return std::min(body(p), Ellipse(_c, Vector2(_rx, ry))(p)) - w; }, _p.outline);
    _p.Fill(body, gold, goldDark, _c.y, _c.y + _thick + ry);
    _p.Fill(Ellipse(_c, Vector2(_rx, ry)), goldLight, gold, _c.y - ry, _c.y + ry);
    _p.Fill(Ellipse(_c, Vector2(_rx * 0.62f, ry * 0.6f)), Color{1, 0.95f, 0.7f, 0.6f});
}

/// A stack of _n coins standing on _base (the bottom of the stack).
void CoinStack(Painter& _p, Vector2 _base, float _rx, int _n) {
    // The step is 5% more than the thickness, leaving a sliver of outline between coins. For _rx
    // 0.2 and seven coins, thick is 0.06, step 0.063, and the last top face is centred 0.438 above
    // _base. The lowest rim still curves 0.36 * _rx below _base.
    const float thick = _rx * 0.3f, step = thick * 1.05f;
    // Built from the bottom up, so each coin covers the top face of the one under it.
    for (int i = 0; i < _n; ++i)
        SideCoin(_p, _base - Vector2(0, step * static_cast<float>(i) + thick), _rx, thick);
}

/// A green arrow from _from to _to.
void ArrowTo(Painter& _p, Vector2 _from, Vector2 _to, float _halfWidth) {
    // The two ends must differ, or there is no direction to normalize.
    const Vector2 dir = glm::normalize(_to - _from);
    const Vector2 side{-dir.y, dir.x};
    // The head's length comes out of the arrow's own, so the arrow must be longer than 3.2 half
    // widths. At 0.05 the head is 0.16 long and reaches 0.136 to each side.
    const float head = _halfWidth * 3.2f;
    const Vector2 neck = _to - dir * head;
    auto shape = [&](Vector2 p) {
        return std::min(Segment(_from, neck, _halfWidth)(p),
                        Triangle(_to, neck + side * head * 0.85f, neck - side * head * 0.85f)(p));
    };
    // Widened by the head so that a level arrow still has a gradient: at y 0.2 with a head of 0.16
    // it runs from 0.04 to 0.36.
    const float y0 = std::min(_from.y, _to.y) - head, y1 = std::max(_from.y, _to.y) + head;
    _p.Outlined(shape, arrowTop, arrowBottom, y0, y1, _halfWidth * 0.45f);
}

/// Short streaks above a falling thing.
void Streaks(Painter& _p, Vector2 _top, float _len, float _spread) {
    for (float dx : {-_spread, 0.f, _spread})
        _p.Fill(Segment(_top + Vector2(dx, 0), _top + Vector2(dx, _len * (dx == 0 ? 1.f : 0.7f)), 0.012f),
                Color{1, 1, 1, 0.55f});
}

/// A gift box: the prize.
void PrizeBox(Painter& _p, Vector2 _c, float _half) {
    const Color boxTop{0.85f, 0.4f, 1.0f}, boxBottom{0.5f, 0.15f, 0.8f};
    const Color ribbon{1.0f, 0.85f, 0.3f};
    const float lidH = _half * 0.32f;
    const Vector2 bodyC = _c + Vector2(0, lidH * 0.5f);
    _p.Outlined(Box(bodyC, Vector2(_half * 0.9f, _half * 0.8f), _half * 0.1f), boxTop, boxBottom,
                bodyC.y - _half, bodyC.y + _half, _half * 0.07f);
    const Vector2 lidC = _c - Vector2(0, _half * 0.62f);
    _p.Outlined(Box(lidC, Vector2(_half, lidH * 0.5f), _half * 0.08f), boxTop, boxTop, 0, 1, _half * 0.07f);
    // Painted after body and lid to cross both. It runs from 0.82 * _half above _c to 1.02 below,
    // ending within the outlines at 0.85 and 1.03.
    _p.Fill(Box(_c + Vector2(0, _half * 0.1f), Vector2(_half * 0.14f, _half * 0.92f), 0), ribbon);
    for (float s : {-1.f, 1.f})
        _p.Outlined(
            Ellipse(lidC - Vector2(-s * _half * 0.3f, lidH * 1.1f), Vector2(_half * 0.3f, _half * 0.17f)),
            ribbon, Color{0.9f, 0.6f, 0.1f}, 0, 1, _half * 0.05f);
}

// ---------------------------------------------------------------- the icons
std::shared_ptr<Sprite> CoinDrop(int _size, bool _mega) {
    Painter p(_size);
    if (_mega) {
        Streaks(p, {0.5f, 0.02f}, 0.14f, 0.2f);
        const Vector2 coins[] = {{0.22f, 0.28f}, {0.52f, 0.2f}, {0.8f, 0.32f}, {0.32f, 0.56f},
                                 {0.66f, 0.52f}, {0.2f, 0.8f},  {0.5f, 0.8f},  {0.8f, 0.76f}};
        for (Vector2 c : coins)
            FaceCoin(p, c, 0.13f);
    } else {
        Streaks(p, {0.5f, 0.04f}, 0.16f, 0.16f);
        FaceCoin(p, {0.32f, 0.34f}, 0.15f);
        FaceCoin(p, {0.68f, 0.42f}, 0.15f);
        FaceCoin(p, {0.44f, 0.7f}, 0.15f);
        ArrowTo(p, {0.82f, 0.6f}, {0.82f, 0.92f}, 0.035f);
    }
    return p.Make();
}

std::shared_ptr<Sprite> PrizeDrop(int _size) {
    Painter p(_size);
    Streaks(p, {0.44f, 0.03f}, 0.16f, 0.18f);
    // Left of centre to make room for the arrow: the box ends at x 0.74 and the arrowhead begins
    // near 0.765.
    PrizeBox(p, {0.44f, 0.58f}, 0.3f);
    ArrowTo(p, {0.86f, 0.44f}, {0.86f, 0.92f}, 0.035f);
    return p.Make();
}

std::shared_ptr<Sprite> BigPush(int _size) {
    Painter p(_size);
    const Color tealTop{0.35f, 0.8f, 0.9f}, tealBottom{0.08f, 0.4f, 0.55f};
    // The pusher from the side, its front face to the right, shoving a stack of coins off the edge.
    p.Outlined(Box({0.25f, 0.64f}, {0.22f, 0.22f}, 0.04f), tealTop, tealBottom, 0.42f, 0.86f, 0.025f);
    p.Fill(Box({0.25f, 0.46f}, {0.2f, 0.025f}, 0.02f), Color{0.9f, 0.92f, 0.96f});
    // The base at 0.86 is level with the pusher's underside, 0.64 + 0.22.
    CoinStack(p, {0.64f, 0.86f}, 0.16f, 3);
    FaceCoin(p, {0.88f, 0.8f}, 0.1f);
    ArrowTo(p, {0.08f, 0.2f}, {0.92f, 0.2f}, 0.05f);
    return p.Make();
}

std::shared_ptr<Sprite> CoinTower(int _size, bool _mega) {
    Painter p(_size);
    if (_mega) {
        CoinStack(p, {0.5f, 0.94f}, 0.3f, 9);
        // Painted after the stack, as it overlaps the top coin.
        auto star = Star({0.5f, 0.15f}, 0.14f, 0.065f);
        p.Outlined(star, Color{1, 1, 0.7f}, Color{1, 0.75f, 0.1f}, 0.02f, 0.26f, 0.015f);
    } else {
        CoinStack(p, {0.3f, 0.92f}, 0.2f, 7);
        CoinStack(p, {0.72f, 0.92f}, 0.2f, 5);
    }
    return p.Make();
}

std::shared_ptr<Sprite> NoPins(int _size) {
    Painter p(_size);
    // The pin board: staggered chrome studs.
    const Color chromeTop{1, 1, 1}, chromeBottom{0.6f, 0.64f, 0.72f};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 3; ++i) {
            // Odd rows shift by half a gap. Their third stud would land at 0.8 and is skipped
            // below, so the rows hold 3, 2 and 3 studs.
            const float x = 0.3f + 0.2f * static_cast<float>(i) + (row % 2 == 1 ? 0.1f : 0.f);
            if (x > 0.75f) continue;
            const Vector2 c{x, 0.3f + 0.2f * static_cast<float>(row)};
            p.Outlined(Disc(c, 0.055f), chromeTop, chromeBottom, c.y - 0.055f, c.y + 0.055f, 0.012f);
        }
    // Struck out.
    const Vector2 c{0.5f, 0.5f};
    // Ring and slash form one shape, so the outline runs around both without crossing where they
    // meet. The slash ends 0.28 * 1.414 = 0.396 from the centre, inside the ring's band around
    // 0.4.
    auto sign = [c](Vector2 q) {
        return std::min(std::abs(glm::length(q - c) - 0.4f) - 0.055f,
                        Segment(c + Vector2(-0.28f, -0.28f), c + Vector2(0.28f, 0.28f), 0.05f)(q));
    };
    p.Outlined(sign, red, Color{0.7f, 0.05f, 0.05f}, 0.1f, 0.9f, 0.018f);
    return p.Make();
}
} // namespace

std::shared_ptr<Sprite> PowerIcons::ForPower(PowerType _type, int _size) {
    switch (_type) {
    case PowerType::COIN_SHOWER:
        return CoinDrop(_size, false);
    case PowerType::COIN_SHOWER_MEGA:
        return CoinDrop(_size, true);
    case PowerType::PRIZE_DROP:
        return PrizeDrop(_size);
    case PowerType::BIG_PUSH:
        return BigPush(_size);
    case PowerType::COIN_TOWER:
        return CoinTower(_size, false);
    case PowerType::COIN_TOWER_MEGA:
        return CoinTower(_size, true);
    case PowerType::NO_PINS:
        return NoPins(_size);
    }
    // Reached only by a value that matches none of the cases.
    return CoinDrop(_size, false);
}

std::shared_ptr<Sprite> PowerIcons::Shake(int _size) {
    Painter p(_size);
    FaceCoin(p, {0.5f, 0.5f}, 0.24f);
    // Shake marks on both sides.
    for (float s : {-1.f, 1.f})
        for (float r : {0.32f, 0.42f}) {
            // The left marks centre on pi, the right ones on 0; each spans 0.55 radians, about 31
            // degrees, to either side.
            const float mid = s < 0 ? Math::pi : 0.f;
            p.Fill(Arc({0.5f, 0.5f}, r, 0.025f, mid - 0.55f, mid + 0.55f), white);
        }
    return p.Make();
}

std::shared_ptr<Sprite> PowerIcons::Clear(int _size) {
    Painter p(_size);
    FaceCoin(p, {0.5f, 0.52f}, 0.22f);
    // A round arrow about the coin: handed back.
    const Vector2 c{0.5f, 0.52f};
    const float r = 0.37f, w = 0.04f;
    // From -63 degrees, upper right, clockwise through the bottom to 225 degrees, upper left,
    // leaving a gap of 72 degrees at the top.
    const float from = -Math::pi * 0.35f, to = Math::pi * 1.25f;
    p.Outlined(Arc(c, r, w, from, to), arrowTop, arrowBottom, 0.1f, 0.9f, 0.015f);
    const Vector2 tip = c + Vector2(std::cos(from), std::sin(from)) * r;
    const Vector2 tangent{-std::sin(from), std::cos(from)}; // the way the arc grows
    const Vector2 out{std::cos(from), std::sin(from)};
    // The head sits at the arc's start and points against its growth, into the gap: 0.14 long,
    // with a base of 0.2 across the band.
    p.Outlined(Triangle(tip - tangent * 0.14f, tip + out * 0.1f, tip - out * 0.1f), arrowTop, arrowBottom,
               0.f, 1.f, 0.015f);
    return p.Make();
}

std::shared_ptr<Sprite> PowerIcons::Token(int _size) {
    Painter p(_size);
    const Vector2 c{0.5f, 0.5f};
    // Radius 0.44 plus the outline's 0.04 makes 0.48, just inside the canvas.
    p.Outlined(Disc(c, 0.44f), Color{0.97f, 0.98f, 1.0f}, Color{0.6f, 0.63f, 0.72f}, 0.06f, 0.94f, 0.04f);
    p.Fill(Disc(c, 0.24f), Color{0.95f, 0.3f, 0.42f}, Color{0.75f, 0.12f, 0.25f}, 0.26f, 0.74f);
    return p.Make();
}
