#pragma once
// Text: a label. UTF-8 text ("\n" breaks lines) in DejaVu Sans (or Bold), sized in the canvas's
// reference units, aligned nine ways in its element's rectangle, wrapped at the rectangle's
// width, optionally shrunk to fit it. An outline and a drop shadow keep it readable over the
// machine. Edges stay smooth at any scale (the glyphs are distance fields).
//
// The font is found at run time (Debian's fonts-dejavu-core); when it is missing, one log line
// says so and labels draw nothing and measure zero. Texts and measures work without a window.
#include "platform/ui/Graphic.h"
#include "platform/ui/detail/TextLayout.h"

#include <string>

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Graphic {
public:
    std::string text;
    /// The em size in local units of the element (reference units under a canvas).
    float fontSize = 24;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    /// True: lines break at the rectangle's width. False: they run on past it.
    bool wrap = true;
    /// True: the size shrinks, down to minFontSize, until the text fits the rectangle.
    bool bestFit = false;
    float minFontSize = 10;
    /// Multiplies the distance between baselines.
    float lineSpacing = 1;
    /// Drawn around the glyphs when outlineWidth (local units) is above 0. Outlines reach at most
    /// about an eighth of the font size.
    Color outlineColor{0, 0, 0, 0.85f};
    float outlineWidth = 0;
    /// A copy of the text (with its outline) drawn behind it at this offset, when not zero.
    Color shadowColor{0, 0, 0, 0.45f};
    Vector2 shadowOffset{0, 0};

    Text() = default;
    Text(const Text& _other);

    /// Width of the widest line without wrapping, at fontSize.
    float PreferredWidth() const;
    /// Height of the lines wrapped at the rectangle's width, at fontSize.
    float PreferredHeight() const;
    /// Lines as laid out in the rectangle.
    int LineCount() const;
    /// The size drawn after best fit.
    float RenderedFontSize() const;
    /// False when the font files are missing.
    static bool FontAvailable();

    /// The glyphs for a rectangle of _area, laid out again only when something changed.
    const detail::TextLayout& LayoutFor(Vector2 _area) const;

private:
    detail::TextLayoutInput Input(Vector2 _area) const;
    Vector2 Area() const;

    mutable detail::TextLayout layout;
    // What the layout was made from.
    mutable std::string laidText;
    mutable detail::TextLayoutInput laidInput;
    mutable uint32_t laidGeneration = 0;
};
