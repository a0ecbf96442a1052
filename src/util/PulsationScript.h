#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// A gentle, endless pulse: after `delayTime` seconds the object grows to `targetScale` (x and y) in
// `speed` seconds and shrinks back in as long, and the next wait starts as it begins to shrink.
class PulsationScript : public Component {
    WB_COMPONENT(PulsationScript, Component)
public:
    static void Describe(ClassInfo<PulsationScript>& c);

    float speed = 0.5f; // seconds to grow, and again to shrink back
    float delayTime = 2;
    float targetScale = 1.1f;
    Vec3 originalScale; // taken when it starts

    // A nervous jiggle instead: punches of random lengths between 0.5 and frequency / 2 seconds, for
    // ever. Nothing in the game starts it.
    Routine Pulsate(float frequency);

    void Start() override;

private:
    void Grow();
    void ShrinkBack();
};

} // namespace wb
