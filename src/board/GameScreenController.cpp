/*
 * Runs a level's screen from creation to leaving: it lays out the camera, finds the scene's
 * dialogs, pauses and resumes play, reacts to keys and buttons, and shows the won or lost results.
 * Awake registers the object with GameEventManager, Start reports it as started, and once the
 * awaited objects are in, the screen triggers GameStart and hears it back through its own
 * subscription. Pausing has two forms: a plain isPaused flag, and a background pause that also
 * puts up a "tap anywhere" board, holds the buttons and covers the banner. Unpause undoes both,
 * using one flag for each thing taken so that it gives back only what this screen took.
 */
#include "board/GameScreenController.h"

#include "ads/AdMobController.h"
#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "board/GameEventManager.h"
#include "board/TutorialDialogsController.h"
#include "consent/GDPRDialogController.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "progression/EndLevelDialogController.h"
#include "progression/LevelManager.h"
#include "progression/LostLevelDialogController.h"
#include "screens/GenericButton.h"
#include "screens/GenericDialogController.h"
#include "screens/LoadingScreenController.h"
#include "screens/OptionsDialogController.h"
#include "screens/UIEvents.h"
#include "screens/YesNoDialogController.h"
#include "util/Util.h"

namespace wb {

RunStatic<Ref<GameScreenController>> GameScreenController::instance;
RunStatic<int> GameScreenController::numberOfWins{0};

using GameEvent = GameEventManager::GameEvent;
using ComponentStartedEvent = GameEventManager::ComponentStartedEvent;

void GameScreenController::Describe(ClassInfo<GameScreenController>& c) {
    WB_FIELD(c, pauseBoard);
    WB_STATE(c, yesNoDialogController);
    WB_STATE(c, optionsDialogController);
    WB_STATE(c, tutorialDialogController);
    WB_STATE(c, lostLevelDialogController);
    WB_STATE(c, endLevelDialogController);
    WB_STATE(c, unpauseButton);
    WB_STATE(c, gameOverScreen);
    WB_STATE(c, gameOverText);
    WB_STATE(c, pausedText);
    WB_STATE(c, lastBannerAdDIsplayTime);
    WB_STATE(c, isWaitingForUnpauseTap);
    // The cast names the parameterless form of Pause, so the name resolves even where the class
    // has overloads of it.
    c.Operation("Pause", static_cast<void (GameScreenController::*)()>(&GameScreenController::Pause));
    WB_OPERATION(c, Unpause);
    WB_OPERATION(c, ShowTutorial);
    WB_OPERATION(c, ShowOneTimeOnlyTutorial);
    WB_OPERATION(c, YesNoDialogClosed);
    WB_OPERATION(c, OnExitButtonClicked);
    WB_OPERATION(c, GameStart);
    WB_OPERATION(c, GamePause);
    WB_OPERATION(c, GameUnpause);
    WB_OPERATION(c, GameOverWin);
    WB_OPERATION(c, GameOverLost);
}

namespace {
template <class T> T* FindDialog() {
    return FindObjectOfType<T>(true);
}

// The results dialog's closing needs no answer from the game screen.
void IgnoreResultsClosed() {}
} // namespace

// --- Creation and leaving -------------------------------------------------------------------------------

void GameScreenController::Awake() {
    // The order matters here: the object joins the awaited list before its own Start can report
    // it, and the scene's camera size is read before AdjustPositions may enlarge it.
    ScreenController::Awake();
    GameEventManager::AddStartedObjectToWaitFor(gameObject());
    GameEventManager::AllAwaitedComponentsStarted->Add(
        ComponentStartedEvent::Bind<&GameScreenController::OnAllAwaitedComponentsStarted>(this));
    // The newest screen takes over the shared reference. OnDestroy allows for that by clearing it
    // only when it still points at itself.
    instance = Ref<GameScreenController>(this);
    if (Camera* camera = Camera::main())
        baseOrthographicSize = camera->orthographicSize;
    FindDialogs();
    AdjustPositions();
}

// Runs from both Awake and Start. Only empty references are looked up, so one that is already set
// is kept, and a dialog not found in Awake gets a second chance in Start.
void GameScreenController::FindDialogs() {
    if (!tutorialDialogController)
        tutorialDialogController = FindDialog<TutorialDialogsController>();
    if (!lostLevelDialogController)
        lostLevelDialogController = FindDialog<LostLevelDialogController>();
    if (!endLevelDialogController)
        endLevelDialogController = FindDialog<EndLevelDialogController>();
    if (!optionsDialogController)
        optionsDialogController = FindDialog<OptionsDialogController>();
    if (!yesNoDialogController)
        yesNoDialogController = FindDialog<YesNoDialogController>();
}

// Taken out first, so that being enabled again, or a second screen in the same visit, never hears an
// event twice.
void GameScreenController::Subscribe() {
    Unsubscribe();
    GameEventManager::BossDefeat->Add(GameEvent::Bind<&GameScreenController::BossDefeat>(this));
    GameEventManager::GameStart->Add(GameEvent::Bind<&GameScreenController::GameStart>(this));
    GameEventManager::GameOverLost->Add(GameEvent::Bind<&GameScreenController::GameOverLost>(this));
    GameEventManager::GameOverWin->Add(GameEvent::Bind<&GameScreenController::GameOverWin>(this));
    GameEventManager::GameInitialize->Add(GameEvent::Bind<&GameScreenController::GameInitialize>(this));
    GameEventManager::GamePause->Add(GameEvent::Bind<&GameScreenController::GamePause>(this));
    GameEventManager::GameUnpause->Add(GameEvent::Bind<&GameScreenController::GameUnpause>(this));
    GameEventManager::ComponentStarted->Add(
        ComponentStartedEvent::Bind<&GameScreenController::OnComponentStartedEvent>(this));
}

// Each Remove builds a new delegate from the same method and object, so it relies on such
// delegates comparing equal to the ones added. Keep this list in step with Subscribe, or a handler
// left out here is added twice on the next enable. The AllAwaitedComponentsStarted handler from
// Awake is not in the list, so disabling the screen does not detach it.
void GameScreenController::Unsubscribe() {
    GameEventManager::BossDefeat->Remove(GameEvent::Bind<&GameScreenController::BossDefeat>(this));
    GameEventManager::GameStart->Remove(GameEvent::Bind<&GameScreenController::GameStart>(this));
    GameEventManager::GameOverLost->Remove(GameEvent::Bind<&GameScreenController::GameOverLost>(this));
    GameEventManager::GameOverWin->Remove(GameEvent::Bind<&GameScreenController::GameOverWin>(this));
    GameEventManager::GameInitialize->Remove(GameEvent::Bind<&GameScreenController::GameInitialize>(this));
    GameEventManager::GamePause->Remove(GameEvent::Bind<&GameScreenController::GamePause>(this));
    GameEventManager::GameUnpause->Remove(GameEvent::Bind<&GameScreenController::GameUnpause>(this));
    GameEventManager::ComponentStarted->Remove(
        ComponentStartedEvent::Bind<&GameScreenController::OnComponentStartedEvent>(this));
}

void GameScreenController::OnEnable() {
    Subscribe();
}

void GameScreenController::OnDisable() {
    Unsubscribe();
}

void GameScreenController::OnDestroy() {
    // A scene left while the pause board waits gives the banner and the buttons back to the next scene.
    if (pauseCoversBanner) {
        pauseCoversBanner = false;
        AdMobController::UncoverBanner();
    }
    // Without this, a scene left during a background pause would leave the shared isDialogVisible
    // flag set with no dialog on show.
    ReleaseButtonsUnderPause();
    GameEventManager::RemoveAllDelegates();
    // A following screen may have stored itself here in its Awake before this one is destroyed;
    // its reference must survive.
    if (instance.get().get() == this)
        instance = Ref<GameScreenController>();
}

// --- Layout ---------------------------------------------------------------------------------------------

void GameScreenController::AdjustPositions() {
    Camera* camera = Camera::main();
    Util::FitAspectRatio(TARGET_ASPECT_WIDTH, TARGET_ASPECT_HEIGHT, camera);
    // Set from the scene's own size each time, so a change of screen size never enlarges it again.
    if (camera != nullptr && Util::isTV())
        camera->orthographicSize = baseOrthographicSize + TV_CAMERA_ENLARGEMENT;
    // Layout also silences the music, so a new call to AdjustPositions in the middle of a level
    // would stop whatever is playing.
    if (MusicManager* music = MusicManager::GetInstance())
        music->StopMusic();
    SectionController::AdjustPositions();
}

// --- Start ----------------------------------------------------------------------------------------------

void GameScreenController::Start() {
    Time::SetTargetFrameRate(LevelManager::targetFrameRate);
    FindDialogs();
    if (YesNoDialogController* question = yesNoDialogController.get())
        question->SlideToHide();
    AdjustPositions();
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        sound->StopAllSounds();
    Debug::Log("Input.touchCount=", Input::touchCount());
    Debug::Log("levelNo=", LevelManager::levelNo.get());
    CloseOptionsDialog();

    gameOverScreen = Util::FindInLoadedScenes("GameOverScreen");
    gameOverText = Util::FindInLoadedScenes("GameOverText");
    pausedText = Util::FindInLoadedScenes("PausedText");
    unpauseButton = Util::FindInLoadedScenes("UnpauseButton");
    if (GameObject* unpause = unpauseButton.get()) {
        // Makes a tap on this button arrive in HandleButtonClick, which recognises it by the
        // object name "UnpauseButton".
        if (auto* button = unpause->GetComponent<GenericButton>())
            button->mButtonHandler = Ref<IButtonHandler>(this);
        // Wherever the player taps, the game carries on.
        if (auto* box = unpause->GetComponent<BoxCollider2D>(); box != nullptr && Camera::main() != nullptr) {
            Camera* camera = Camera::main();
            // The orthographic size is half the visible height. With size 5 and aspect 1.5, height
            // is 10 and the box becomes 60 by 40, four times the 15 by 10 view in each direction.
            const float height = camera->orthographicSize * 2;
            box->size = Vec2(height * camera->aspect() * 4, height * 4);
        }
        // Hidden until PauseForBackground shows it; left active, the oversized box would lie over
        // the screen during play.
        unpause->SetActive(false);
    }

    // Answers the wait registered in Awake. It comes after the lookups above because it may lead
    // straight into GameStart, whose Unpause hides the button and the paused text through those
    // references.
    GameEventManager::TriggerComponentStartedEvent(gameObject());
    SetEnabled(true);

    if (MusicManager* music = MusicManager::GetInstance())
        music->StopMusic();
    // Asks only whether a choice has been made, not which one. Until then, Start neither sets up
    // ads nor shows a banner.
    if (GDPRDialogController::CheckIfPlayerHasMadeChoice()) {
        SetupAds();
        ShowBannerAd(true);
    }
    GameEventManager::TriggerGameInitialize();
    SectionController::Start();
}

// --- Every frame ----------------------------------------------------------------------------------------

bool GameScreenController::BackKeyDown() {
    // Back acts on the press, while ConfirmKeyUp acts on the release; Update depends on that
    // difference.
    return Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Menu) ||
           Input::GetPadButtonDown(1) || Input::GetKeyDown(KeyCode::Home);
}

