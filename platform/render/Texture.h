#pragma once
// Texture: an RGBA image made in code, shared between materials through std::shared_ptr<Texture>.
//
// Colour channels multiply the material's colour; alpha is a height (0 low, 1 high) that the
// material's bumpiness turns into relief, so one image gives a coin face its tint and its emboss.
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GlRenderer;

/// The design pressed into a coin face.
enum class CoinFaceDesign { Star, Ring, Inlay };

struct CoinFaceSettings {
    CoinFaceDesign design = CoinFaceDesign::Star;
    int size = 256;                   // pixels along each side
    float faceRadius = 0.86f;         // the recessed face, as a fraction of the coin's radius
    Color tint = Color::White();      // colour of the design (Inlay: the inlaid disc)
    Color fieldTint = Color::White(); // colour of the face around the design
    int starPoints = 5;
};

class Texture {
public:
    /// A plain white texture of _width x _height with flat height.
    Texture(int _width, int _height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    /// Smooth sampling with mipmaps (true) or nearest texels (false).
    bool filtered = true;

    int Width() const { return width; }
    int Height() const { return height; }
    /// Row-major RGBA, 4 bytes a texel, row 0 at v = 0.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    /// Writes one texel; out-of-range coordinates are ignored.
    void SetPixel(int _x, int _y, const Color& _rgb, float _height);
    /// Marks the pixels as changed after a series of SetPixel calls, so the renderer uploads them.
    void Apply() { ++version; }
    uint32_t Version() const { return version; }

    /// A coin face for Mesh::Coin's uv layout: the design in relief on the recessed face, the
    /// rim and the edge plain.
    static std::shared_ptr<Texture> CoinFace(const CoinFaceSettings& _settings = {});

private:
    friend class GlRenderer;
    int width, height;
    std::vector<uint8_t> pixels;
    uint32_t version = 1;
    struct GpuHandle {
        uint32_t texture = 0;
        uint32_t uploadedVersion = 0;
        uint64_t context = 0;
    };
    mutable GpuHandle gpu;
};
