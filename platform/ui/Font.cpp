/*
 * Loads the two HUD faces and packs their glyphs, as distance fields, into one shared atlas. Face
 * searches the folders on first use, and GlyphAtlas::Find rasters a glyph when it is first asked
 * for and returns its entry from then on. The font generation ties the two together: changing the
 * folders drops the faces and raises it, and the next Find sees the difference and empties the
 * atlas. Metrics are kept in ems, so callers scale them by their text size.
 */
#include "platform/ui/detail/Font.h"

#include "platform/core/Log.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace detail {

struct FontFace::Impl {
    std::vector<unsigned char> data; // stb reads the file in place: kept as long as the face
    stbtt_fontinfo info{};
    float emScale = 1; // font units to ems
};

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::string& _path, std::string& _error) {
    std::ifstream file(_path, std::ios::binary);
    if (!file) {
        _error = "cannot open " + _path;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty file is turned away here, before stb reads any header bytes from it.
    const int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        _error = _path + " is not a TrueType font";
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    // Scaling an em to one pixel makes this factor turn font units into ems: with 2048 units per
    // em, an advance of 1024 becomes 0.5.
    impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.f);
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&impl->info, &a, &d, &g);
    face->ascent = static_cast<float>(a) * impl->emScale;
    face->descent = static_cast<float>(d) * impl->emScale;
    face->lineGap = static_cast<float>(g) * impl->emScale;
    // Moving the pointer leaves Impl where it is on the heap, so the info still points into its
    // data. The loop below already reads through face->impl.
    face->impl = std::move(impl);
    for (uint32_t c = 0; c < 128; ++c) {
        face->asciiGlyph[c] = stbtt_FindGlyphIndex(&face->impl->info, static_cast<int>(c));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face->impl->info, face->asciiGlyph[c], &advance, &bearing);
        face->asciiAdvance[c] = static_cast<float>(advance) * face->impl->emScale;
    }
    return face;
}

int FontFace::GlyphIndex(uint32_t _codepoint) const {
    if (_codepoint < 128) return asciiGlyph[_codepoint];
    // Values past the last Unicode code point give glyph 0, the font's missing-character glyph;
    // the check also keeps the cast to int from overflowing.
    return _codepoint > 0x10FFFF ? 0 : stbtt_FindGlyphIndex(&impl->info, static_cast<int>(_codepoint));
}

float FontFace::Advance(int _glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl->info, _glyph, &advance, &bearing);
    return static_cast<float>(advance) * impl->emScale;
}

float FontFace::Kerning(int _left, int _right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl->info, _left, _right)) * impl->emScale;
}

// Fills _out with one byte per pixel, row by row from the top, and _x0, _y0 with the offset of the
// bitmap's top left from the glyph origin (y down). _padding is a divisor and must not be zero.
void FontFace::RasterDistanceField(int _glyph, float _pixelsPerEm, int _padding, std::vector<uint8_t>& _out,
                                   int& _width, int& _height, int& _x0, int& _y0) const {
    _width = _height = _x0 = _y0 = 0;
    _out.clear();
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl->info, _pixelsPerEm);
    // Inside reads above 128, outside below; one step per 128/padding of a pixel.
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&impl->info, scale, _glyph, _padding, 128, 128.f / static_cast<float>(_padding),
                          &_width, &_height, &_x0, &_y0);
    // A glyph without an outline, such as a space, yields no bitmap; it is reported as size zero
    // with _out empty.
    if (!sdf) {
        _width = _height = 0;
        return;
    }
    _out.assign(sdf, sdf + static_cast<size_t>(_width) * static_cast<size_t>(_height));
    stbtt_FreeSDF(sdf, nullptr);
}

// ---------------------------------------------------------------- the two faces

namespace {
struct Fonts {
    std::vector<std::string> directories = DefaultFontSearchDirectories();
    std::unique_ptr<FontFace> regular, bold;
    bool searched = false;
    uint32_t generation = 1;

