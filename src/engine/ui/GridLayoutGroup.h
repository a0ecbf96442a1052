#pragma once

#include "engine/FieldCodec.h"
#include "engine/ui/LayoutGroup.h"

namespace wb {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Places the children in cells of one size, row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
    WB_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    static void Describe(ClassInfo<GridLayoutGroup>& c);

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    // Flexible: as many columns as fit the width; otherwise constraintCount columns or rows.
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    // The number of columns for the current children and width.
    int ColumnCount(float contentWidth, int childCount) const;
    void Arrange(const Rect& parentRect) override;
};

} // namespace wb

WB_ENUM_NAMES(wb::GridConstraint, {wb::GridConstraint::Flexible, "Flexible"},
              {wb::GridConstraint::FixedColumnCount, "FixedColumnCount"},
              {wb::GridConstraint::FixedRowCount, "FixedRowCount"})
