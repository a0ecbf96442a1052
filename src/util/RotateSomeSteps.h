#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// Rocks its object back and forth around the angle it starts at: every fixed step it turns by
// `speed` degrees (each axis), turning back after every `numOfSteps` steps, the first leg half as long.
class RotateSomeSteps : public Component {
    WB_COMPONENT(RotateSomeSteps, Component)
public:
    static void Describe(ClassInfo<RotateSomeSteps>& c);

    Vec3 speed;
    int numOfSteps = 10;
    int stepCount = 0;

    void Awake() override;
    void FixedUpdate() override;
};

} // namespace wb
