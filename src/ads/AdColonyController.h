#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace wb {

// The AdColony network, switched off: nothing is ever loaded and every request is ignored. Its object
// survives scene loads once created.
class AdColonyController : public Component {
    WB_COMPONENT(AdColonyController, Component)
public:
    static bool IsFullscreenLoaded() { return false; }
    static void LoadFullscreen() {}
    static void OnFullscreenLoaded() {}
    static void ShowFullscreen() {}
    static void ShowBannerAd() {}
    static void ShowTopBannerAd() {}
    static void HideBannerAd() {}

    void Awake() override { DontDestroyOnLoad(gameObject()); }
};

} // namespace wb
