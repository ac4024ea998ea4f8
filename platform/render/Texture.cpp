#include "platform/render/Texture.h"

#include "platform/core/Log.h"
#include "platform/render/detail/GpuRelease.h"

#include <algorithm>
#include <cmath>

namespace {
uint8_t Byte(float _v) {
    return static_cast<uint8_t>(std::lround(Math::Clamp01(_v) * 255.f));
}
float Smooth(float _e0, float _e1, float _x) {
    const float t = Math::Clamp01((_x - _e0) / (_e1 - _e0));
    return t * t * (3 - 2 * t);
}
// Signed distance to a star with _n points, outer radius _r, inner radius _r * _inner (negative inside).
float StarDistance(Vector2 _p, int _n, float _r, float _inner) {
    const float sector = 2 * Math::pi / float(_n);
    float a = std::atan2(_p.x, _p.y); // a point of the star faces up
    a = std::fmod(a + sector * 0.5f + 8 * Math::pi, sector) - sector * 0.5f;
    const Vector2 q = glm::length(_p) * Vector2(std::sin(std::abs(a)), std::cos(a));
    // The edge from the tip (0, r) to the notch at half a sector.
    const Vector2 tip(0, _r),
        notch(std::sin(sector * 0.5f) * _r * _inner, std::cos(sector * 0.5f) * _r * _inner);
    const Vector2 e = notch - tip, w = q - tip;
    const float t = Math::Clamp01(glm::dot(w, e) / glm::dot(e, e));
    const float d = glm::length(w - e * t);
    const float side = e.x * w.y - e.y * w.x; // which side of the edge
    return side < 0 ? -d : d;
}
} // namespace

Texture::Texture(int _width, int _height)
    : width(std::clamp(_width, 1, 4096)), height(std::clamp(_height, 1, 4096)) {
    if (_width != width || _height != height) Log::Warning("texture size clamped to 1..4096");
    pixels.assign(size_t(width) * size_t(height) * 4, 255);
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 0;
}

Texture::~Texture() {
    detail::QueueGpuRelease(detail::GpuRelease::Kind::Texture, gpu.texture, gpu.context);
}

void Texture::SetPixel(int _x, int _y, const Color& _rgb, float _height) {
    if (_x < 0 || _y < 0 || _x >= width || _y >= height) return;
    uint8_t* p = &pixels[(size_t(_y) * size_t(width) + size_t(_x)) * 4];
    p[0] = Byte(_rgb.r);
    p[1] = Byte(_rgb.g);
    p[2] = Byte(_rgb.b);
    p[3] = Byte(_height);
}

std::shared_ptr<Texture> Texture::CoinFace(const CoinFaceSettings& _s) {
    auto tex = std::make_shared<Texture>(_s.size, _s.size);
    tex->name = "CoinFace";
    const int n = tex->width;
    const float px = 2.f / float(n); // one texel in the coin's unit radius
    const float face = std::clamp(_s.faceRadius, 0.1f, 1.f);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // (0, 0) is the coin's centre, radius 1 its edge.
            const Vector2 p((float(x) + 0.5f) * px - 1.f, (float(y) + 0.5f) * px - 1.f);
            const float r = glm::length(p);
            float height = 0, design = 0;
            // A fine bead ring just inside the face's border frames every design.
            const float ring = 1 - Smooth(0.0f, 1.5f * px, std::abs(r - face * 0.9f) - 0.012f);
            switch (_s.design) {
            case CoinFaceDesign::Star: {
                const float d = StarDistance(p, std::max(_s.starPoints, 3), face * 0.62f, 0.45f);
                design = 1 - Smooth(-px, px, d);
                // A rounded top: the star's height rises towards its spine.
                height = design * (0.55f + 0.45f * Smooth(0, 0.08f, -d));
                break;
            }
            case CoinFaceDesign::Ring: {
                const float d = std::abs(r - face * 0.55f) - face * 0.12f;
                design = 1 - Smooth(-px, px, d);
                height = design * (0.5f + 0.5f * Smooth(0, 0.06f, -d));
                break;
            }
            case CoinFaceDesign::Inlay: {
                const float d = r - face * 0.62f;
                design = 1 - Smooth(-px, px, d);
                height = 0.35f * design + 0.65f * (1 - Smooth(0, 2 * px, std::abs(d) - 0.02f));
                break;
            }
            }
            height = std::max(height, 0.6f * ring);
            const bool onFace = r < face;
            const Color field = onFace ? _s.fieldTint : Color::White();
            const Color c{field.r + (_s.tint.r - field.r) * design, field.g + (_s.tint.g - field.g) * design,
                          field.b + (_s.tint.b - field.b) * design};
            tex->SetPixel(x, y, c, onFace ? height : 0.f);
        }
    // The corner texel (0, 0) is the edge's: keep it plain.
    tex->SetPixel(0, 0, Color::White(), 0);
    tex->Apply();
    return tex;
}
