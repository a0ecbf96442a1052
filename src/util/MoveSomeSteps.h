#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// Swings its object back and forth around where it starts: every fixed step it moves by `speed`
// (local units), turning back after every `numOfSteps` steps. The first leg is half as long, so the
// swing is even on both sides of the start.
class MoveSomeSteps : public Component {
    WB_COMPONENT(MoveSomeSteps, Component)
public:
    static void Describe(ClassInfo<MoveSomeSteps>& c);

    Vec3 speed;
    int numOfSteps = 10;
    int stepCount = 0; // steps of the current leg; the first leg starts half-way

    void Awake() override;
    void FixedUpdate() override;

    // The step shared with RotateSomeSteps: counts one step and turns `speed` back at the end of a leg.
    static void CountStep(int& count, int steps, Vec3& speed);
};

} // namespace wb
