/*
 * Places children in equal cells, filling each row before starting the next. ColumnsFor settles
 * the column count, and both Arrange and PreferredSize derive their rows from it, so the size
 * reported and the layout made agree for the same child count and rect. Nothing is cached: each
 * call reads the children, padding and rect afresh.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The result is at least 1, so callers can divide by it. A fixed row count rounds up: 7 children
// in 3 rows give (7 + 2) / 3 = 3 columns.
int GridLayoutGroup::ColumnsFor(int childCount) const {
    int n = std::max(childCount, 1);
    switch (_constraint) {
    case Constraint::FixedColumnCount:
        return _constraintCount;
    case Constraint::FixedRowCount:
        return (n + _constraintCount - 1) / _constraintCount;
    case Constraint::Flexible:
        break;
    }
    RectTransform* own = OwnRect();
    Padding pad = padding();
    float inner = own != nullptr ? own->rect().width - pad.left - pad.right : _cellSize.x;
    // Adding one spacing to the width makes up for the last column having none after it: width
    // 320, cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding error from
    // losing a column that fits exactly.
    int fit = static_cast<int>(std::floor((inner + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x)));
    return std::max(1, fit);
}

void GridLayoutGroup::Arrange() {
    RectTransform* own = OwnRect();
    if (own == nullptr) return;
    std::vector<RectTransform*> children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = ColumnsFor(n);
    // With fewer children than columns only the occupied cells count towards the block, so 2
    // children in 5 columns are aligned as a block two cells wide.
    int usedColumns = std::min(columns, n);
    int rows = (n + columns - 1) / columns;
    Rect r = own->rect();
    Padding pad = padding();
    float innerW = r.width - pad.left - pad.right;
    float innerH = r.height - pad.top - pad.bottom;
    float blockW =
        static_cast<float>(usedColumns) * _cellSize.x + static_cast<float>(usedColumns - 1) * _spacing.x;
    float blockH = static_cast<float>(rows) * _cellSize.y + static_cast<float>(rows - 1) * _spacing.y;
    Vector2 align = AnchorFractions(childAlignment());
    float x0 = pad.left + (innerW - blockW) * align.x;
    float y0 = pad.top + (innerH - blockH) * align.y;
    for (int i = 0; i < n; ++i) {
        int col = i % columns, row = i / columns;
        Place(*children[static_cast<std::size_t>(i)], r,
              x0 + static_cast<float>(col) * (_cellSize.x + _spacing.x),
              y0 + static_cast<float>(row) * (_cellSize.y + _spacing.y), _cellSize.x, _cellSize.y);
    }
}

Vector2 GridLayoutGroup::PreferredSize() const {
    int n = static_cast<int>(LayoutChildren().size());
    Padding pad = padding();
    int columns = std::min(ColumnsFor(n), std::max(n, 1));
    // With no children the height is the padding alone, while the width still keeps one column.
    int rows = n == 0 ? 0 : (n + ColumnsFor(n) - 1) / ColumnsFor(n);
    float w =
        static_cast<float>(columns) * _cellSize.x + static_cast<float>(std::max(columns - 1, 0)) * _spacing.x;
    float h = static_cast<float>(rows) * _cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * _spacing.y;
    return {w + pad.left + pad.right, h + pad.top + pad.bottom};
}

} // namespace Engine
