/*
 * Keeps the AdBuddiz component type usable while disabled: it reports no loaded ad, ignores show
 * requests and logs at start.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Log.h"

namespace wb {

// The AdBuddiz network, switched off.
class AdBuddizController : public Component {
    WB_COMPONENT(AdBuddizController, Component)
public:
    static void ShowFullscreen() {}
    static bool IsFullscreenLoaded() { return false; }

    void Start() override { Debug::Log("AdBuddizController Not enabled"); }
};

} // namespace wb
