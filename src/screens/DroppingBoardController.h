#pragma once

#include "screens/ScreenController.h"

namespace wb {

// The family of the help, info and pause boards: a board that swings up into the middle of the screen
// when shown and, when hidden, is switched off at once and parked dropOnHide units below where it was,
// so the next showing rises from there. Its moves ignore the pause.
//
// A board of a screen rather than a screen: it neither changes the music nor asks for ads.
class DroppingBoardController : public ScreenController {
    WB_COMPONENT(DroppingBoardController, ScreenController)
public:
    static void Describe(ClassInfo<DroppingBoardController>& c);

    static constexpr float SHOW_SECONDS = 0.5f;
    static constexpr float HIDE_SECONDS = 3.5f;

    float dropOnHide = 220;                 // world units below its place that hiding parks it
    Ref<ScreenController> screenController; // the scene's screen, on "ScreenController" when not set

    void Show() override;
    void Hide() override;
    // At once, in the middle.
    void ShowWithoutTween();

    // Its own steps only: no camera fit, music or ads.
    void Awake() override;
    void Start() override;

protected:
    // The click sound, and back to the title's main menu when the scene's screen is the title.
    void GoHome();
};

} // namespace wb
