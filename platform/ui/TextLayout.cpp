/*
 * Lays out UTF-8 text as positioned glyphs in a rectangle. The text is decoded to code points and
 * mapped to glyph indices once; Breaker then splits those arrays into lines, as often as best fit
 * needs to try another size. Breaker measures in ems, so a size enters only as the limit area
 * width / size, and the results are multiplied by the size afterwards. The line arrays in the
 * output are overwritten by each Break, so the one at the final size must come last, before glyphs
 * are placed.
 */
#include "platform/ui/detail/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace detail {
namespace {

// UTF-8 to code points; a broken sequence reads as one U+FFFD per bad byte.
void Decode(std::string_view _s, std::vector<uint32_t>& _out) {
    _out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(_s.data());
    const size_t n = _s.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The lead byte gives its low bits and each continuation byte adds six: C3 A9 becomes
        // (0x03 << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= n || (p[i + static_cast<size_t>(k)] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i + static_cast<size_t>(k)] & 0x3F);
        }
        if (!ok) {
            _out.push_back(0xFFFD);
            // Moving on by one byte, not by the expected length, means a valid character after a
            // cut-off sequence is still read.
            ++i;
            continue;
        }
        _out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

bool IsSpace(uint32_t _c) {
    return _c == ' ' || _c == '\t';
}

struct Breaker {
    const FontFace& face;
    TextLayout& out;

    // Width in ems of [_from, _to), trailing spaces left out.
    float Width(int _from, int _to) const {
        while (_to > _from && IsSpace(out.codepoints[static_cast<size_t>(_to - 1)]))
            --_to;
        float w = 0;
        for (int i = _from; i < _to; ++i) {
            const int g = out.glyphIndex[static_cast<size_t>(i)];
            w += face.Advance(g);
            if (i > _from) w += face.Kerning(out.glyphIndex[static_cast<size_t>(i - 1)], g);
        }
        return w;
    }
    // The range is half open, and it may end in spaces that the stored width does not count.
    void Emit(int _from, int _to) {
        out.lineStart.push_back(_from);
        out.lineEnd.push_back(_to);
        out.lineWidth.push_back(Width(_from, _to));
    }
    // Breaks at "\n", and when wrapping at the last space before the limit (or inside a word
    // that alone is wider than the limit).
    void Break(float _limitEms, bool _wrap) {
        out.lineStart.clear();
        out.lineEnd.clear();
        out.lineWidth.clear();
        const int n = static_cast<int>(out.codepoints.size());
        int start = 0, lastSpace = -1;
        float width = 0;
        for (int i = 0; i < n; ++i) {
            const uint32_t c = out.codepoints[static_cast<size_t>(i)];
            if (c == '\n') {
                Emit(start, i);
                start = i + 1;
                lastSpace = -1;
                width = 0;
                continue;
            }
            const int g = out.glyphIndex[static_cast<size_t>(i)];
            float advance = face.Advance(g);
            if (i > start) advance += face.Kerning(out.glyphIndex[static_cast<size_t>(i - 1)], g);
            // A space never starts a new line, so spaces may hang past the limit. The i > start
            // test leaves at least one character on a line, even when the limit is zero. With a
            // limit of 5 and every character 1 em wide, "ab cdef" overflows at "e": "ab" is
            // emitted, the new line starts at "c" and its width restarts at 2 for "cd".
            if (_wrap && !IsSpace(c) && i > start && width + advance > _limitEms + 1e-4f) {
                if (lastSpace >= start) {
                    Emit(start, lastSpace);
                    start = lastSpace + 1;
                } else {
                    Emit(start, i);
                    start = i;
                }
                lastSpace = -1;
                width = start < i ? Width(start, i) : 0;
                // The kerning has to be worked out again, because the character may now be the
                // first on its line and then has no left neighbour.
                advance = face.Advance(g) +
                          (i > start ? face.Kerning(out.glyphIndex[static_cast<size_t>(i - 1)], g) : 0);
            }
            if (IsSpace(c)) lastSpace = i;
            width += advance;
        }
        // Closes the last line, which is empty when the text ends in a line break: "a\n" counts as
        // two lines.
        Emit(start, n);
    }
};

// Height in ems. The spacing factor applies between baselines only, not to the first line: with
// ascent 0.9, descent -0.2, no gap and spacing 1.5, three lines take 1.1 + 2 * 1.65 = 4.4.
float BlockHeight(const FontFace& _face, int _lines, float _lineSpacing) {
    const float lineHeight = (_face.Ascent() - _face.Descent() + _face.LineGap()) * _lineSpacing;
    return (_face.Ascent() - _face.Descent()) + static_cast<float>(std::max(0, _lines - 1)) * lineHeight;
}

} // namespace

