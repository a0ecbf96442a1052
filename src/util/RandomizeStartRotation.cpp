/*
 * Adds an independently drawn angle per axis to the rotation the object was placed with; an axis
 * whose limits are both 0 keeps its angle.
 */
#include "util/RandomizeStartRotation.h"

#include "engine/Random.h"

namespace wb {

void RandomizeStartRotation::Describe(ClassInfo<RandomizeStartRotation>& c) {
    WB_FIELD(c, minRange);
    WB_FIELD(c, maxRange);
}

void RandomizeStartRotation::Start() {
    const Vec3 turn(Random::Range(minRange.x, maxRange.x), Random::Range(minRange.y, maxRange.y),
                    Random::Range(minRange.z, maxRange.z));
    transform().SetLocalEulerAngles(transform().localEulerAngles() + turn);
}

} // namespace wb