    void Search() {
        // Set before the outcome is known, so a failed search is not repeated for every label;
        // SetFontSearchDirectories allows a new one.
        searched = true;
        std::string error;
        std::string tried;
        for (const std::string& dir : directories) {
            // Each face comes from the first folder that holds it, so regular and bold may come
            // from different folders.
            if (!regular) regular = FontFace::Load(dir + "/DejaVuSans.ttf", error);
            if (!bold) bold = FontFace::Load(dir + "/DejaVuSans-Bold.ttf", error);
            tried += (tried.empty() ? "" : ", ") + dir;
            if (regular && bold) break;
        }
        if (!regular) {
            // Without the regular face, bold is dropped too, so Face returns null for both styles.
            bold.reset();
            Log::Error("HUD font missing: DejaVuSans.ttf is in none of " +
                       (tried.empty() ? "no folders" : tried) +
                       " (install fonts-dejavu-core); labels draw nothing");
        }
    }
};
Fonts& TheFonts() {
    static Fonts fonts;
    return fonts;
}
} // namespace

std::vector<std::string> DefaultFontSearchDirectories() {
    std::vector<std::string> dirs;
    // The folder from the environment goes first, so its fonts win over the system's.
    if (const char* own = std::getenv("COINPUSHER_FONT_DIR"); own && *own) dirs.emplace_back(own);
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                          "/usr/share/fonts/TTF", "/usr/local/share/fonts"})
        dirs.emplace_back(d);
    return dirs;
}

// A missing bold face falls back to regular. The pointer is valid until SetFontSearchDirectories
// destroys the faces.
const FontFace* Face(FontStyle _style) {
    Fonts& f = TheFonts();
    if (!f.searched) f.Search();
    if (_style == FontStyle::Bold && f.bold) return f.bold.get();
    return f.regular.get();
}

uint32_t FontGeneration() {
    return TheFonts().generation;
}

void SetFontSearchDirectories(std::vector<std::string> _directories) {
    Fonts& f = TheFonts();
    f.directories = std::move(_directories);
    f.regular.reset();
    f.bold.reset();
    f.searched = false;
    ++f.generation;
}

// ---------------------------------------------------------------- the atlas

GlyphAtlas::GlyphAtlas() : pixels(static_cast<size_t>(size) * size, 0) {}

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    return atlas;
}

// Entry indices handed out before a clear no longer refer to the same glyphs afterwards.
void GlyphAtlas::ClearIfStale() {
    if (fontGeneration == FontGeneration()) return;
    fontGeneration = FontGeneration();
    std::fill(pixels.begin(), pixels.end(), uint8_t{0});
    entries.clear();
    lookup.clear();
    penX = penY = 1;
    rowHeight = 0;
    fullLogged = false;
    // Changes with the pixels, so a holder of a copy can tell that it is out of date.
    ++version;
}

int GlyphAtlas::Find(FontStyle _style, int _glyph) {
    ClearIfStale();
    // The style fills the upper 32 bits and the glyph the lower: style 1 with glyph 36 gives
    // 0x100000024.
    const uint64_t key = (static_cast<uint64_t>(_style) << 32) | static_cast<uint32_t>(_glyph);
    if (auto it = lookup.find(key); it != lookup.end()) return it->second;
    const FontFace* face = Face(_style);
    if (!face) return -1;
    AtlasGlyph g;
    face->RasterDistanceField(_glyph, basePixelsPerEm, padding, scratch, g.width, g.height, g.x0, g.y0);
    // A glyph without pixels takes no room but still gets an entry, so it is not rastered again.
    if (g.width > 0) {
        // Shelves: glyphs left to right, a new shelf when the row is full. One pixel apart.
        if (penX + g.width + 1 > size) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        if (penY + g.height + 1 > size) {
            if (!fullLogged) Log::Warning("HUD glyph atlas is full; further new characters are not drawn");
            fullLogged = true;
            // Nothing is stored for the refused glyph, and a smaller one may still find room
            // later.
            return -1;
        }
        g.x = penX;
        g.y = penY;
        for (int row = 0; row < g.height; ++row)
            std::memcpy(&pixels[static_cast<size_t>(g.y + row) * size + static_cast<size_t>(g.x)],
                        &scratch[static_cast<size_t>(row) * static_cast<size_t>(g.width)],
                        static_cast<size_t>(g.width));
        penX += g.width + 1;
        // The tallest glyph of the shelf decides where the next shelf starts.
        rowHeight = std::max(rowHeight, g.height);
        ++version;
    }
    entries.push_back(g);
    const int entry = static_cast<int>(entries.size()) - 1;
    lookup.emplace(key, entry);
    return entry;
}

} // namespace detail
