/*
 * Makes a picture's mip chain on the processor and uploads it level by level. TexImageWithMips
 * sends the caller's pixels as level 0, then feeds each level to HalfSize to get the next.
 * HalfSize averages colour through the Decode and Encode tables, which are built on first use and
 * kept for the life of the process.
 */
#include "platform/gl/GlTexture.h"

#include "platform/gl/Gl.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// sRGB encoding to linear light and back, through tables: 256 codes in, 4096 steps out.
const std::array<float, 256>& Decode() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = float(i) / 255.f;
            t[size_t(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}
const std::array<uint8_t, 4096>& Encode() {
    static const std::array<uint8_t, 4096> table = [] {
        std::array<uint8_t, 4096> t{};
        for (int i = 0; i < 4096; ++i) {
            // Takes the middle of step i, because HalfSize truncates when it picks a step: light
            // from i / 4096 up to (i + 1) / 4096 lands here.
            const float l = (float(i) + 0.5f) / 4096.f;
            const float c = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1.f / 2.4f) - 0.055f;
            t[size_t(i)] = uint8_t(std::lround(std::clamp(c, 0.f, 1.f) * 255.f));
        }
        return t;
    }();
    return table;
}
} // namespace

std::vector<uint8_t> gl_detail::HalfSize(const std::vector<uint8_t>& _rgba, int _width, int _height,
                                         bool _srgb) {
    const int w = std::max(_width / 2, 1), h = std::max(_height / 2, 1);
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    const auto& decode = Decode();
    const auto& encode = Encode();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With a width of 5, w is 2 and x1 reaches 3, so column 4 is not read. The clamp acts
            // when the width is 1: x1 becomes 0 instead of 1.
            const int x0 = std::min(x * 2, _width - 1), x1 = std::min(x * 2 + 1, _width - 1);
            const int y0 = std::min(y * 2, _height - 1), y1 = std::min(y * 2 + 1, _height - 1);
            const uint8_t* p[4] = {&_rgba[(size_t(y0) * size_t(_width) + size_t(x0)) * 4],
                                   &_rgba[(size_t(y0) * size_t(_width) + size_t(x1)) * 4],
                                   &_rgba[(size_t(y1) * size_t(_width) + size_t(x0)) * 4],
                                   &_rgba[(size_t(y1) * size_t(_width) + size_t(x1)) * 4]};
            uint8_t* o = &out[(size_t(y) * size_t(w) + size_t(x)) * 4];
            for (int c = 0; c < 4; ++c) {
                if (_srgb && c < 3) {
                    // Two black and two white texels give l = 0.5, step 2048 and code 188, where
                    // averaging the codes would give 128. Four white ones give 4096, one past the
                    // table, hence the clamp.
                    const float l =
                        (decode[p[0][c]] + decode[p[1][c]] + decode[p[2][c]] + decode[p[3][c]]) * 0.25f;
                    o[c] = encode[size_t(std::clamp(int(l * 4096.f), 0, 4095))];
                } else {
                    // Adding 2 rounds to nearest: 1, 1, 2, 2 sum to 6 and give 2, not 1.
                    o[c] = uint8_t((unsigned(p[0][c]) + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
                }
            }
        }
    return out;
}

void gl_detail::TexImageWithMips(int _internal, int _width, int _height, const uint8_t* _rgba, bool _srgb) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, _internal, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _rgba);
    std::vector<uint8_t> level(_rgba, _rgba + size_t(_width) * size_t(_height) * 4);
    int w = _width, h = _height;
    // A 5 x 2 picture continues with 2 x 1 and 1 x 1, then stops; the shorter side stays at 1
    // while the longer still halves.
    for (int mip = 1; w > 1 || h > 1; ++mip) {
        level = HalfSize(level, w, h, _srgb);
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        glTexImage2D(GL_TEXTURE_2D, mip, _internal, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
}
