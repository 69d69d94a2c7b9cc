#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Engine {

// Lays its children out in cells of one size, row by row from the top-left. The column count is
// fixed (FixedColumnCount), follows from a fixed row count (FixedRowCount), or is as many as fit
// the inner width (Flexible). The block of used cells is placed by childAlignment.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 s) { _cellSize = s; }
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 s) { _spacing = s; }
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint c) { _constraint = c; }
    int constraintCount() const { return _constraintCount; }
    void SetConstraintCount(int n) { _constraintCount = n > 0 ? n : 1; }

    // Columns and rows for this many children.
    int ColumnsFor(int childCount) const;
    void Arrange() override;
    Vector2 PreferredSize() const override;

    std::string TypeName() const override { return "GridLayoutGroup"; }

private:
    Vector2 _cellSize{100, 100};
    Vector2 _spacing{};
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace Engine
