#pragma once

#include "screens/GenericButton.h"

namespace wb {

class SliderBar;

// A stop of keyboard, pad and remote navigation on one of the game's sliders, which take only the
// pointer themselves: while it is highlighted Left and Right move the slider's value a step down or
// up, as a drag would (the scene is told the new value, and the effects slider clicks), and Up and
// Down leave it along its neighbour lists. It sits on a child of the slider, without a collider, so
// taps and drags stay the slider's own.
class SliderKeyStop : public GenericButton {
    WB_COMPONENT(SliderKeyStop, GenericButton)
public:
    static void Describe(ClassInfo<SliderKeyStop>& c);

    Ref<SliderBar> slider; // else the parent's
    float step = 10;       // in the slider's units (its range is 0 to its maxValue)

    // Moves the value by `steps` steps within the slider's range.
    void Nudge(int steps);

    bool HandleTabbingLeft() override;
    bool HandleTabbingRight() override;
    // Return has nothing to press on a slider.
    void HandleKeyDownFromNonTouch() override;

    void Awake() override;

private:
    SliderBar* Slider();
};

} // namespace wb
