#pragma once

#include "screens/ScreenController.h"

namespace wb {

class GameServicesManager;
class HelpBoardController;
class InfoBoardController;
class OptionsBoardController;
class SpriteFaderScript;
class TitleBoardController;
class YesNoDialogController;

// The hub of the game, the screen of "TitleScene". Its boards replace one another in the scene: the
// title board with the play buttons and corner icons, the options board, the help board, the info
// board and the level-select board; the fader covers the switches. Only one board is meant to be in
// view: switching always hides the title board first and shows it again on the way back.
//
// Its start replaces the screen start: no consent check here. The banner shows, an interstitial is
// asked for from the third start of the title in a run, and the sign-in outcomes of the game-service
// front are followed while the title is up.
//
// Its buttons, by name: "ArcadeButton", "ChallengesButton" and "PuzzlesButton" leave for the arcade,
// the world list and the word-board puzzles through the loading relay; "LevelSelectButton" opens the
// level-select board; the options, help and quit buttons and icons open their boards or the quit
// question; "LoginGameServiceButton", "LeaderboardButton", "AchievementButton" and
// "LogoutGameServiceButton" go to the game-service front; "TwitterIcon" and "FacebookIcon" open the
// studio's pages; "AdChoicesButton" asks the consent question again. Every button is ignored while the
// dialog hub counts an open dialog. The back key (or the pad's) closes the open board back to the
// title board, or asks the player to confirm leaving the game.
//
// The logout button is hidden: it shows only after more than ten taps on the title graphic and more
// than ten on the options button during the same visit.
class TitleScreenController : public ScreenController {
    WB_COMPONENT(TitleScreenController, ScreenController)
public:
    static void Describe(ClassInfo<TitleScreenController>& c);

    static constexpr float LEVEL_SELECT_DELAY = 0.35f; // after the fade begins
    static constexpr float BOARD_SWITCH_DELAY = 0.45f;
    static constexpr int LEVEL_SELECT_VISITS_PER_INTERSTITIAL = 5;
    static constexpr int HIDDEN_BUTTON_TAPS = 10; // taps above this on both reveal the logout button
    static constexpr float MORE_APPS_FLAG_DELAY = 1;
    static constexpr Vec3 CANT_LOGIN_PUNCH{0.3f, 0.3f, 0.3f};
    static constexpr float CANT_LOGIN_PUNCH_SECONDS = 6;
    static constexpr const char* SAVED_PUZZLE_QUESTION =
        "You have previously\nsaved a puzzle in progress.\n\nDo you want to\ncontinue the puzzle?";

    // --- Set in the scene (else found when created) -----------------------------------------------------
    Ref<YesNoDialogController> yesNoDialogController;    // "YesNoDialog"
    Ref<GameObject> logoutGameServiceButton;             // "LogoutGameServiceButton"
    Ref<GameObject> cantLoginToGameServiceslDialog;      // "CantLoginToGameServiceslDialog"
    Ref<OptionsBoardController> optionsDialogController; // the options board
    Ref<InfoBoardController> infoBoardController;
    Ref<HelpBoardController> helpBoardController;
    Ref<TitleBoardController> titleBoardController;
    Ref<ScreenController> levelSelectBoardController; // the board of "LevelSelectBoard"
    Ref<SpriteFaderScript> spriteFaderScript;         // the fader of "Fader"
    Ref<GameServicesManager> gameServicesManager;     // found at start; may be absent

    // --- For the whole run ----------------------------------------------------------------------------
    static RunStatic<int> numberOfTimesThisScreenHasBeenVisited; // starts of the title screen
    static RunStatic<int> numOfTimesLevelSelectBoardIsVisited;   // since the last interstitial it asked for
    static RunStatic<bool> isMoreAppDialogOpen;                  // an ad network's more-apps pop-up is up

    // --- This visit -----------------------------------------------------------------------------------
    bool shouldShowLeaderboardAfterGameServiceSignIn = false;
    int numberOfTimesOptionsIconClicked = 0;
    int numberOfTimesTitleIsClicked = 0;

    // --- Board switching --------------------------------------------------------------------------------
    void ShowLevelSelectBoard();
    void ShowHelpBoard();
    void ShowInfoBoard();
    void ShowOptionsBoard();
    void ShowTitleBoard() override;
    // Back from any board to the title board, behind the fader.
    void GotoMainMenu();
    void Quit();

    // --- Game services ----------------------------------------------------------------------------------
    // Signed in: the leaderboard; signed out: a sign-in, and the leaderboard once it succeeds.
    void OnLeaderboardButtonClicked();
    void OnGameServicesSignInSucceededd();
    void OnGameServicesSignInFailed();
    // Shows or hides the could-not-sign-in card; while it shows, the ad banner is kept off the screen.
    void ShowCantLoginDialog(bool shouldShow);
    // Before leaving the title for a game: the front lets go of the title's buttons.
    void CleanupGameServices();

    // --- The saved-puzzle prompt ------------------------------------------------------------------------
    void PromptToLoadGame();
    // The yes/no dialog's answer: the first level, or the level list.
    void YesNoDialogClosed();

    // --- An ad network's more-apps pop-up ---------------------------------------------------------------
    void OnMoreAppsOpened(std::string location);
    void OnMoreAppsDismissed(std::string location);
    void OnMoreAppsCached(std::string location);
    void TurnOffMoreAppDialogOpenFlag();

    void HandleButtonClick(GenericButton* button) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool cantLoginCoversBanner_ = false;

    void SubscribeToGameServices();
    void UnsubscribeFromGameServices();
    bool LevelSelectBoardOpen() const;
    void StartFade();
    // The delayed halves of the board switches.
    void ShowLevelSelectBoardAfterFade();
    void ShowHelpBoardAfterFade();
    void HideBoardsAfterFade();
    static void LoadThroughRelay(const std::string& scene);
};

} // namespace wb
