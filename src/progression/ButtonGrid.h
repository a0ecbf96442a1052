#pragma once

#include "engine/ClassInfo.h"

#include <vector>

namespace wb {

class GenericButton;

// Lays the buttons on its object's direct children out in rows, in the order of their numbers ("1",
// "2" ... then any other name), centred across, the first row's top at `top`; fewer columns on a
// portrait screen. It also links them for keyboard navigation: left and right in reading order,
// up and down along the columns, the first row up to `aboveButton` (its right half to
// `aboveRightButton` when set) and the last row down to `belowButton`.
//
// With a box collider on the same object, the collider is fitted around the rows (from
// `colliderTop` down to the last row and `padding` below it), so a list's extent follows its buttons.
//
// Screens call Arrange when they lay themselves out.
class ButtonGrid : public Component {
    WB_COMPONENT(ButtonGrid, Component)
public:
    static void Describe(ClassInfo<ButtonGrid>& c);

    int columns = 5;         // on a landscape (or square) screen
    int portraitColumns = 3; // on a screen taller than wide
    Vec2 cellSize{2, 2};     // the distance between neighbouring buttons, local units
    float top = 0;           // local y of the first row's top edge
    float colliderTop = 0;   // local y of the fitted collider's top edge
    float padding = 0.3f;    // below the last row, inside the fitted collider
    Ref<GenericButton> aboveButton, aboveRightButton, belowButton;

    // Places and links the buttons; returns the rows' size (local units).
    Vec2 Arrange();
    // The buttons in grid order, as of the last Arrange.
    const std::vector<Ref<GenericButton>>& buttons() const { return buttons_; }
    int columnsInUse() const { return columnsInUse_; }
    // Links this grid's last button and the next grid's first as left and right neighbours, so keys
    // run on from one page to the next.
    void LinkTo(ButtonGrid& next);

private:
    void Collect();
    void Link();

    std::vector<Ref<GenericButton>> buttons_;
    int columnsInUse_ = 1;
};

} // namespace wb
