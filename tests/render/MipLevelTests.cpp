// The mip levels made on the processor: plain and sRGB means, odd and single-texel sides.
#include "platform/gl/GlTexture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Checks gl_detail::HalfSize, which makes the next smaller mip level from RGBA bytes, against
// results worked out by hand. Each row of the table holds an image, its size, whether its colours
// are sRGB, and the exact size and bytes expected back.
struct HalfCase {
    const char* name;
    int width, height;
    std::vector<uint8_t> rgba;
    bool srgb;
    int outWidth, outHeight;
    std::vector<uint8_t> expected;
};
} // namespace

// Means round to the nearest byte: in the first case green is 255 / 4 = 63.75, giving 64, and
// alpha is 555 / 4 = 138.75, giving 139. A side of 1 stays 1.
TEST(MipLevels, EachTexelIsTheMeanOfTheFourAbove) {
    const HalfCase cases[] = {
        {"2x2 plain",
         2,
         2,
         {10, 0, 0, 0, 20, 0, 0, 100, 30, 0, 0, 200, 40, 255, 0, 255},
         false,
         1,
         1,
         {25, 64, 0, 139}},
        // Black and white average to half the light, which sRGB writes as 188; alpha stays linear.
        {"2x2 sRGB",
         2,
         2,
         {0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255},
         true,
         1,
         1,
         {188, 188, 188, 128}},
        {"1x2 repeats the lone column",
         1,
         2,
         {0, 0, 0, 0, 100, 100, 100, 100},
         false,
         1,
         1,
         {50, 50, 50, 50}},
        {"3x1 leaves the odd texel out",
         3,
         1,
         {0, 0, 0, 0, 100, 0, 0, 0, 255, 255, 255, 255},
         false,
         1,
         1,
         {50, 0, 0, 0}},
        {"4x2 keeps the halves apart",
         4,
         2,
         {0, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 0, 200, 0, 0, 0,
          0, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 0, 200, 0, 0, 0},
         false,
         2,
         1,
         {0, 0, 0, 0, 200, 0, 0, 0}},
    };
    for (const HalfCase& c : cases) {
        const std::vector<uint8_t> half = gl_detail::HalfSize(c.rgba, c.width, c.height, c.srgb);
        // Checked apart from the bytes, so a wrong output size is reported as such.
        EXPECT_EQ(half.size(), size_t(c.outWidth) * size_t(c.outHeight) * 4) << c.name;
        EXPECT_EQ(half, c.expected) << c.name;
    }
}
