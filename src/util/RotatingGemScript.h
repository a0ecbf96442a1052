#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// Turns its object about z by `turnSpeed` degrees every frame.
class RotatingGemScript : public Component {
    WB_COMPONENT(RotatingGemScript, Component)
public:
    static void Describe(ClassInfo<RotatingGemScript>& c);

    float turnSpeed = 10.1f;

    void Update() override;
};

} // namespace wb
