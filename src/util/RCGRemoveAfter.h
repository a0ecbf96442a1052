#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// Removes its object once `removeAfter` seconds of game time have passed.
class RCGRemoveAfter : public Component {
    WB_COMPONENT(RCGRemoveAfter, Component)
public:
    static void Describe(ClassInfo<RCGRemoveAfter>& c);

    float removeAfter = 1; // seconds left

    void Update() override;
};

} // namespace wb
