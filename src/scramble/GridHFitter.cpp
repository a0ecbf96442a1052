/*
 * Recomputes a grid's cell width on start and in any later frame where the rectangle's width
 * differs from the last one fitted. A change of colums, spacing or padding alone does not trigger
 * that and needs a call to Fit.
 */
#include "scramble/GridHFitter.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace wb::Tarvolin {

void GridHFitter::Describe(ClassInfo<GridHFitter>& c) {
    WB_FIELD(c, colums);
    WB_OPERATION(c, Fit);
}

void GridHFitter::Start() {
    Fit();
}

void GridHFitter::LateUpdate() {
    const auto* rect = GetComponent<RectTransform>();
    if (rect != nullptr && rect->rect().width != fittedWidth_)
        Fit();
}

void GridHFitter::Fit() {
    auto* grid = GetComponent<GridLayoutGroup>();
    const auto* rect = GetComponent<RectTransform>();
    if (grid == nullptr || rect == nullptr || colums <= 0)
        return;
    fittedWidth_ = rect->rect().width;
    // A width of 400 with two columns, spacing 10 and padding 5 on either side gives 200 - 10 - 5
    // - 5 = 180.
    grid->cellSize.x = fittedWidth_ / static_cast<float>(colums) - grid->spacing.x - grid->padding.left -
                       grid->padding.right;
}

} // namespace wb::Tarvolin
