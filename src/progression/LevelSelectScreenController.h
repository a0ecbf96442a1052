#pragma once

#include "screens/ScreenController.h"

namespace wb {

class ScrollingPlane;

// The screen of "LevelSelectScene": a scrolling list of level buttons ("LevelScrollingPlane") between
// a top bar ("LevelScrollingPlaneTopBar", with the "BackButton") and a bottom bar
// ("LevelScrollingPlaneBottomBar"). Each level shows its best score and whether it is open, from the
// progress store. Back (the button or the back key) returns to "TitleScene" directly.
//
// Its start replaces the screen start: no music change, consent question or interstitial here, and
// the banner is hidden so it does not cover the list.
class LevelSelectScreenController : public ScreenController {
    WB_COMPONENT(LevelSelectScreenController, ScreenController)
public:
    static void Describe(ClassInfo<LevelSelectScreenController>& c);

    static constexpr float ASPECT_WIDTH = 10, ASPECT_HEIGHT = 14; // a portrait screen
    static constexpr const char* TITLE_SCENE = "TitleScene";

    Ref<GameObject> cantPlayLevelDialog; // the dialog for locked levels

    // Pins the bars to the screen's top and bottom, hangs the list under the top bar and centres the
    // can't-play dialog; again whenever the screen size changes.
    void AdjustPositions() override;
    void HandleButtonClick(GenericButton* button) override;

    void Start() override;
    void Update() override;

private:
    void ShowLevelProgress();

    Ref<ScrollingPlane> list_;
};

} // namespace wb
