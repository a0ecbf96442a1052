#pragma once

#include "screens/SliderBar.h"

namespace wb {

// A slider bar that only shows its value: it takes no pointer input.
class ProgressBar : public SliderBar {
    WB_COMPONENT(ProgressBar, SliderBar)
public:
    void Update() override {}
};

} // namespace wb
