#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// Spins its object by `speed` degrees (each axis) every frame while `rotate` is on, optionally from a
// random starting angle.
class RotationScript : public Component {
    WB_COMPONENT(RotationScript, Component)
public:
    static void Describe(ClassInfo<RotationScript>& c);

    bool rotate = true;
    Vec3 speed;
    bool shouldRandomizeStartingRotation = false; // a whole-degree z angle from 0 to 359 at start

    void Start() override;
    void Update() override;
};

} // namespace wb
