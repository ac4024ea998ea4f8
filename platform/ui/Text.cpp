/*
 * Turns a label's settings into a glyph layout and keeps the last result, so an unchanged label
 * costs a comparison instead of a new layout. Input packs the fields, LayoutFor compares them with
 * what the cached layout was made from, and the line count and drawn size are read from that
 * cache. The preferred sizes are measured into a local layout instead, which leaves the cache as
 * it was.
 */
#include "platform/ui/Text.h"

#include "platform/ui/RectTransform.h"

namespace {
bool SameInput(const detail::TextLayoutInput& _a, const detail::TextLayoutInput& _b) {
    return _a.fontSize == _b.fontSize && _a.style == _b.style && _a.horizontal == _b.horizontal &&
           _a.vertical == _b.vertical && _a.wrap == _b.wrap && _a.bestFit == _b.bestFit &&
           _a.minFontSize == _b.minFontSize && _a.lineSpacing == _b.lineSpacing && _a.area == _b.area;
}
} // namespace

// The copy lays itself out afresh.
Text::Text(const Text& _other)
    : Graphic(_other), text(_other.text), fontSize(_other.fontSize), alignment(_other.alignment),
      bold(_other.bold), wrap(_other.wrap), bestFit(_other.bestFit), minFontSize(_other.minFontSize),
      lineSpacing(_other.lineSpacing), outlineColor(_other.outlineColor), outlineWidth(_other.outlineWidth),
      shadowColor(_other.shadowColor), shadowOffset(_other.shadowOffset) {}

detail::TextLayoutInput Text::Input(Vector2 _area) const {
    detail::TextLayoutInput in;
    in.text = text;
    in.fontSize = fontSize;
    in.style = bold ? detail::FontStyle::Bold : detail::FontStyle::Regular;
    const int a = static_cast<int>(alignment);
    // The arithmetic relies on the order of TextAnchor, three columns to a row: MiddleRight is 5,
    // which gives horizontal 2 (right) and vertical 1 (middle).
    in.horizontal = a % 3;
    in.vertical = a / 3;
    in.wrap = wrap;
    in.bestFit = bestFit;
    in.minFontSize = minFontSize;
    in.lineSpacing = lineSpacing;
    in.area = _area;
    return in;
}

Vector2 Text::Area() const {
    const RectTransform* rt = ElementRect();
    return rt ? rt->Rect().Size() : Vector2(0, 0);
}

const detail::TextLayout& Text::LayoutFor(Vector2 _area) const {
    const detail::TextLayoutInput in = Input(_area);
    const uint32_t generation = detail::FontGeneration();
    if (laidGeneration == generation && laidText == text && SameInput(in, laidInput)) return layout;
    laidText = text; // reuses the string's storage
    laidInput = in;
    // SameInput leaves the text out; laidText holds the copy that the next call compares.
    laidInput.text = {};
    laidGeneration = generation;
    detail::LayoutText(in, layout);
    return layout;
}

float Text::PreferredWidth() const {
    detail::TextLayoutInput in = Input({0, 0});
    // Unwrapped line widths do not depend on the area, so the zero area passed above does not
    // affect the result.
    in.wrap = false;
    in.bestFit = false;
    detail::TextLayout measure;
    detail::LayoutText(in, measure);
    return measure.width;
}

float Text::PreferredHeight() const {
    detail::TextLayoutInput in = Input(Area());
    in.bestFit = false;
    detail::TextLayout measure;
    detail::LayoutText(in, measure);
    return measure.height;
}

int Text::LineCount() const {
    return LayoutFor(Area()).lines;
}
float Text::RenderedFontSize() const {
    return LayoutFor(Area()).fontSize;
}
bool Text::FontAvailable() {
    return detail::Face(detail::FontStyle::Regular) != nullptr;
}
