#pragma once

#include "engine/Component.h"

namespace wb {

// The Facebook Audience Network, switched off: nothing is ever loaded and every request is ignored.
class FBAdController : public Component {
    WB_COMPONENT(FBAdController, Component)
public:
    static void LoadInterstitial() {}
    static void LoadFullscreen() {}
    static void CreateFullscreen() {}
    static bool IsFullscreenLoaded() { return false; }
    static void ShowFullscreen() {}
    static void ShowBannerAd() {}
    static void HideBannerAd() {}
};

} // namespace wb
