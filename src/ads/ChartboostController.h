#pragma once

#include "engine/Component.h"

namespace wb {

// The Chartboost network, switched off: nothing is ever loaded and every request is ignored.
class ChartboostController : public Component {
    WB_COMPONENT(ChartboostController, Component)
public:
    static bool IsFullscreenLoaded() { return false; }
    static void LoadFullscreen() {}
    static void ShowFullscreen() {}
    static void ShowBannerAd() {}
    static void ShowTopBannerAd() {}
    static void HideBannerAd() {}
    static void ShowMoreApps() {}
    static bool IsMoreAppsLoaded() { return false; }
    static void LoadMoreApps() {}
    static void OnFullscreenLoaded() {}
    static void OnBannerClicked() {}
    static void OnBannerLoaded() {}
};

} // namespace wb
