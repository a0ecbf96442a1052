#pragma once

#include "engine/Component.h"

namespace wb {

// The Amazon ad network, switched off: nothing is ever loaded and every request is ignored. The screen
// base hides its banner with the coordinator's each time it hides the banner.
class AmazonAdController : public Component {
    WB_COMPONENT(AmazonAdController, Component)
public:
    static bool IsFullscreenLoaded() { return false; }
    static void LoadFullscreen() {}
    static void ShowFullscreen() {}
    static void ShowBannerAd() {}
    static void ShowTopBannerAd() {}
    static void HideBannerAd() {}
};

} // namespace wb
