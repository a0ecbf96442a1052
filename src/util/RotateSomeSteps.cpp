/*
 * Turns the object by `speed` each fixed step, then passes the count to MoveSomeSteps::CountStep.
 */
#include "util/RotateSomeSteps.h"

#include "util/MoveSomeSteps.h"

namespace wb {

void RotateSomeSteps::Describe(ClassInfo<RotateSomeSteps>& c) {
    WB_FIELD(c, speed);
    WB_FIELD(c, numOfSteps);
    WB_STATE(c, stepCount);
}

void RotateSomeSteps::Awake() {
    // With 10 steps the count starts at 5.
    stepCount = numOfSteps / 2;
}

void RotateSomeSteps::FixedUpdate() {
    transform().SetLocalEulerAngles(transform().localEulerAngles() + speed);
    MoveSomeSteps::CountStep(stepCount, numOfSteps, speed);
}

} // namespace wb