bool GameScreenController::ConfirmKeyUp() {
    return Input::GetKeyUp(KeyCode::Return) || Input::GetKeyUp(KeyCode::KeypadEnter) ||
           Input::GetPadButtonUp(0);
}

void GameScreenController::Update() {
    SectionController::Update();

    // Zero means this banner has not been asked for yet. Storing the current time closes the
    // condition, so the request is made once and not on each later frame.
    if (lastBannerAdDIsplayTime == 0 && Time::time() > BOTTOM_BANNER_AFTER_SECONDS) {
        lastBannerAdDIsplayTime = Time::time();
        ShowBannerAd(false);
    }

    // These keys go through the event bus instead of calling Pause and Unpause directly, so other
    // listeners hear them too.
    if (Input::GetKeyDown(KeyCode::F1)) {
        GameEventManager::TriggerGamePause();
    } else if (Input::GetKeyDown(KeyCode::F2)) {
        GameEventManager::TriggerGameUnpause();
    }

    // The pause board says "tap anywhere": Enter and the pad's confirm button are a keyboard's and a
    // remote's tap. On the key's release, so the press is not taken by the letters as well.
    if (isWaitingForUnpauseTap && ConfirmKeyUp()) {
        Unpause();
        return;
    }

    // From here on, a back press goes to the first taker in a fixed order: tutorial, pause board,
    // results dialogs, options. Each taker returns, so a single press never closes one thing and
    // opens another.
    if (!BackKeyDown())
        return;
    TutorialDialogsController* tutorial = tutorialDialogController.get();
    // The tutorial may have closed itself on this same press. Without the ClosedByKeyThisFrame
    // test, the press would fall through and open the options dialog.
    if (tutorial != nullptr && (tutorial->IsVisible() || tutorial->ClosedByKeyThisFrame())) {
        // A tutorial that opened in this frame stays up, so the press that brought it up cannot
        // also dismiss it.
        if (tutorial->IsVisible() && !tutorial->ShownThisFrame())
            tutorial->Hide();
        return;
    }
    if (isWaitingForUnpauseTap) {
        Unpause();
        return;
    }
    OptionsDialogController* options = optionsDialogController.get();
    // After a win, back does nothing further, even before the results dialog is visible.
    if (options == nullptr || GameEventManager::state.get() == GameEventManager::GameStateGameOverWin)
        return;
    if ((endLevelDialogController && endLevelDialogController->IsVisible()) ||
        (lostLevelDialogController && lostLevelDialogController->IsVisible()))
        return;
    if (options->IsVisible()) {
        GameEventManager::TriggerGameUnpause();
        options->Show(false);
    } else {
        if (SoundFxManager* sound = SoundFxManager::GetInstance())
            sound->Play(sound->popupOpenSound);
        options->Show(true);
    }
}

