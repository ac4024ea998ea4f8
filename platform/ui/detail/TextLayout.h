#pragma once
// Text laid out into glyphs: line breaks, wrapping, best fit and alignment, in the local units of
// a label's rectangle. Needs the fonts but no GL context. Internal to the HUD toolkit.
#include "platform/core/Math.h"
#include "platform/ui/detail/Font.h"

#include <string_view>
#include <vector>

namespace detail {

struct TextLayoutInput {
    std::string_view text;
    float fontSize = 24;
    FontStyle style = FontStyle::Regular;
    int horizontal = 1; // 0 left, 1 centre, 2 right
    int vertical = 1;   // 0 top, 1 middle, 2 bottom
    bool wrap = true;
    bool bestFit = false;
    float minFontSize = 10;
    float lineSpacing = 1;
    Vector2 area{0, 0}; // the rectangle's size
};

struct PlacedGlyph {
    int glyph = 0;
    Vector2 pen{0, 0};           // on the baseline, from the rectangle's lower left corner
    mutable int atlasEntry = -1; // found by the renderer on first draw; -2 when the atlas has no room
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    FontStyle style = FontStyle::Regular;
    float fontSize = 0; // after best fit
    int lines = 0;
    float width = 0;  // the widest line
    float height = 0; // from the first line's ascent to the last line's descent
    // Working storage, kept so that laying out again allocates nothing.
    std::vector<uint32_t> codepoints;
    std::vector<int> glyphIndex;
    std::vector<int> lineStart, lineEnd;
    std::vector<float> lineWidth;
};

/// Lays _in out into _out; an empty layout when the font is missing.
void LayoutText(const TextLayoutInput& _in, TextLayout& _out);

} // namespace detail
