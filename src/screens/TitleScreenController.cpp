/*
 * Runs the title scene: button names become board switches, scene loads and game service calls.
 * Level select, help and the way back start the fader and finish later in a method invoked by
 * name, while info and options switch at once. Awake finds the boards by object name and Start
 * subscribes to the sign-in events and sets up music, dialogs and ads. OnDisable takes back the
 * subscriptions and the banner's cover. Update gives the back key to whatever is open, and asks
 * about leaving when nothing is.
 */
#include "screens/TitleScreenController.h"

#include "ads/AdMobController.h"
#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "board/GameEventManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RunStatic.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/audio/AudioClip.h"
#include "platform/GameSettings.h"
#include "platform/UrlOpener.h"
#include "progression/LevelManager.h"
#include "screens/GenericButton.h"
#include "screens/GenericDialogController.h"
#include "screens/HelpBoardController.h"
#include "screens/InfoBoardController.h"
#include "screens/LoadingScreenController.h"
#include "screens/OptionsBoardController.h"
#include "screens/SpriteFaderScript.h"
#include "screens/TitleBoardController.h"
#include "screens/UIEvents.h"
#include "screens/YesNoDialogController.h"
#include "services/GameServicesManager.h"
#include "util/Util.h"

namespace wb {

// Static, so the counts outlast this screen object and go on when the title is loaded again.
RunStatic<int> TitleScreenController::numberOfTimesThisScreenHasBeenVisited(0);
RunStatic<int> TitleScreenController::numOfTimesLevelSelectBoardIsVisited(0);
RunStatic<bool> TitleScreenController::isMoreAppDialogOpen(false);

namespace {

// A field set in the scene wins over the lookup. When the object or its component is not found the
// field stays empty, which is why the boards are tested before each use.
template <class T> void FindOn(Ref<T>& field, const char* objectName) {
    if (field)
        return;
    if (GameObject* o = GameObject::Find(objectName))
        field = o->GetComponent<T>();
}

void FindObject(Ref<GameObject>& field, const char* objectName) {
    if (!field)
        field = GameObject::Find(objectName);
}

void ShowTitlePart(const Ref<GameObject>& o, bool active) {
    if (GameObject* object = o.get())
        object->SetActive(active);
}

} // namespace

void TitleScreenController::Describe(ClassInfo<TitleScreenController>& c) {
    WB_FIELD(c, yesNoDialogController);
    WB_FIELD(c, logoutGameServiceButton);
    WB_FIELD(c, cantLoginToGameServiceslDialog);
    WB_FIELD(c, optionsDialogController);
    WB_FIELD(c, infoBoardController);
    WB_FIELD(c, helpBoardController);
    WB_FIELD(c, titleBoardController);
    WB_FIELD(c, levelSelectBoardController);
    WB_FIELD(c, spriteFaderScript);
    WB_STATE(c, gameServicesManager);
    WB_STATE(c, shouldShowLeaderboardAfterGameServiceSignIn);
    WB_STATE(c, numberOfTimesOptionsIconClicked);
    WB_STATE(c, numberOfTimesTitleIsClicked);
    WB_OPERATION(c, ShowLevelSelectBoard);
    WB_OPERATION(c, ShowHelpBoard);
    WB_OPERATION(c, ShowInfoBoard);
    WB_OPERATION(c, ShowOptionsBoard);
    WB_OPERATION(c, GotoMainMenu);
    WB_OPERATION(c, Quit);
    WB_OPERATION(c, OnLeaderboardButtonClicked);
    WB_OPERATION(c, OnGameServicesSignInSucceededd);
    WB_OPERATION(c, OnGameServicesSignInFailed);
    WB_OPERATION(c, CleanupGameServices);
    WB_OPERATION(c, PromptToLoadGame);
    WB_OPERATION(c, YesNoDialogClosed);
    WB_OPERATION(c, OnMoreAppsOpened);
    WB_OPERATION(c, OnMoreAppsDismissed);
    WB_OPERATION(c, OnMoreAppsCached);
    WB_OPERATION(c, TurnOffMoreAppDialogOpenFlag);
    // These names are also passed to Invoke as strings, as is TurnOffMoreAppDialogOpenFlag. A
    // rename has to change the string too, as the compiler does not compare them.
    WB_OPERATION(c, ShowLevelSelectBoardAfterFade);
    WB_OPERATION(c, ShowHelpBoardAfterFade);
    WB_OPERATION(c, HideBoardsAfterFade);
}

// --- Lifecycle ----------------------------------------------------------------------------------------

void TitleScreenController::Awake() {
    // Not the screen's creation step: the title board fits the camera itself.
    SectionController::Awake();
    Debug::Log("TitleScreenController::Awake");
    FindOn(spriteFaderScript, "Fader");
    // Clears whatever colour the sprite has in the scene, so the title does not start out covered.
    if (SpriteFaderScript* fader = spriteFaderScript.get())
        fader->FadeOut();
    FindObject(cantLoginToGameServiceslDialog, "CantLoginToGameServiceslDialog");
    FindObject(logoutGameServiceButton, "LogoutGameServiceButton");
    // Both start hidden: the dialog waits for a failed sign-in, the logout button for enough taps
    // on the title and the options.
    ShowTitlePart(cantLoginToGameServiceslDialog, false);
    ShowTitlePart(logoutGameServiceButton, false);
    FindOn(infoBoardController, "InfoBoard");
    FindOn(helpBoardController, "HelpBoard");
    FindOn(titleBoardController, "TitleBoard");
    FindOn(levelSelectBoardController, "LevelSelectBoard");
    FindOn(optionsDialogController, "OptionsBoard");
    FindOn(yesNoDialogController, "YesNoDialog");
}

void TitleScreenController::Start() {
    SectionController::Start();
    SubscribeToGameServices();
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        sound->StopAllSounds();
    if (MusicManager* music = MusicManager::GetInstance()) {
        // The splash plays the same track: it goes on rather than starting over.
        if (musicAudioClip && music->GetPlayingAudioClip() != musicAudioClip)
            music->SwapMusic(musicAudioClip);
    }
    if (YesNoDialogController* dialog = yesNoDialogController.get())
        dialog->SlideToHide();
    // These are static and may still describe a dialog of the scene just left. A stale true would
    // make Update ignore the back key on the boards.
    GenericDialogController::isDialogVisible = false;
    GenericDialogController::currentlyVisibleDialog = Ref<GenericDialogController>();
    ShowBannerAd(true);
    numberOfTimesThisScreenHasBeenVisited = numberOfTimesThisScreenHasBeenVisited + 1;
    Debug::Log("numberOfTimesThisScreenHasBeenVisited=", numberOfTimesThisScreenHasBeenVisited.get());
    // The count already includes this visit, so the first two pass without an interstitial and the
    // third is the first to ask for one.
    if (numberOfTimesThisScreenHasBeenVisited > 2)
        ShowInterstitial();
    SetupAds();
    if (TitleBoardController* board = titleBoardController.get())
        board->ActivateButtonController();
}

void TitleScreenController::OnDisable() {
    UnsubscribeFromGameServices();
    // Leaving with the dialog still up must hand the banner back, since the covering was asked of
    // the ad controller and not of an object that goes with this screen.
    if (cantLoginCoversBanner_) {
        cantLoginCoversBanner_ = false;
        AdMobController::UncoverBanner();
    }
}

void TitleScreenController::Update() {
    SectionController::Update();
    // An open dialog answers the back key itself.
    const bool back = Input::GetKeyDown(KeyCode::Escape) || Input::GetPadButtonDown(1);
    GameObject* cantLogin = cantLoginToGameServiceslDialog.get();
    // Tested first and on its own branch, so one press closes this dialog and does nothing to a
    // board behind it.
    if (back && cantLogin != nullptr && cantLogin->activeSelf()) {
        ShowCantLoginDialog(false);
    } else if (back && UIEvents::VisibleDialogCount() == 0 && !GenericDialogController::isDialogVisible) {
        OptionsBoardController* options = optionsDialogController.get();
        HelpBoardController* help = helpBoardController.get();
        InfoBoardController* info = infoBoardController.get();
        // HideBoardsAfterFade does not touch the options board, so it is hidden here, at once.
        if (options != nullptr && options->IsVisible()) {
            GotoMainMenu();
            options->Hide();
        } else if (LevelSelectBoardOpen()) {
            GotoMainMenu();
        } else if (help != nullptr && help->IsVisible() && help->gameObject()->activeSelf()) {
            GotoMainMenu();
        } else if (info != nullptr && info->IsVisible() && info->gameObject()->activeSelf()) {
            GotoMainMenu();
        } else if (UIEvents* hub = UIEvents::instance.get().get()) {
            // No board is open, so back means leaving the game, and the player is asked first.
            hub->ShowExitConfirmDialog();
        }
    }
    if (Input::GetKeyDown(KeyCode::F1)) {
        GameEventManager::TriggerGamePause();
        // A second F1 finds the clock already at 0 and keeps the speed remembered by the first.
        // Storing the 0 would leave F2 nothing to go back to.
        if (Time::timeScale() != 0)
            mOriginalTimeScale = Time::timeScale();
        Time::SetTimeScale(0);
    } else if (Input::GetKeyDown(KeyCode::F2)) {
        GameEventManager::TriggerGameUnpause();
        // Only a speed F1 remembered: the title's start records none, and a clock set to 0 here would
        // stop every delayed board switch.
        if (mOriginalTimeScale > 0)
            Time::SetTimeScale(mOriginalTimeScale);
    }
}

// --- Buttons ------------------------------------------------------------------------------------------

void TitleScreenController::HandleButtonClick(GenericButton* button) {
    if (button == nullptr)
        return;
    const std::string& name = button->name();
    Debug::Log("TitleScreenCOntroller::HandleButtonClick button.name=", name);
    // Buttons under an open dialog stay dead, whichever they are.
    if (UIEvents::VisibleDialogCount() > 0)
        return;
    GameServicesManager* services = gameServicesManager.get();
    if (name == "TitlePlane") {
        ++numberOfTimesTitleIsClicked;
        // Both counts have to pass the limit, and they are compared on a title tap only: after the
        // last options tap needed, one more tap on the title brings the button up.
        if (numberOfTimesTitleIsClicked > HIDDEN_BUTTON_TAPS &&
            numberOfTimesOptionsIconClicked > HIDDEN_BUTTON_TAPS)
            ShowTitlePart(logoutGameServiceButton, true);
    }
    // The three play buttons work alike: let go of the game services first, then load the scene
    // through the loading screen.
    if (name == "ArcadeButton") {
        CleanupGameServices();
        LoadThroughRelay("ArcadeGameScene");
    }
    if (name == "ChallengesButton") {
        CleanupGameServices();
        LoadThroughRelay("WorldSelectScene");
    }
    if (name == "PuzzlesButton") {
        CleanupGameServices();
        LoadThroughRelay("GameScene");
    }
    if (name == "LevelSelectButton")
        ShowLevelSelectBoard();
    if (name == "OptionsButton" || name == "OptionsIcon") {
        ++numberOfTimesOptionsIconClicked;
        ShowOptionsBoard();
    }
    // Either close button leads to the same place, without a fade: ShowTitleBoard hides both the
    // options and the help board.
    if (name == "CloseOptionsDialogButton" || name == "CloseHelpDialogButton")
        ShowTitleBoard();
    if (name == "TwitterIcon")
        UrlOpener::OpenURL(GameSettings::Get().twitterUrl);
    if (name == "FacebookIcon")
        UrlOpener::OpenURL(GameSettings::Get().facebookUrl);
    if (name == "HelpButton" || name == "HelpIcon")
        ShowHelpBoard();
    if (name == "QuitButton" || name == "QuitIcon") {
        Debug::Log("QUitButton clicked");
        // Asks through the dialog hub instead of quitting directly; without a hub the tap is only
        // logged.
        if (UIEvents* hub = UIEvents::instance.get().get())
            hub->ShowExitConfirmDialog();
    }
    if (name == "LogoutGameServiceButton" && services != nullptr)
        services->OnLogoutButtonClicked();
    if (name == "LoginGameServiceButton" && services != nullptr)
        services->OnLoginButtonClicked();
    if (name == "LeaderboardButton")
        OnLeaderboardButtonClicked();
    if (name == "AchievementButton" && services != nullptr)
        services->OnAchievementButtonClicked();
    if (name == "AdChoicesButton")
        OnGDPRButtonClicked();
    // Goes through the same method that opened the dialog, so the banner is uncovered along with
    // it.
    if (name == "CloseCantLoginButton")
        ShowCantLoginDialog(false);
    // "ShareIcon", "MoreGamesButton" and "SignupButton" are known and change nothing.
}

void TitleScreenController::LoadThroughRelay(const std::string& scene) {
    // The target is left in a static because this object goes away with its scene. It has to be
    // set before the load, which names the loading scene and not the target.
    LoadingScreenController::nextSceneName = scene;
    SceneManager::LoadScene(LoadingScreenController::SCENE);
}

// --- Board switching ------------------------------------------------------------------------------------

void TitleScreenController::StartFade() {
    // Without a fader the boards still switch after their delay, just uncovered.
    if (SpriteFaderScript* fader = spriteFaderScript.get())
        fader->FadeInThenOut();
}

bool TitleScreenController::LevelSelectBoardOpen() const {
    const ScreenController* board = levelSelectBoardController.get();
    return board != nullptr && board->gameObject()->activeSelf();
}

void TitleScreenController::ShowLevelSelectBoard() {
    // The title goes before the fade has covered anything, so its buttons cannot be tapped again
    // during the wait.
    if (TitleBoardController* title = titleBoardController.get())
        title->Hide();
    StartFade();
    numOfTimesLevelSelectBoardIsVisited = numOfTimesLevelSelectBoardIsVisited + 1;
    // Starting over at 0 makes the interstitial periodic: with a limit of 3 it would come on
    // visits 3, 6 and 9. The count covers visits to the board, not levels played.
    if (numOfTimesLevelSelectBoardIsVisited >= LEVEL_SELECT_VISITS_PER_INTERSTITIAL) {
        numOfTimesLevelSelectBoardIsVisited = 0;
        ShowInterstitial();
    }
    // The board appears only after the delay, while the fader's colour is up. Invoke finds the
    // method by this string.
    Invoke("ShowLevelSelectBoardAfterFade", LEVEL_SELECT_DELAY);
}

void TitleScreenController::ShowLevelSelectBoardAfterFade() {
    if (ScreenController* board = levelSelectBoardController.get())
        board->Show();
}

void TitleScreenController::ShowHelpBoard() {
    if (TitleBoardController* title = titleBoardController.get())
        title->Hide();
    StartFade();
    Invoke("ShowHelpBoardAfterFade", BOARD_SWITCH_DELAY);
    // Hidden without waiting for the fade, so that help does not open over the options board.
    if (OptionsBoardController* options = optionsDialogController.get())
        options->Hide();
}

void TitleScreenController::ShowHelpBoardAfterFade() {
    if (HelpBoardController* help = helpBoardController.get())
        help->Show();
}

// Unlike help, this needs no fade and no delay: both boards change in the same call.
void TitleScreenController::ShowInfoBoard() {
    if (TitleBoardController* title = titleBoardController.get())
        title->Hide();
    if (InfoBoardController* info = infoBoardController.get())
        info->Show();
}

void TitleScreenController::ShowOptionsBoard() {
    if (TitleBoardController* title = titleBoardController.get())
        title->Hide();
    if (OptionsBoardController* options = optionsDialogController.get())
        options->Show();
}

// The direct way back, used by the close buttons. The info and level select boards are not touched
// here; they are left through GotoMainMenu.
void TitleScreenController::ShowTitleBoard() {
    if (TitleBoardController* title = titleBoardController.get()) {
        title->Show();
        // Comes after Show, so the buttons are activated on a board that is already switched on.
        title->ActivateButtonController();
    }
    if (OptionsBoardController* options = optionsDialogController.get())
        options->Hide();
    if (HelpBoardController* help = helpBoardController.get())
        help->Hide();
}

void TitleScreenController::GotoMainMenu() {
    // The back key may reach both the screen and the open board: one way back is enough.
    if (IsInvoking("HideBoardsAfterFade"))
        return;
    // The fade and the delayed switch start together, and the pending Invoke is what the test
    // above recognises as a return already under way.
    StartFade();
    Invoke("HideBoardsAfterFade", BOARD_SWITCH_DELAY);
}

void TitleScreenController::HideBoardsAfterFade() {
    TitleBoardController* title = titleBoardController.get();
    auto backToTitle = [title](ScreenController* board) {
        if (board != nullptr)
            board->Hide();
        if (title != nullptr)
            title->Show();
    };
    // Hides each of these boards without asking which is open. The options board is not among
    // them, so a caller that leaves it hides it itself, as Update does.
    backToTitle(infoBoardController.get());
    backToTitle(helpBoardController.get());
    backToTitle(levelSelectBoardController.get());
    // Whatever was hidden, the switch ends with the title on screen and its buttons active.
    if (title != nullptr) {
        title->Show();
        title->ActivateButtonController();
    }
}

void TitleScreenController::Quit() {
    Util::CustomApplicationQuit();
}

// --- Game services --------------------------------------------------------------------------------------

void TitleScreenController::SubscribeToGameServices() {
    // Kept in a field so that the later calls, and the unsubscribing, reach the same manager. It
    // may be null, and then the screen works without game services.
    gameServicesManager = GameServicesManager::GetInstance();
    GameServicesManager* services = gameServicesManager.get();
    Debug::Log("TitleScreenController::Start gameServicesManager=",
               services != nullptr ? services->gameObject()->name() : std::string("null"));
    if (services == nullptr)
        return;
    const Ref<TitleScreenController> self(this);
    // Subscribing again replaces this screen's earlier listener: each outcome arrives once.
    services->OnSignInFailedEvent.Unsubscribe(*this);
    // The listener holds a Ref and tests it before the call, so an event that comes after this
    // screen is gone changes nothing.
    services->OnSignInFailedEvent.Subscribe(*this, [self] {
        if (TitleScreenController* title = self.get())
            title->OnGameServicesSignInFailed();
    });
    services->OnSignInSucceededEvent.Unsubscribe(*this);
    services->OnSignInSucceededEvent.Subscribe(*this, [self] {
        if (TitleScreenController* title = self.get())
            title->OnGameServicesSignInSucceededd();
    });
}

void TitleScreenController::UnsubscribeFromGameServices() {
    // Safe to repeat is not assumed elsewhere, but CleanupGameServices may already have removed
    // the failure listener by the time this runs.
    if (GameServicesManager* services = gameServicesManager.get()) {
        services->OnSignInFailedEvent.Unsubscribe(*this);
        services->OnSignInSucceededEvent.Unsubscribe(*this);
    }
}

void TitleScreenController::OnLeaderboardButtonClicked() {
    GameServicesManager* services = gameServicesManager.get();
    if (services == nullptr)
        return;
    if (services->isSignedInToGameService) {
        services->OnLeaderboardButtonClicked();
    } else {
        // Remembers what the sign-in is for. The success event then opens the leaderboard, and a
        // failure forgets the request.
        shouldShowLeaderboardAfterGameServiceSignIn = true;
        services->OnLoginButtonClicked();
    }
}

void TitleScreenController::OnGameServicesSignInSucceededd() {
    GameServicesManager* services = gameServicesManager.get();
    // The flag alone is not enough: the manager must also report being signed in, or the
    // leaderboard stays closed.
    if (shouldShowLeaderboardAfterGameServiceSignIn && services != nullptr &&
        services->isSignedInToGameService)
        services->OnLeaderboardButtonClicked();
    // Cleared whether or not the leaderboard opened, so one tap opens it at most once.
    shouldShowLeaderboardAfterGameServiceSignIn = false;
}

void TitleScreenController::OnGameServicesSignInFailed() {
    // The leaderboard this sign-in was for is forgotten: a later sign-in must not open it unasked.
    shouldShowLeaderboardAfterGameServiceSignIn = false;
    GameObject* dialog = cantLoginToGameServiceslDialog.get();
    if (dialog == nullptr)
        return;
    ShowCantLoginDialog(true);
    // A second failure may come while the first punch still runs; stopping it keeps two punches
    // from scaling the dialog at once.
    Tween::Stop(dialog);
    Tween::PunchScale(dialog, {.amount = CANT_LOGIN_PUNCH, .time = CANT_LOGIN_PUNCH_SECONDS});
}

void TitleScreenController::ShowCantLoginDialog(bool shouldShow) {
    ShowTitlePart(cantLoginToGameServiceslDialog, shouldShow);
    // The banner's canvas draws over the card and its backdrop, and would take taps through them.
    const bool covers = shouldShow && cantLoginToGameServiceslDialog;
    // Only a change gets through, so each cover is matched by one uncover: two failures in a row
    // cover the banner once, and closing an already closed dialog uncovers nothing.
    if (covers == cantLoginCoversBanner_)
        return;
    cantLoginCoversBanner_ = covers;
    if (covers)
        AdMobController::CoverBanner();
    else
        AdMobController::UncoverBanner();
}

void TitleScreenController::CleanupGameServices() {
    if (GameServicesManager* services = gameServicesManager.get()) {
        services->ReleaseButtons();
        // With this listener gone, a sign-in that fails during the scene change no longer raises
        // the dialog. The success listener stays until OnDisable.
        services->OnSignInFailedEvent.Unsubscribe(*this);
    }
}

// --- The saved-puzzle prompt --------------------------------------------------------------------------

void TitleScreenController::PromptToLoadGame() {
    // Only asks the question; the answer is read from the dialog in YesNoDialogClosed.
    if (YesNoDialogController* dialog = yesNoDialogController.get()) {
        dialog->SetText(SAVED_PUZZLE_QUESTION);
        dialog->Show(true, true);
    }
}

void TitleScreenController::YesNoDialogClosed() {
    const YesNoDialogController* dialog = yesNoDialogController.get();
    // A missing dialog counts as a no and leads to the level select scene.
    const bool yes = dialog != nullptr && dialog->isYes;
    LoadThroughRelay(yes ? LevelManager::GetGameSceneName(1) : "LevelSelectScene");
}

// --- More-apps pop-ups ----------------------------------------------------------------------------------

// NOLINTNEXTLINE(performance-unnecessary-value-param): a described operation takes its argument by value
void TitleScreenController::OnMoreAppsOpened(std::string /*location*/) {
    Debug::Log("OnMoreAppsOpened");
    // From here on TitleBoardController ignores taps on its buttons.
    isMoreAppDialogOpen = true;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a described operation takes its argument by value
void TitleScreenController::OnMoreAppsDismissed(std::string /*location*/) {
    Debug::Log("OnMoreAppsDismissed");
    // The flag outlives the pop-up by this delay, so the title's board goes on ignoring taps for a
    // moment after the dismissal.
    Invoke("TurnOffMoreAppDialogOpenFlag", MORE_APPS_FLAG_DELAY);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a described operation takes its argument by value
void TitleScreenController::OnMoreAppsCached(std::string /*location*/) {
    Debug::Log("OnMoreAppsCached");
}

void TitleScreenController::TurnOffMoreAppDialogOpenFlag() {
    isMoreAppDialogOpen = false;
}

} // namespace wb