// --- Pause ----------------------------------------------------------------------------------------------

void GameScreenController::Pause() {
    // Only raises the flag that IsPlaying reads; the time scale is not touched here, although
    // Unpause does set it back to 1.
    Debug::Log("GameScreenController::Pause");
    if (!isPaused)
        isPaused = true;
}

// The common way back into play, reached from a tap, the keys, the unpause event, the start of a
// level and a win. Calling it when nothing is paused is harmless to the banner and the buttons,
// since each is released only if its flag is set.
void GameScreenController::Unpause() {
    SetActive(unpauseButton, false);
    SetActive(pausedText, false);
    if (isWaitingForUnpauseTap) {
        isWaitingForUnpauseTap = false;
        if (SectionController* board = pauseBoard.get())
            board->Hide();
    }
    ReleaseButtonsUnderPause();
    if (pauseCoversBanner) {
        // Clearing the flag together with the call keeps CoverBanner and UncoverBanner paired one
        // to one, however often Unpause runs.
        pauseCoversBanner = false;
        AdMobController::UncoverBanner();
    }
    isPaused = false;
    Time::SetTimeScale(1);
}

void GameScreenController::ReleaseButtonsUnderPause() {
    // isDialogVisible is shared with the real dialogs. If the pause did not set it, it belongs to
    // one of them and must stay as it is.
    if (!pauseHoldsButtons)
        return;
    pauseHoldsButtons = false;
    GenericDialogController::isDialogVisible = false;
}

