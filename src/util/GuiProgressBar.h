#pragma once

#include "screens/SliderBar.h"

namespace wb {

class Image;

// A slider bar shown as the fill of a UI image (its own, else the first below it): the value's share
// of maxValue maps onto minFillAmount .. maxFillAmount, and with shouldUseTween the fill glides there
// in a quarter of a second (never from below minFillAmount).
class GuiProgressBar : public SliderBar {
    WB_COMPONENT(GuiProgressBar, SliderBar)
public:
    static void Describe(ClassInfo<GuiProgressBar>& c);

    static constexpr float TWEEN_SECONDS = 0.25f;

    float minFillAmount = 0;
    float maxFillAmount = 1;
    bool shouldUseTween = true;

    void UpdateBar() override;

private:
    Image* FillImage() const;
};

} // namespace wb
