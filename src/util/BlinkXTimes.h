#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// Blinks its object's renderer a number of times, then hides it: every `intervalInSeconds` the
// renderer toggles, and the blink that reaches `numberOfTimesToBlink` hides it for good (10 blinks
// are nine toggles and the hiding).
class BlinkXTimes : public Component {
    WB_COMPONENT(BlinkXTimes, Component)
public:
    static void Describe(ClassInfo<BlinkXTimes>& c);

    float intervalInSeconds = 0.2f;
    int numberOfTimesToBlink = 10;
    int blinkCount = 0; // blinks so far

    // Shows the renderer and blinks from now.
    void StartBlinking();
    // Shows the renderer and starts blinking after the given seconds.
    void ShowThenBlink(float seconds);
    void Blink();

private:
    void ShowRenderer(bool show);
};

} // namespace wb
