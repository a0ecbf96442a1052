/*
 * Derives a grid from the child count and content width, then places each child in its cell. The
 * order in Arrange matters: columns come from the width, rows and grid height from the columns,
 * then the optional height fit, and last the alignment offsets, which need the final height.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ClassInfo.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace wb {

void GridLayoutGroup::Describe(ClassInfo<GridLayoutGroup>& c) {
    WB_FIELD(c, cellSize);
    WB_FIELD(c, spacing);
    WB_FIELD(c, constraint);
    WB_FIELD(c, constraintCount);
}

int GridLayoutGroup::ColumnCount(float contentWidth, int childCount) const {
    const int count = std::max(1, constraintCount);
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        return count;
    case GridConstraint::FixedRowCount:
        // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
        return std::max(1, (childCount + count - 1) / count);
    case GridConstraint::Flexible:
        break;
    }
    const float step = cellSize.x + spacing.x;
    if (step <= 0)
        return std::max(1, childCount);
    // A row has one gap fewer than cells, hence the added spacing: width 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The 0.001 keeps float rounding from losing a column that
    // fits exactly.
    return std::max(1, static_cast<int>(std::floor((contentWidth + spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::Arrange(const Rect& parentRect) {
    auto* self = GetComponent<RectTransform>();
    if (self == nullptr)
        return;
    const std::vector<RectTransform*> kids = LayoutChildren();
    Rect own = self->RectIn(parentRect);
    const int n = static_cast<int>(kids.size());
    const float contentW = own.width - padding.horizontal();
    const int cols = ColumnCount(contentW, n);
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    // Alignment uses occupied columns only, so 2 children in a 5-column grid are centred as a
    // pair.
    const int usedCols = std::min(cols, n);
    const float gridW = usedCols == 0 ? 0 : usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    const float gridH = rows == 0 ? 0 : rows * cellSize.y + (rows - 1) * spacing.y;
    if (fitHeightToContent)
        own = FitHeight(parentRect, gridH);
    const float contentH = own.height - padding.vertical();
    const float x0 = padding.left + (contentW - gridW) * AnchorX(childAlignment);
    const float y0 = padding.top + (contentH - gridH) * AnchorY(childAlignment);
    for (int i = 0; i < n; ++i) {
        const int col = i % cols, row = i / cols;
        Place(*kids[static_cast<size_t>(i)], x0 + static_cast<float>(col) * (cellSize.x + spacing.x),
              y0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

} // namespace wb
