#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// Turns its object by a random angle on each axis when it starts, between the axis's minimum and
// maximum (degrees), so copies of one object do not all stand the same way.
class RandomizeStartRotation : public Component {
    WB_COMPONENT(RandomizeStartRotation, Component)
public:
    static void Describe(ClassInfo<RandomizeStartRotation>& c);

    Vec3 minRange;
    Vec3 maxRange;

    void Start() override;
};

} // namespace wb