// Requires all of these at once: the playing state, no pause, running time and no dialog by either
// measure. An open tutorial started by ShowTutorial therefore counts as not playing, because that
// method also calls Pause.
bool GameScreenController::IsPlaying() const {
    return GameEventManager::state.get() == GameEventManager::GameStatePlaying && !isPaused &&
           Time::timeScale() > 0 && !GenericDialogController::isDialogVisible &&
           UIEvents::VisibleDialogCount() == 0;
}

void GameScreenController::OnApplicationPause(bool paused) {
    if (paused)
        PauseForBackground();
}

void GameScreenController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        PauseForBackground();
}

// Only a level in play waits for a tap; a dialog that is open keeps the game stopped by itself.
void GameScreenController::PauseForBackground() {
    // Saved before the check below, so preferences are written even when no level is in play.
    Preferences::Save();
    if (!IsPlaying())
        return;
    Debug::Log("GameScreenController: paused while in the background");
    // From here IsPlaying is false, which makes repeated notifications harmless. If focus is lost
    // and an application pause follows, the first call sets up the board and the second only saves
    // the preferences.
    Pause();
    isWaitingForUnpauseTap = true;
    SetActive(pausedText, true);
    SetActive(unpauseButton, true);
    if (SectionController* board = pauseBoard.get())
        board->Show();
    // The board stands over the screen like a dialog: the bar's buttons take no Enter while it waits.
    if (!GenericDialogController::isDialogVisible.get()) {
        // IsPlaying found this flag clear, but the board's Show has run since, so it is tested
        // again. If something has set it by now, pauseHoldsButtons stays false and Unpause will
        // not clear it.
        GenericDialogController::isDialogVisible = true;
        pauseHoldsButtons = true;
    }
    if (!pauseCoversBanner) {
        pauseCoversBanner = true;
        AdMobController::CoverBanner();
    }
}

