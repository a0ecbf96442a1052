/*
 * Adds `speed` to the local angles per frame, not per second, so the spin rate follows the frame
 * rate.
 */
#include "util/RotationScript.h"

#include "engine/Random.h"

namespace wb {

void RotationScript::Describe(ClassInfo<RotationScript>& c) {
    WB_FIELD(c, rotate);
    WB_FIELD(c, speed);
    WB_FIELD(c, shouldRandomizeStartingRotation);
}

void RotationScript::Start() {
    if (!shouldRandomizeStartingRotation)
        return;
    const Vec3 e = transform().localEulerAngles();
    // Replaces z instead of adding to it; x and y keep their placed angles.
    transform().SetLocalEulerAngles(Vec3(e.x, e.y, static_cast<float>(Random::Range(0, 360))));
}

void RotationScript::Update() {
    if (rotate)
        transform().SetLocalEulerAngles(transform().localEulerAngles() + speed);
}

} // namespace wb
