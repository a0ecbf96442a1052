#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// Plays a blink from a sprite sheet of `columns` × `rows` frames on its sprite: each Blink runs
// through the frames once, one every `rate` + 1 fixed steps, and comes back to the first frame.
// Frame 0 is the sheet's bottom-left picture; the frames run along the rows, bottom row first.
class BlinkAnimation : public Component {
    WB_COMPONENT(BlinkAnimation, Component)
public:
    static void Describe(ClassInfo<BlinkAnimation>& c);

    int columns = 2;
    int rows = 2;
    float rate = 10;  // fixed steps between frames
    float delay = 10; // fixed steps left until the next frame
    bool isBlinking = false;
    int frame = 0;

    void Blink();

    void Start() override;
    void FixedUpdate() override;

private:
    void ShowFrame();
};

} // namespace wb
