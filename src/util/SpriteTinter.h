#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// Tints its sprite from the colour it has to `targetColorTint` over `tweenDuration` seconds when it
// starts, and again whenever it is given a new colour. A target with no alpha leaves the sprite as it
// is.
class SpriteTinter : public Component {
    WB_COMPONENT(SpriteTinter, Component)
public:
    static void Describe(ClassInfo<SpriteTinter>& c);

    Color targetColorTint = Color::Clear();
    float tweenDuration = 1;

    void Retint(Color color);

    void Start() override;

private:
    void Tint();
    int tintCount_ = 0;
};

} // namespace wb