// --- Tutorials ------------------------------------------------------------------------------------------

std::string GameScreenController::TutorialSeenKey(const std::string& sectionName) {
    return TUTORIAL_SEEN_KEY_PREFIX + sectionName;
}

void GameScreenController::ShowTutorial(const std::string& sectionName) {
    // Marked as seen before the dialog is looked for, so the one-time variant skips this section
    // afterwards even if the scene has no tutorial dialog.
    Preferences::SetInt(TutorialSeenKey(sectionName), 1);
    if (TutorialDialogsController* tutorial = tutorialDialogController.get()) {
        tutorial->Show(true, false, sectionName);
        Pause();
    }
}

// A missing key reads as 0, meaning not seen. ShowTutorial stores 1, so a second call for the same
// section returns here, while calling ShowTutorial directly shows it again.
void GameScreenController::ShowOneTimeOnlyTutorial(const std::string& sectionName) {
    if (Preferences::GetInt(TutorialSeenKey(sectionName), 0) != 0)
        return;
    ShowTutorial(sectionName);
}

// --- Buttons and answers --------------------------------------------------------------------------------

void GameScreenController::HandleButtonClick(GenericButton* button) {
    // Buttons are told apart by their scene object's name, so renaming one in the scene breaks its
    // action. A null button gives an empty name, which matches no branch and is only logged.
    const std::string name = button != nullptr ? button->name() : "";
    if (name == "BackButton") {
        // The loading scene is opened first and the title is named as its successor, so this must
        // be set before the load. "QuitButton" goes to the title directly instead.
        LoadingScreenController::nextSceneName = "TitleScene";
        SceneManager::LoadScene(LoadingScreenController::SCENE);
    } else if (name == "ContinueLevelButton") {
        // Only moves the level number on; this branch loads no scene.
        LevelManager::levelNo = LevelManager::levelNo + 1;
    } else if (name == "OptionsButton") {
        if (OptionsDialogController* options = optionsDialogController.get()) {
            options->Show(true);
            GameEventManager::TriggerGamePause();
        }
    } else if (name == "QuitButton") {
        SceneManager::LoadScene("TitleScene");
    } else if (name == "UnpauseButton") {
        Unpause();
    }
    Debug::Log("GamsScreenController::HandleButtonClick ", name);
}

