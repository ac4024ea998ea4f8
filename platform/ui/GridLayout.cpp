/*
 * Arranges an element's active children that have a RectTransform into cells. Apply counts them
 * first, because the row count sets the element's height, and that height must be settled before
 * cells are placed against its top edge. Children skipped in the count are skipped in the placing
 * as well, so they leave no gaps.
 */
#include "platform/ui/GridLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

GridLayout::GridLayout(const GridLayout& _other)
    : Component(_other), UiPart(*this, detail::UiPartKind::GridLayout, false), cellSize(_other.cellSize),
      spacing(_other.spacing), columns(_other.columns), padding(_other.padding),
      centerColumns(_other.centerColumns), fitHeight(_other.fitHeight) {}

int GridLayout::ColumnsFor(float _width) const {
    if (columns > 0) return columns;
    const float step = cellSize.x + spacing.x;
    // n cells have n - 1 gaps, so one spacing is added before dividing: width 320, cells of 100
    // and spacing 10 give 330 / 110 = 3.
    const float fit = (_width - padding.left - padding.right + spacing.x) / step;
    if (!(step > 0) || !Math::IsFinite(fit)) return 1;
    // The small addition keeps an exact fit from losing a column to float rounding.
    return std::max(1, static_cast<int>(std::floor(fit + 1e-4f)));
}

void GridLayout::Apply(const ::Rect& _parent) {
    RectTransform* rt = ElementRect();
    if (!rt) return;
    Transform& t = *transform;
    int count = 0;
    for (int i = 0; i < t.ChildCount(); ++i) {
        const GameObject& child = *t.GetChild(i)->gameObject;
        if (child.ActiveSelf() && child.GetComponent<RectTransform>()) ++count;
    }
    ::Rect own = rt->RectIn(_parent);
    const int cols = ColumnsFor(own.width);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + cols - 1) / cols;
    if (fitHeight) {
        const float height =
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
        // sizeDelta adds to the span between the anchors, so that span is taken off.
        rt->sizeDelta.y = height - _parent.height * (rt->anchorMax.y - rt->anchorMin.y);
        own = rt->RectIn(_parent);
    }
    // A single row that is not full is centred by the cells it has.
    const int used = std::min(cols, std::max(count, 1));
    const float block = used * cellSize.x + (used - 1) * spacing.x;
    const float free = own.width - padding.left - padding.right - block;
    const float left = padding.left + (centerColumns && free > 0 ? free * 0.5f : 0.f);
    int index = 0;
    for (int i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = *t.GetChild(i)->gameObject;
        if (!child.ActiveSelf()) continue;
        RectTransform* cell = child.GetComponent<RectTransform>();
        if (!cell) continue;
        const int col = index % cols, row = index / cols;
        ++index;
        cell->anchorMin = cell->anchorMax = {0, 1};
        cell->sizeDelta = cellSize;
        // Measured from the top left with y up, so rows go negative: row 1 with height 100,
        // spacing 10, pivot 0.5 and no padding lies at -160.
        const Vector2 at{left + col * (cellSize.x + spacing.x) + cell->pivot.x * cellSize.x,
                         -(padding.top + row * (cellSize.y + spacing.y) + (1 - cell->pivot.y) * cellSize.y)};
        cell->PlaceIn(own, at);
    }
}
