/*
 * Paints a front-on coin pixel by pixel, layering shapes from back to front. Each shape is a
 * distance turned into coverage, with sizes as fractions of the radius to keep the proportions.
 */
#include "Assets/CoinArt.h"

#include "platform/ui/Sprite.h"
#include "platform/ui/SpritePaint.h"

#include <cmath>

using namespace SpritePaint;

std::shared_ptr<Sprite> CoinArt::Icon(int _size) {
    const int n = Side(_size, "coin");
    const Vector2 c{n * 0.5f, n * 0.5f};
    const float R = n * 0.5f - 0.5f;
    const auto star = StarPoints(c + Vector2(0, R * 0.02f), R * 0.40f, R * 0.19f, 5);
    auto px = Raster(n, n, [&](Vector2 _p) {
        Paint paint;
        const float dist = glm::length(_p - c);
        const float t = _p.y / static_cast<float>(n);
        paint.Over(Mix({0.80f, 0.50f, 0.06f, 1}, {0.52f, 0.30f, 0.02f, 1}, t), Cover(dist - R));
        paint.Over(Mix({1.f, 0.90f, 0.42f, 1}, {0.95f, 0.64f, 0.10f, 1}, t), Cover(dist - R * 0.84f));
        paint.Over({0.78f, 0.50f, 0.07f, 0.85f}, Cover(std::fabs(dist - R * 0.68f) - R * 0.035f));
        const float s = PolygonDistance(_p, star);
        // Grown by 3% of R, this darker star shows round the lighter one, which is shrunk by 2%,
        // as an outline.
        paint.Over({0.74f, 0.46f, 0.05f, 1}, Cover(s - R * 0.03f));
        paint.Over(Mix({1.f, 0.94f, 0.55f, 1}, {0.98f, 0.74f, 0.18f, 1}, t), Cover(s + R * 0.02f));
        const Vector2 shine = (_p - (c + Vector2(-R * 0.38f, -R * 0.42f))) / Vector2(R * 0.30f, R * 0.16f);
        // Scaling by the ellipse's shorter radius approximates a pixel distance; the second
        // coverage keeps the shine off the rim.
        paint.Over({1, 1, 1, 0.45f}, Cover((glm::length(shine) - 1) * R * 0.16f) * Cover(dist - R * 0.84f));
        return paint;
    });
    return Sprite::Create(n, n, std::move(px));
}
