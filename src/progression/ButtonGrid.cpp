/*
 * Lays out the buttons among an object's direct children in centred rows and wires their tabbing
 * neighbours to match. Arrange collects and sorts them, places them, calls Link and fits the box
 * collider if there is one. Link depends on the buttons_ and columnsInUse_ that Arrange has just
 * set. LinkTo joins two grids end to end and has to come after Arrange on both, because Link
 * rewrites the left and right neighbours.
 */
#include "progression/ButtonGrid.h"

#include "engine/ClassInfo.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "progression/LevelLabels.h"
#include "screens/GenericButton.h"

#include <algorithm>

namespace wb {

void ButtonGrid::Describe(ClassInfo<ButtonGrid>& c) {
    WB_FIELD(c, columns);
    WB_FIELD(c, portraitColumns);
    WB_FIELD(c, cellSize);
    WB_FIELD(c, top);
    WB_FIELD(c, colliderTop);
    WB_FIELD(c, padding);
    WB_FIELD(c, aboveButton);
    WB_FIELD(c, aboveRightButton);
    WB_FIELD(c, belowButton);
    WB_OPERATION(c, Arrange);
}

void ButtonGrid::Collect() {
    std::vector<GenericButton*> found;
    for (GameObject* child : gameObject()->children()) {
        if (auto* b = child->GetComponent<GenericButton>())
            found.push_back(b);
    }
    // Numbered buttons in number order, then the others by name.
    std::stable_sort(found.begin(), found.end(), [](const GenericButton* a, const GenericButton* b) {
        const int na = LevelNumberFromName(a->name()), nb = LevelNumberFromName(b->name());
        if ((na > 0) != (nb > 0))
            return na > 0;
        return na > 0 ? na < nb : a->name() < b->name();
    });
    buttons_.assign(found.begin(), found.end());
}

Vec2 ButtonGrid::Arrange() {
    Collect();
    const bool portrait = Screen::width() < Screen::height();
    // At least one column, since the count is a divisor here and in Link.
    columnsInUse_ = std::max(1, portrait ? portraitColumns : columns);
    const int count = static_cast<int>(buttons_.size());
    // Columns really filled, so a short single row is still centred: two buttons in a five-column
    // grid of width 100 start at x = -50.
    const int cols = std::min(columnsInUse_, std::max(count, 1));
    // Rounds up: 7 buttons in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + columnsInUse_ - 1) / columnsInUse_;
    const float left = -(static_cast<float>(cols) - 1) * cellSize.x / 2;
    for (int i = 0; i < count; ++i) {
        Transform& t = buttons_[static_cast<size_t>(i)]->transform();
        const Vec3 p = t.localPosition();
        t.SetLocalPosition(Vec3(left + static_cast<float>(i % columnsInUse_) * cellSize.x,
                                top - (static_cast<float>(i / columnsInUse_) + 0.5f) * cellSize.y, p.z));
    }
    Link();
    const Vec2 size(static_cast<float>(cols) * cellSize.x, static_cast<float>(rows) * cellSize.y);
    if (auto* collider = GetComponent<BoxCollider2D>()) {
        const float bottom = top - size.y - padding;
        // The width only grows, while the height is recomputed from colliderTop down to the padded
        // bottom.
        collider->size = Vec2(std::max(collider->size.x, size.x), colliderTop - bottom);
        collider->offset = Vec2(collider->offset.x, (colliderTop + bottom) / 2);
    }
    return size;
}

void ButtonGrid::Link() {
    const int count = static_cast<int>(buttons_.size());
    const int cols = columnsInUse_;
    auto at = [&](int i) -> Ref<GenericButton> {
        return i >= 0 && i < count ? buttons_[static_cast<size_t>(i)] : Ref<GenericButton>();
    };
    // A missing neighbour becomes an empty list, not a list holding a null reference.
    auto only = [](const Ref<GenericButton>& b) {
        return b ? std::vector<Ref<GenericButton>>{b} : std::vector<Ref<GenericButton>>{};
    };
    for (int i = 0; i < count; ++i) {
        GenericButton& b = *buttons_[static_cast<size_t>(i)];
        // Left and right follow the button order across row ends, so the last button of a row
        // leads to the first of the next.
        b.tabbingLeft = only(at(i - 1));
        b.tabbingRight = only(at(i + 1));
        // With 5 columns, columns 3 and 4 count as the right half and the middle one does not.
        const bool rightHalf = aboveRightButton && 2 * (i % cols) >= cols;
        b.tabbingUp = only(i < cols ? (rightHalf ? aboveRightButton : aboveButton) : at(i - cols));
        // From a full row above a short last row, down goes to the last button.
        const bool lastRow = i / cols == (count - 1) / cols;
        b.tabbingDown = only(lastRow ? belowButton : at(std::min(i + cols, count - 1)));
    }
}

void ButtonGrid::LinkTo(ButtonGrid& next) {
    if (buttons_.empty() || next.buttons_.empty())
        return;
    buttons_.back()->tabbingRight = {next.buttons_.front()};
    next.buttons_.front()->tabbingLeft = {buttons_.back()};
}

} // namespace wb
