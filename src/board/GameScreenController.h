#pragma once

#include "engine/RunStatic.h"
#include "screens/ScreenController.h"

#include <string>

namespace wb {

class EndLevelDialogController;
class LostLevelDialogController;
class OptionsDialogController;
class TutorialDialogsController;
class YesNoDialogController;

// The screen of a scene in which a level is played. It owns the scene's dialogs (options, yes/no,
// tutorial, the end-of-level results and the lost level), drives the start-up of the game event bus
// (it waits for its own start, then starts the game and announces its initialisation), pauses and
// resumes on the bus's events, and answers the back keys: they close the tutorial, or open and close
// the options dialog (which stops the game clock while open). F1 and F2 pause and resume (debug keys).
//
// Going to the background (focus lost, or the app paused) during play pauses the game under the
// pause board; a tap anywhere ("UnpauseButton", which then covers the screen) carries on. The banner
// is put away meanwhile, so that tap cannot land on the ad instead.
//
// Objects it looks for: "UnpauseButton", "GameOverScreen", "GameOverText", "PausedText",
// "KeypadButtons" and "OptionsButton" (hidden once the level is won); each may be absent.
class GameScreenController : public ScreenController {
    WB_COMPONENT(GameScreenController, ScreenController)
public:
    static void Describe(ClassInfo<GameScreenController>& c);

    static constexpr float BOTTOM_BANNER_AFTER_SECONDS = 90;
    static constexpr float WIN_INTERSTITIAL_DELAY = 1;
    // A television shows the world from further away: its camera sees this much more height.
    static constexpr float TV_CAMERA_ENLARGEMENT = 1.2f;
    static constexpr const char* TUTORIAL_SEEN_KEY_PREFIX = "hasSeenTutorial_";

    static RunStatic<Ref<GameScreenController>> instance;
    static RunStatic<int> numberOfWins;

    // --- The scene's dialogs (found when created) ----------------------------------------------------
    Ref<YesNoDialogController> yesNoDialogController;
    Ref<OptionsDialogController> optionsDialogController;
    Ref<TutorialDialogsController> tutorialDialogController;
    Ref<LostLevelDialogController> lostLevelDialogController;
    Ref<EndLevelDialogController> endLevelDialogController;

    // --- Set in the scene ---------------------------------------------------------------------------
    Ref<SectionController> pauseBoard; // shown while the game waits after going to the background

    // --- Found at start -----------------------------------------------------------------------------
    Ref<GameObject> unpauseButton, gameOverScreen, gameOverText, pausedText;
    float lastBannerAdDIsplayTime = 0; // game time the bottom banner was asked for; 0 not yet
    float baseOrthographicSize = 0;    // the camera's size before any television enlargement
    bool isWaitingForUnpauseTap = false;
    bool pauseCoversBanner = false; // the pause board has taken the banner away while it waits
    bool pauseHoldsButtons = false; // the pause board keeps the buttons behind it from Enter

    // --- Pause --------------------------------------------------------------------------------------
    void Pause();
    void Unpause();
    // Game play is on: started, not paused, not won or lost, and no dialog open.
    bool IsPlaying() const;

    // --- Tutorials ----------------------------------------------------------------------------------
    // Shows the tutorial page of the section and marks it seen.
    void ShowTutorial(const std::string& sectionName);
    // ShowTutorial, unless the section's tutorial was seen before.
    void ShowOneTimeOnlyTutorial(const std::string& sectionName);
    static std::string TutorialSeenKey(const std::string& sectionName);

    // --- Dialog answers and buttons -----------------------------------------------------------------
    void YesNoDialogClosed();
    void HandleButtonClick(GenericButton* button) override;
    void OnExitButtonClicked();

    // --- Bus handlers -------------------------------------------------------------------------------
    void GameStart();
    void GamePause();
    void GameUnpause();
    void GameInitialize();
    void GameOverWin();
    void GameOverLost();
    void BossDefeat();
    void OnComponentStartedEvent(GameObject* object);
    void OnAllAwaitedComponentsStarted(GameObject* object);

    // --- Layout -------------------------------------------------------------------------------------
    void AdjustPositions() override;

    // --- Engine -------------------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void FindDialogs();
    void Subscribe();
    void Unsubscribe();
    void CloseOptionsDialog();
    void PauseForBackground();
    void ReleaseButtonsUnderPause();
    static void SetActive(const Ref<GameObject>& object, bool active);
    static bool BackKeyDown();
    static bool ConfirmKeyUp();
};

} // namespace wb
