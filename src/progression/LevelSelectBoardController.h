#pragma once

#include "screens/ScreenController.h"

namespace wb {

class ScrollingPlane;

// The title scene's board of challenge worlds: the world list ("WorldScrollingPlane", with the
// player's total score in "Anchor1/TotalScore") between a top bar ("WorldScrollingPlaneTopBar",
// with the "HomeButton" and the "HeaderText" under it) and a bottom bar
// ("WorldScrollingPlaneBottomBar", with its "TV" and "NonTV" hints). The title screen shows and
// hides it; Home, the back key and the Menu key return to the title's main menu.
//
// Every fourth opening in one visit of the title scene asks for an interstitial regardless of the
// usual spacing. The board does not run the screen start (the title's own start covers music,
// consent and ads).
class LevelSelectBoardController : public ScreenController {
    WB_COMPONENT(LevelSelectBoardController, ScreenController)
public:
    static void Describe(ClassInfo<LevelSelectBoardController>& c);

    static constexpr int OPENINGS_PER_INTERSTITIAL = 4;
    static constexpr float HEADER_SLACK = 0.5f; // the header stays while the list is this near its top

    // --- Set in the scene, else found -------------------------------------------------------------
    Ref<ScreenController> screenController; // the title screen: the one on "ScreenController"
    Ref<GameObject> headerText;
    Ref<ScrollingPlane> worldScrollingPanel;
    // Tells why a locked world cannot be played; handed to the world buttons while the board shows.
    Ref<GameObject> cantPlayLevelDialog; // the scene's "CantPlayLevelDialog/MessageDialog"

    // --- State --------------------------------------------------------------------------------------
    int totalScore = 0;         // of every level, when the board was created
    int numberOfTimesShown = 0; // in this visit of the title scene

    // --- The title screen -------------------------------------------------------------------------
    void Show() override;
    void Hide() override;
    void ShowWithoutTween();
    void onTweenCompleteCallBack();
    // Fits the camera, pins the bars to the safe area and hangs the list under the top bar, back at
    // the stored scroll position.
    void AdjustPositions() override;

    void HandleButtonClick(GenericButton* button) override;

    // --- Engine -------------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    GameObject* Child(const char* name) const;
    void GotoMainMenu();
    void AddNavigationButtons();

    bool navigationButtonsAdded_ = false;
};

} // namespace wb
