/*
 * Moves an object by a fixed offset per physics step and reverses the offset at the end of each
 * leg.
 */
#include "util/MoveSomeSteps.h"

namespace wb {

void MoveSomeSteps::Describe(ClassInfo<MoveSomeSteps>& c) {
    WB_FIELD(c, speed);
    WB_FIELD(c, numOfSteps);
    WB_STATE(c, stepCount);
}

void MoveSomeSteps::Awake() {
    // With 10 steps the count starts at 5, so the first turn comes after 5 steps.
    stepCount = numOfSteps / 2;
}

void MoveSomeSteps::CountStep(int& count, int steps, Vec3& speed) {
    if (++count >= steps) {
        count = 0;
        speed = speed * -1.0f;
    }
}

void MoveSomeSteps::FixedUpdate() {
    transform().SetLocalPosition(transform().localPosition() + speed);
    CountStep(stepCount, numOfSteps, speed);
}

} // namespace wb