void LayoutText(const TextLayoutInput& _in, TextLayout& _out) {
    // The results are reset before the early return, so a missing font, an empty text or a size of
    // zero reports no glyphs, no lines and zero measures.
    _out.glyphs.clear();
    _out.style = _in.style;
    _out.lines = 0;
    _out.width = _out.height = 0;
    _out.fontSize = 0;
    const FontFace* face = Face(_in.style);
    float size = Math::IsFinite(_in.fontSize) ? std::max(0.f, _in.fontSize) : 0.f;
    if (!face || size <= 0 || _in.text.empty()) return;
    const float spacing = Math::IsFinite(_in.lineSpacing) ? _in.lineSpacing : 1.f;
    const Vector2 area{Math::IsFinite(_in.area.x) ? std::max(0.f, _in.area.x) : 0.f,
                       Math::IsFinite(_in.area.y) ? std::max(0.f, _in.area.y) : 0.f};

    Decode(_in.text, _out.codepoints);
    _out.glyphIndex.resize(_out.codepoints.size());
    for (size_t i = 0; i < _out.codepoints.size(); ++i)
        _out.glyphIndex[i] = face->GlyphIndex(_out.codepoints[i]);

    Breaker breaker{*face, _out};
    // Each try breaks the lines anew, since a smaller size allows more ems per line. With wrapping
    // on, only the height decides.
    auto fits = [&](float _size) {
        breaker.Break(area.x / _size, _in.wrap);
        float widest = 0;
        for (float w : _out.lineWidth)
            widest = std::max(widest, w);
        return BlockHeight(*face, static_cast<int>(_out.lineStart.size()), spacing) * _size <=
                   area.y + 1e-3f &&
               (_in.wrap || widest * _size <= area.x + 1e-3f);
    };
    if (_in.bestFit && !fits(size)) {
        // The largest size that fits, down to the smallest allowed (which is used even when it
        // does not fit).
        float lo = std::clamp(Math::IsFinite(_in.minFontSize) ? _in.minFontSize : 1.f, 1.f, size), hi = size;
        if (!fits(lo)) {
            size = lo;
        } else {
            // Throughout the search lo is a size that fits and hi one that does not. From 10 to
            // 24, six halvings bring the gap down to about 0.22, which ends the loop.
            for (int step = 0; step < 12 && hi - lo > 0.25f; ++step) {
                const float mid = (lo + hi) * 0.5f;
                (fits(mid) ? lo : hi) = mid;
            }
            // Rounds down to a quarter unit, towards the sizes that fit: 17.6 becomes 17.5.
            size = std::floor(lo * 4) / 4;
        }
    }
    // The arrays still hold the lines of the last size tried, which need not be the chosen one.
    breaker.Break(area.x / size, _in.wrap);

    const int lines = static_cast<int>(_out.lineStart.size());
    const float lineHeight = (face->Ascent() - face->Descent() + face->LineGap()) * spacing * size;
    const float block = BlockHeight(*face, lines, spacing) * size;
    // Heights count up from the rectangle's bottom edge. For an area 100 high and a block of 40,
    // the block's top is at 100, 70 or 40 for upper, middle and lower.
    float top = area.y;
    if (_in.vertical == 1) top = area.y * 0.5f + block * 0.5f;
    if (_in.vertical == 2) top = block;
    float widest = 0;
    for (int line = 0; line < lines; ++line) {
        const float w = _out.lineWidth[static_cast<size_t>(line)] * size;
        widest = std::max(widest, w);
        float x = 0;
        if (_in.horizontal == 1) x = (area.x - w) * 0.5f;
        if (_in.horizontal == 2) x = area.x - w;
        const float baseline = top - face->Ascent() * size - static_cast<float>(line) * lineHeight;
        const int from = _out.lineStart[static_cast<size_t>(line)],
                  to = _out.lineEnd[static_cast<size_t>(line)];
        // The pen moves by the same advances and kerning that Width adds up, which keeps the
        // alignment exact. Spaces move it without adding a glyph.
        for (int i = from; i < to; ++i) {
            const int g = _out.glyphIndex[static_cast<size_t>(i)];
            if (i > from) x += face->Kerning(_out.glyphIndex[static_cast<size_t>(i - 1)], g) * size;
            if (!IsSpace(_out.codepoints[static_cast<size_t>(i)]))
                _out.glyphs.push_back({g, {x, baseline}, -1});
            x += face->Advance(g) * size;
        }
    }
    _out.fontSize = size;
    _out.lines = lines;
    _out.width = widest;
    _out.height = block;
}

} // namespace detail
