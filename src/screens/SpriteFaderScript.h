#pragma once

#include "engine/ClassInfo.h"

namespace wb {

class SpriteRenderer;

// A full-screen sprite that covers the switch from one board of the title to another: FadeInThenOut
// tints it from where it is to targetColor, holds, and fades it back to transparent black, so the
// boards change while it is opaque. It draws over the boards and takes no input.
class SpriteFaderScript : public Component {
    WB_COMPONENT(SpriteFaderScript, Component)
public:
    static void Describe(ClassInfo<SpriteFaderScript>& c);

    Ref<SpriteRenderer> targetSpriteRenderer; // the sprite on the same object when not set
    Color targetColor{0, 1, 1, 1};
    float tweenDuration = 3;  // seconds of each fade
    float delayInBetween = 3; // seconds at targetColor before fading back out

    // Transparent black at once.
    void FadeOut();
    void FadeInThenOut();
    // Each step of a fade.
    void OnColorUpdated(Color color);

    void Awake() override;

private:
    void FadeBackOut();
    Color CurrentColor() const;
};

} // namespace wb
