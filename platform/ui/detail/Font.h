#pragma once
// The HUD's fonts (DejaVu Sans and DejaVu Sans Bold, from Debian's fonts-dejavu-core, found at
// run time) and the glyph atlas that text draws from. Metrics work without a GL context, so text
// can be measured headless. Internal to the HUD toolkit.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace detail {

enum class FontStyle : uint8_t { Regular, Bold };

/// One TrueType face; metrics in ems (multiply by the font size).
class FontFace {
public:
    ~FontFace();
    /// The face in _path, or none (with the reason in _error) when it cannot be read.
    static std::unique_ptr<FontFace> Load(const std::string& _path, std::string& _error);
    /// The glyph for a code point; 0 (the missing-glyph box) when the face has none.
    int GlyphIndex(uint32_t _codepoint) const;
    float Advance(int _glyph) const;
    float Kerning(int _left, int _right) const;
    float Ascent() const { return ascent; }
    float Descent() const { return descent; } // below the baseline: negative
    float LineGap() const { return lineGap; }
    /// A signed-distance picture of the glyph at _pixelsPerEm with _padding pixels of margin;
    /// _x0/_y0 place its top left corner from the pen (y down). Empty for blank glyphs.
    void RasterDistanceField(int _glyph, float _pixelsPerEm, int _padding, std::vector<uint8_t>& _out,
                             int& _width, int& _height, int& _x0, int& _y0) const;

private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> impl;
    float ascent = 0, descent = 0, lineGap = 0;
    int asciiGlyph[128] = {};
    float asciiAdvance[128] = {};
};

/// The face for a style, loaded at first use; none when the font files are missing (one log
/// line says so). Bold falls back to the regular face when only that is found.
const FontFace* Face(FontStyle _style);
/// Rises whenever the fonts are looked up afresh: cached layouts and glyphs of older fonts are stale.
uint32_t FontGeneration();
/// Where the fonts are looked for, in order; forgets the faces and glyphs loaded so far. The
/// default: $COINPUSHER_FONT_DIR, then the usual Debian and other distributions' folders.
void SetFontSearchDirectories(std::vector<std::string> _directories);
std::vector<std::string> DefaultFontSearchDirectories();

/// A glyph's place in the atlas, and where it sits from the pen in atlas pixels (y down).
struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int x0 = 0, y0 = 0;
};

/// Distance-field glyphs of every size from one picture: glyphs are drawn once at a base size,
/// on first use, and scaled with smooth edges and outlines by the shader.
class GlyphAtlas {
public:
    static constexpr int size = 1024;
    static constexpr float basePixelsPerEm = 44;
    /// Margin, in atlas pixels, over which distance is recorded: outlines reach at most this far.
    static constexpr int padding = 6;

    static GlyphAtlas& Instance();
    /// The entry for a glyph, drawing it into the atlas when new; -1 when it does not fit or the
    /// font is missing.
    int Find(FontStyle _style, int _glyph);
    const AtlasGlyph& Entry(int _entry) const { return entries[static_cast<size_t>(_entry)]; }
    /// size x size distance values, row 0 at the top.
    const uint8_t* Pixels() const { return pixels.data(); }
    /// Rises whenever a glyph is added or the atlas is cleared.
    uint32_t Version() const { return version; }

private:
    GlyphAtlas();
    void ClearIfStale();
    std::vector<uint8_t> pixels;
    std::vector<AtlasGlyph> entries;
    std::unordered_map<uint64_t, int> lookup;
    std::vector<uint8_t> scratch;
    int penX = 1, penY = 1, rowHeight = 0;
    uint32_t version = 1;
    uint32_t fontGeneration = 0;
    bool fullLogged = false;
};

} // namespace detail
