/*
 * Adds the angle without time scaling: at 60 frames a second, 10.1 makes 606 degrees a second.
 */
#include "util/RotatingGemScript.h"

namespace wb {

void RotatingGemScript::Describe(ClassInfo<RotatingGemScript>& c) {
    WB_FIELD(c, turnSpeed);
}

void RotatingGemScript::Update() {
    transform().SetLocalEulerAngles(transform().localEulerAngles() + Vec3(0, 0, turnSpeed));
}

} // namespace wb