void GameScreenController::YesNoDialogClosed() {
    LoadingScreenController::nextSceneName = "TitleScene";
    SceneManager::LoadScene(LoadingScreenController::SCENE);
}

void GameScreenController::OnExitButtonClicked() {
    Debug::Log("OnExitButtonClicked");
    Util::CustomApplicationQuit();
}

// --- Bus handlers ---------------------------------------------------------------------------------------

void GameScreenController::OnComponentStartedEvent(GameObject* object) {
    Debug::Log("GameScreenController::OnComponentStartedEvent ", object != nullptr ? object->name() : "null");
}

void GameScreenController::OnAllAwaitedComponentsStarted(GameObject*) {
    // Turns "everything is ready" into the GameStart event. This screen's own GameStart then runs
    // through the bus, along with any other listener's.
    GameEventManager::TriggerGameStart();
}

void GameScreenController::GameStart() {
    // A start that comes again while the game waits for its tap (the screen changed size) leaves it
    // waiting.
    if (isWaitingForUnpauseTap)
        return;
    Unpause();
    SetActive(pausedText, false);
}

void GameScreenController::GamePause() {
    Debug::Log("GameScreenController::Pause");
    Pause();
}

void GameScreenController::GameUnpause() {
    Debug::Log("GameScreenController::Unpause");
    Unpause();
}

void GameScreenController::GameInitialize() {}

void GameScreenController::BossDefeat() {}

void GameScreenController::GameOverLost() {
    Debug::Log("GameScreenCOntroller::GameOverLost");
    // Takes away the full-screen tap area so that it cannot cover the lost dialog.
    SetActive(unpauseButton, false);
    if (LostLevelDialogController* lost = lostLevelDialogController.get())
        lost->Show(true, false);
}

void GameScreenController::CloseOptionsDialog() {
    if (OptionsDialogController* options = optionsDialogController.get())
        options->Show(false);
}

// Clears the play controls and any pause first, then shows the results, then records the win.
// Unpause comes before the results so that the pause board, the held buttons and the covered
// banner are released by then.
void GameScreenController::GameOverWin() {
    SetActive(Ref<GameObject>(Util::FindInLoadedScenes("KeypadButtons")), false);
    CloseOptionsDialog();
    SetActive(Ref<GameObject>(Util::FindInLoadedScenes("OptionsButton")), false);
    Unpause();
    numberOfWins = numberOfWins + 1;
    CloseOptionsDialog();
    if (EndLevelDialogController* results = endLevelDialogController.get()) {
        // One subscription however often a level is won.
        EndLevelDialogController::DialogClosedEvent->Remove(GameEvent(&IgnoreResultsClosed));
        // The handler is a free function, so the subscription holds no pointer to this screen and
        // may outlast it.
        EndLevelDialogController::DialogClosedEvent->Add(GameEvent(&IgnoreResultsClosed));
        results->Show(true, false);
    }
    SetActive(pausedText, false);
    // Records the level just played. This relies on levelNo still being unchanged, as
    // "ContinueLevelButton" advances it only later.
    LevelManager::SetBeaten(LevelManager::levelNo);
    // The first level is exempt: with levelNo 1 nothing is scheduled, with levelNo 2 the call is
    // queued after the delay. The method is named by a string, so renaming it must be matched
    // here.
    if (LevelManager::levelNo > 1)
        Invoke("ShowInterstitial", WIN_INTERSTITIAL_DELAY);
}

// Accepts an empty reference and does nothing, which lets a scene go without optional objects such
// as "PausedText" or "KeypadButtons".
void GameScreenController::SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get())
        o->SetActive(active);
}

} // namespace wb
