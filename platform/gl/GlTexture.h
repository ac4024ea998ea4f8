#pragma once
// Uploading a picture with its mip chain, for the engine's two GL users. Internal to the engine.
// Needs a current GL context.
#include <cstdint>
#include <vector>

namespace gl_detail {
/// The next smaller mip level of an RGBA picture of 4 bytes a pixel: sizes halve, rounding down,
/// to at least 1, and each texel is the mean of the 2 x 2 at twice its place (a side of 1 counts
/// its texel twice; an odd side's last texel is left out, as a box of two does). Colour is
/// averaged as light when _srgb; alpha always as it is.
std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& _rgba, int _width, int _height, bool _srgb);

/// Loads _rgba (row 0 first, 4 bytes a pixel) into the bound GL_TEXTURE_2D as _internal with every
/// mip level down to 1 x 1, made on the processor with HalfSize: the driver's own mipmap
/// generation draws each level, which on a software driver costs a shader build on first use and
/// a wait per picture, right in the first frame. _srgb says the colour channels are sRGB-encoded.
void TexImageWithMips(int _internal, int _width, int _height, const uint8_t* _rgba, bool _srgb);
} // namespace gl_detail
