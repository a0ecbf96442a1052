#pragma once

#include "engine/Component.h"

namespace wb::Tarvolin {

// Fits the cells of a button grid to its width: each cell is the grid's width divided by `colums`,
// less the horizontal spacing and the left and right padding, again whenever the grid's width
// changes. The cells keep their height.
class GridHFitter : public Component {
    WB_COMPONENT(GridHFitter, Component)
public:
    static void Describe(ClassInfo<GridHFitter>& c);

    int colums = 2;

    void Fit();

    void Start() override;
    void LateUpdate() override;

private:
    float fittedWidth_ = -1;
};

} // namespace wb::Tarvolin
