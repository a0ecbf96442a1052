#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// Removes its object as soon as it is created: marks editing helpers that must not reach the game.
class DestroyOnStart : public Component {
    WB_COMPONENT(DestroyOnStart, Component)
public:
    void Awake() override;
};

} // namespace wb
