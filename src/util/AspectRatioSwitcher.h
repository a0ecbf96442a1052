#pragma once

#include "engine/Component.h"

namespace wb {

// Shows the portrait or the landscape variant of a screen, the children "Portrait" and "Landscape",
// by the screen's current shape (a square screen shows neither), and keeps the camera at the game's
// 14 : 10 viewport as the screen changes.
class AspectRatioSwitcher : public Component {
    WB_COMPONENT(AspectRatioSwitcher, Component)
public:
    static void Describe(ClassInfo<AspectRatioSwitcher>& c);

    // Screen pixels at the last switch.
    float lastScreenWidth = 0, lastScreenHeight = 0;
    Ref<GameObject> landscapeVersion, portraitVersion; // the children, found when created

    void AdjustPositions();

    void Awake() override;
    void Update() override;

private:
    bool hasAdjusted_ = false;
};

} // namespace wb
