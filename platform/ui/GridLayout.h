#pragma once
// GridLayout: lays the active children of its element out as a grid of equal cells, row by row
// from the top left in sibling order, and (by default) makes the element as tall as its rows: the
// content of a scrolling grid. It runs in the layout pass; children's anchors, sizes and
// positions are its to set.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/detail/UiPart.h"

struct GridPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayout final : public Component, public detail::UiPart {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    /// Cells per row; 0 or less: as many as fit the width.
    int columns = 0;
    GridPadding padding;
    /// The columns, as a block, sit in the middle of the width (else at the left).
    bool centerColumns = true;
    /// The element's height follows its rows (its vertical anchors should meet).
    bool fitHeight = true;

    GridLayout() : UiPart(*this, detail::UiPartKind::GridLayout, true) {}
    GridLayout(const GridLayout& _other);

    /// Cells per row for a width of _width.
    int ColumnsFor(float _width) const;
    /// Places the children; _parent is the rectangle of this element's parent.
    void Apply(const ::Rect& _parent);
};
