/*
 * Moves the player between sliding screens, and starts, holds and ends rounds as those moves
 * require. Button handlers pass two screen ids to Transition, which takes the transitioning lock;
 * OnTweenOutFinished releases it and does the work that isStartingGame and returningToTheBoard_
 * put off until the slide ends. The first game goes by way of the loading panel, with
 * ShowTRVGameScreen scheduling itself again until the round is ready and the slide accepted. Later
 * games slide straight from the list. Update drives the loading bar and the back key.
 */
#include "scramble/TRVScreenUIManager.h"

#include "board/LevelListItem.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Slide.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "platform/WordDictionaryComponent.h"
#include "progression/LevelManager.h"
#include "scramble/Screen.h"
#include "scramble/SelectionToggle.h"
#include "scramble/TRVGameBoard.h"
#include "scramble/TRVGameController.h"
#include "scramble/TRVSelectButton.h"
#include "scramble/TRVToggleSound.h"
#include "scramble/TRVWords.h"
#include "scramble/TextFormat.h"
#include "screens/GenericDialogController.h"
#include "screens/ScreenController.h"
#include "screens/UIEvents.h"
#include "util/GuiProgressBar.h"

namespace wb::Tarvolin {

namespace {
constexpr int FRAME_RATE = 30;

// An orthographic size is half the visible height, so a size of 5 at an aspect of 1.6 gives 2 * 5
// * 1.6 = 16 units across. Without a main camera a fixed 14 stands in.
float VisibleWorldWidth() {
    const Camera* camera = Camera::main();
    return camera != nullptr ? 2 * camera->orthographicSize * camera->aspect() : 14.0f;
}

void SetLocalX(GameObject* object, float x) {
    Vec3 p = object->transform().localPosition();
    p.x = x;
    object->transform().SetLocalPosition(p);
}
} // namespace

void TRVScreenUIManager::Describe(ClassInfo<TRVScreenUIManager>& c) {
    WB_FIELD(c, screens);
    WB_FIELD(c, screenTransitionSpeed);
    WB_FIELD(c, levelListContent);
    WB_FIELD(c, levelListItemPrefab);
    WB_FIELD(c, levelSelectScreenCategoryTitleText);
    WB_FIELD(c, gameController);
    WB_FIELD(c, quitGameButtonInOptionsScreen);
    WB_FIELD(c, resetGameButtonInOptionsScreen);
    WB_FIELD(c, overlayCanvas);
    WB_FIELD(c, gameHintButtonText);
    WB_FIELD(c, gameHintText);
    WB_FIELD(c, loadingProgressBar);
    WB_FIELD(c, startPanelText);
    WB_FIELD(c, wordDictionary);

    WB_STATE(c, transitioning);
    WB_STATE(c, levelListItems);
    WB_STATE(c, levelNumber);
    WB_STATE(c, beforeOptionsScreenId);
    WB_STATE(c, numberOfTimesCategoryScreenHasBeenShown);
    WB_STATE(c, numberOfTimesLevelSelectScreenHasBeenShown);
    WB_STATE(c, numberOfTimesGameScreenHasBeenShown);
    WB_STATE(c, hasInitializedGameScreen);
    WB_STATE(c, isStartingGame);
    WB_STATE(c, isRoundHeldByOptions);

    WB_OPERATION(c, OnPlayButtonClicked);
    WB_OPERATION(c, ShowLevelSelectScreen);
    WB_OPERATION(c, ShowHelpScreen);
    WB_OPERATION(c, OnHelpBackButtonClicked);
    WB_OPERATION(c, OnOptionsButtonClicked);
    WB_OPERATION(c, OnOptionsBackButtonClicked);
    WB_OPERATION(c, OnExitLevelButtonClicked);
    WB_OPERATION(c, ResetGame);
    WB_OPERATION(c, OnLevelScreenBackButtonClicked);
    WB_OPERATION(c, OnGameScreenBackButtonClicked);
    WB_OPERATION(c, OnGameOverBackButtonClicked);
    WB_OPERATION(c, OnGameOverNewGameButtonClicked);
    WB_OPERATION(c, OnMainMenuButtonClicked);
    WB_OPERATION(c, ShowCategoryScreen);
    WB_OPERATION(c, OnCategoryScreenBackButtonClicked);
    WB_OPERATION(c, ShowLoadingSreen);
    WB_OPERATION(c, ShowBannerAd);
    WB_OPERATION(c, HideBannerAd);
    WB_OPERATION(c, ShowLoadingSreenBeforeGame);
    WB_OPERATION(c, ShowTRVGameScreen);
    WB_OPERATION(c, ShowLoadingScreenOnAppStart);
    WB_OPERATION(c, HideLoadingScreenOnAppStart);
    WB_OPERATION(c, RefreshLevelListItems);
}

// --- Creation and start ----------------------------------------------------------------------------

void TRVScreenUIManager::Awake() {
    Time::SetTargetFrameRate(FRAME_RATE);
    if (overlayCanvas)
        overlayCanvas->SetActive(true);
    SetLabel(gameHintButtonText.get(), "");
    SetLabel(gameHintText.get(), "");
}

void TRVScreenUIManager::Start() {
    Initialize(false);
}

void TRVScreenUIManager::Initialize(bool) {
    SetLabel(levelSelectScreenCategoryTitleText.get(), LEVEL_LIST_TITLE);
    CreateLevelListItems();
    // Whatever the scene left active is switched off first, so the loading panel shown next does
    // not share the view with another listed screen.
    for (const Ref<Screen>& screen : screens)
        SetScreenVisibility(screen.get(), false);
    ShowLoadingScreenOnAppStart();
}

void TRVScreenUIManager::CreateLevelListItems() {
    levelListItems.clear();
    if (!levelListItemPrefab || !levelListContent) {
        Debug::LogError(
            "TRVScreenUIManager: no word-length entry or list to put it in; the list stays empty");
        return;
    }
    // The upper bound is included: a shortest length of 3 and a longest of 6 would give four
    // entries. Without a controller the loop runs once, for the shortest length.
    const int longest = gameController ? gameController->longestWordLength : SHORTEST_WORD_LENGTH;
    for (int n = SHORTEST_WORD_LENGTH; n <= longest; ++n) {
        GameObject* object = SceneManager::Instantiate(*levelListItemPrefab, levelListContent.get());
        LevelListItem* item = object != nullptr ? object->GetComponent<LevelListItem>() : nullptr;
        // A prefab without the component would fail for the other lengths too, so the loop stops
        // after one error, and the object just made is removed so that no dead entry stays in the
        // list.
        if (item == nullptr) {
            Debug::LogError("TRVScreenUIManager: ", levelListItemPrefab->path, " holds no LevelListItem");
            if (object != nullptr)
                Destroy(object);
            return;
        }
        object->SetName("Length" + std::to_string(n));
        // The entry's callback holds a Ref, so a press that arrives after this manager is gone is
        // dropped.
        Ref<TRVScreenUIManager> self(this);
        item->Initialize([self](const std::string& category, int number) {
            if (TRVScreenUIManager* manager = self.get())
                manager->OnLevelItemClicked(category, number);
        });
        // No icon is passed, and each length is marked completed whatever the player has done.
        item->UpdateText(n, LEVEL_CATEGORY, nullptr, true);
        item->RefreshStat();
        levelListItems.emplace_back(item);
    }
}

// Puts the selection on the entry of the length chosen last, so a player coming back from a round
// lands where they left. When no entry has that length the selection is not changed.
void TRVScreenUIManager::FocusLevelEntry() {
    for (const Ref<LevelListItem>& item : levelListItems) {
        if (item && item->levelNumber == levelNumber)
            TRVSelectButton::SelectLikeTheLastMove(item->gameObject());
    }
}

void TRVScreenUIManager::RefreshLevelListItems() {
    for (const Ref<LevelListItem>& item : levelListItems) {
        if (item)
            item->RefreshStat();
    }
}

// --- Slides ----------------------------------------------------------------------------------------

Screen* TRVScreenUIManager::GetScreen(const std::string& screenId) const {
    // The first match wins if two screens share an id. An unknown id gives null, which
    // SetScreenVisibility ignores and Transition reports.
    for (const Ref<Screen>& screen : screens) {
        if (screen && screen->id == screenId)
            return screen.get();
    }
    return nullptr;
}

// During a slide the objects of both screens are active, so this can hold for two ids at once.
// That is why handlers such as OnOptionsButtonClicked test transitioning before they ask.
bool TRVScreenUIManager::IsShowing(const std::string& screenId) const {
    const Screen* screen = GetScreen(screenId);
    return screen != nullptr && screen->IsActive();
}

// Switches a screen at once, without a slide and without touching the lock. A screen that has no
// rectangle is skipped whole, its world objects included.
void TRVScreenUIManager::SetScreenVisibility(Screen* screen, bool visible) {
    if (screen == nullptr || !screen->screenRect)
        return;
    screen->screenRect->gameObject()->SetActive(visible);
    for (const Ref<GameObject>& object : screen->worldObjects) {
        if (object)
            object->SetActive(visible);
    }
}

// A screen id that does not exist leaves the lock open: no slide runs that could clear it.
bool TRVScreenUIManager::Transition(const std::string& fromScreenId, const std::string& toScreenId,
                                    bool fromLeft) {
    // One slide at a time: with two under way, the first to finish would release the lock for
    // both. Callers rely on the result, since false means nothing moved and their own bookkeeping
    // must not go ahead.
    if (transitioning)
        return false;
    Screen* from = GetScreen(fromScreenId);
    Screen* to = GetScreen(toScreenId);
    if (from == nullptr || to == nullptr) {
        Debug::LogError("One of the screen ids doesnt exist");
        return false;
    }
    transitioning = true;
    Debug::Log("TRVScreenUIManager::Transition ", fromScreenId, " -> ", toScreenId);
    // The sign sets both directions. With fromLeft and a width of 1000, s is -1: the new screen
    // starts at -1000 and moves to 0, while the old one goes from 0 to 1000.
    const float s = fromLeft ? -1.0f : 1.0f;
    // Despite its name the field is a duration in milliseconds, so a larger value makes a slower
    // slide.
    const auto ms = static_cast<float>(screenTransitionSpeed);
    Ref<TRVScreenUIManager> self(this);
    int outgoing = 0;
    // Only what slides out reports its end, and each finished object is switched off by that
    // report. The count tells the code below whether any report will come to release the lock.
    auto slideOut = [&](GameObject* object, const std::function<float()>& get, std::function<void(float)> set,
                        float end) {
        Ref<GameObject> target(object);
        Slide::Value(object, get, std::move(set), end, ms, SlideEase::Out, [self, target] {
            if (TRVScreenUIManager* manager = self.get(); manager != nullptr && target)
                manager->OnTweenOutFinished(target.get(), false);
        });
        ++outgoing;
    };

    if (RectTransform* in = to->screenRect.get()) {
        const float width = in->rect().width;
        // Moved to its starting edge before it is switched on, so it is not seen for a moment at
        // its old position.
        in->anchoredPosition.x = s * width;
        in->gameObject()->SetActive(true);
        Slide::Value(
            in->gameObject(), [in] { return in->anchoredPosition.x; },
            [in](float x) { in->anchoredPosition.x = x; }, 0, ms, SlideEase::Out);
    }
    if (RectTransform* out = from->screenRect.get()) {
        const float width = out->rect().width;
        out->anchoredPosition.x = 0;
        slideOut(
            out->gameObject(), [out] { return out->anchoredPosition.x; },
            [out](float x) { out->anchoredPosition.x = x; }, -s * width);
    }
    // World objects are placed in world units, not in the canvas units of the rectangles, so they
    // travel by the width the camera sees.
    const float worldWidth = VisibleWorldWidth();
    for (const Ref<GameObject>& object : to->worldObjects) {
        if (!object)
            continue;
        SetLocalX(object.get(), s * worldWidth);
        object->SetActive(true);
        Slide::MoveX(object.get(), 0, ms, SlideEase::Out);
    }
    for (const Ref<GameObject>& object : from->worldObjects) {
        if (!object)
            continue;
        GameObject* o = object.get();
        SetLocalX(o, 0);
        slideOut(
            o, [o] { return o->transform().localPosition().x; }, [o](float x) { SetLocalX(o, x); },
            -s * worldWidth);
    }
    // A screen with nothing to slide out ends the slide at once.
    if (outgoing == 0)
        transitioning = false;
    return true;
}

// Runs once for each object that slid out, so a screen with a rectangle and two world objects
// calls it three times. The flags are cleared on the first call, which keeps the follow-up work
// from being repeated.
void TRVScreenUIManager::OnTweenOutFinished(GameObject* obj, bool) {
    transitioning = false;
    if (obj != nullptr)
        obj->SetActive(false);
    TRVGameController* round = gameController.get();
    TRVGameBoard* board = round != nullptr ? round->gameBoard.get() : nullptr;
    if (isStartingGame) {
        isStartingGame = false;
        if (board != nullptr)
            board->PlaceTiles();
    }
    // Set only by a slide from the options back to the board. The round stays held until that
    // slide ends, and is released only if the options paused it; a pause made earlier by the
    // player remains.
    if (returningToTheBoard_) {
        returningToTheBoard_ = false;
        if (board != nullptr) {
            board->ResetTileAnimation();
            board->PlaceTiles();
        }
        if (round != nullptr) {
            round->isInWinningSequence = false;
            if (isRoundHeldByOptions)
                round->Unpause();
        }
        isRoundHeldByOptions = false;
    }
}

// --- The loading panel ---------------------------------------------------------------------------

void TRVScreenUIManager::ShowLoadingScreenOnAppStart() {
    SetScreenVisibility(GetScreen(LoadingScreenId), true);
    // Must be set before the bar is drawn again, because it makes LoadingProgress follow the
    // dictionary and not the round's word list.
    loadingForGame_ = false;
    SetLoadingBar(0, false);
    if (!wordDictionary)
        wordDictionary = FindObjectOfType<WordDictionaryComponent>();
    if (wordDictionary)
        wordDictionary->Initialize();
    // The panel closes on this timer, not when the bar is full, so a dictionary that is still
    // loading does not hold it open.
    Invoke("HideLoadingScreenOnAppStart", LOADING_SECONDS);
}

void TRVScreenUIManager::HideLoadingScreenOnAppStart() {
    SetScreenVisibility(GetScreen(LoadingScreenId), false);
    SetScreenVisibility(GetScreen(TitleScreenId), true);
    transitioning = false;
}

// For a game this is the word list's own progress; at app start the dictionary gives just 0 or 1.
// A missing controller, word list or dictionary counts as finished, so the bar fills instead of
// waiting for something that will not come.
float TRVScreenUIManager::LoadingProgress() const {
    if (loadingForGame_) {
        const TRVGameController* round = gameController.get();
        const auto* words = round != nullptr ? round->GetComponent<TRVWords>() : nullptr;
        if (words == nullptr || words->isInitialized)
            return 1;
        return words->progress;
    }
    return wordDictionary && !wordDictionary->isInitialized ? 0.0f : 1.0f;
}

void TRVScreenUIManager::SetLoadingBar(float share, bool glide) {
    GuiProgressBar* bar = loadingProgressBar.get();
    if (bar == nullptr)
        return;
    // The bar's own setting is borrowed for one SetValue and then put back. A bar set up without
    // tweening never glides, whatever the caller asks. A share of 0.25 on a bar with a maximum of
    // 100 sets 25.
    const bool tween = bar->shouldUseTween;
    bar->shouldUseTween = glide && tween;
    bar->SetValue(share * bar->GetMaxValue());
    bar->shouldUseTween = tween;
    shownProgress_ = share;
}

// The word list moves the bar a little every frame; a big step (the dictionary, ready at once) glides.
void TRVScreenUIManager::UpdateLoadingBar() {
    if (!IsShowing(LoadingScreenId))
        return;
    const float progress = LoadingProgress();
    // SetLoadingBar stores the exact share it was given, so plain equality is enough here, and an
    // unchanged share does not set the bar again each frame.
    if (progress == shownProgress_)
        return;
    SetLoadingBar(progress, progress - shownProgress_ > BIG_LOADING_STEP);
}

// --- Choosing a length and starting a game ------------------------------------------------------

void TRVScreenUIManager::OnPlayButtonClicked() {
    ShowLevelSelectScreen();
}

void TRVScreenUIManager::ShowLevelSelectScreen() {
    if (transitioning)
        return;
    HideBannerAd();
    // From the title, or from the loading panel when that leads here.
    const std::string from = IsShowing(LoadingScreenId) ? LoadingScreenId : TitleScreenId;
    if (!Transition(from, LevelListScreenId, true))
        return;
    // The entries are refreshed and one is selected after Transition has switched the list on. A
    // refused slide returns above, so the visit is not counted.
    RefreshLevelListItems();
    FocusLevelEntry();
    numberOfTimesLevelSelectScreenHasBeenShown += 1;
}

void TRVScreenUIManager::OnLevelItemClicked(const std::string&, int number) {
    if (transitioning || !IsShowing(LevelListScreenId))
        return;
    // Stored because the delayed calls to ShowTRVGameScreen carry no argument; FocusLevelEntry
    // also uses it when the player returns.
    levelNumber = number;
    if (gameController)
        gameController->Clear();
    // The count goes up only when the board's slide is accepted, so 0 means that no game has
    // reached the board yet and the loading panel is needed.
    if (numberOfTimesGameScreenHasBeenShown == 0) {
        ShowLoadingSreenBeforeGame();
    } else {
        ShowTRVGameScreen();
    }
}

void TRVScreenUIManager::ShowLoadingSreenBeforeGame() {
    // Set before the first redraw so that LoadingProgress reads the round's word list from here
    // on; ShowTRVGameScreen clears it once the board slides in.
    loadingForGame_ = true;
    SetLoadingBar(0, false);
    Transition(LevelListScreenId, LoadingScreenId, true);
    Invoke("ShowTRVGameScreen", LOADING_SECONDS);
}

void TRVScreenUIManager::ShowStartPanelText() {
    if (!startPanelText)
        return;
    // A length of 5 with a best score of 120 reads "5-letter words", a middle dot, then "Best:
    // 120".
    SetLabel(startPanelText.get(), std::to_string(levelNumber) + "-letter words \u00b7 Best: " +
                                       std::to_string(LevelManager::GetBestScore(levelNumber)));
}

// A game starts only as its slide starts: a start refused by a slide under way is tried again, so the
// round never runs behind the list.
void TRVScreenUIManager::ShowTRVGameScreen() {
    TRVGameController* round = gameController.get();
    if (round == nullptr) {
        Debug::LogError("TRVScreenUIManager::ShowTRVGameScreen no round controller");
        return;
    }
    ShowBannerAd();
    ShowStartPanelText();
    // One-time setup for the first game. The controller is switched on and StartGame called while
    // the board is still out of sight; the retries further down wait for isInitialized without
    // starting the round again.
    if (!hasInitializedGameScreen && !transitioning) {
        hasInitializedGameScreen = true;
        round->gameObject()->SetActive(true);
        if (Screen* board = GetScreen(BoardScreenId)) {
            // Out of sight to the left, ready to slide in, and live so the round finds its labels.
            SetScreenVisibility(board, true);
            // The same place from which Transition brings in a screen from the left: a board 1000
            // wide waits at -1000.
            if (RectTransform* rect = board->screenRect.get())
                rect->anchoredPosition.x = -rect->rect().width;
            for (const Ref<GameObject>& object : board->worldObjects) {
                if (object)
                    SetLocalX(object.get(), -VisibleWorldWidth());
            }
        }
        round->StartGame(levelNumber);
    }
    // For later games the lock is tested before StartGame, so a retry repeats the call with the
    // round not yet started.
    if (numberOfTimesGameScreenHasBeenShown > 0) {
        if (transitioning) {
            Invoke("ShowTRVGameScreen", GAME_RETRY_SECONDS);
            return;
        }
        round->StartGame(levelNumber);
        // Raised before the slide so that the end of it finds the flag and places the tiles.
        isStartingGame = true;
        Transition(LevelListScreenId, BoardScreenId, true);
    } else {
        isStartingGame = true;
        // The order matters: Transition is not tried until the round is initialized, so the
        // loading panel stays up while it gets ready. A failed try leaves the visit count at 0,
        // and the next call comes back to this branch.
        if (!round->isInitialized || !Transition(LoadingScreenId, BoardScreenId, true)) {
            Invoke("ShowTRVGameScreen", GAME_RETRY_SECONDS);
            return;
        }
        loadingForGame_ = false;
    }
    // Reached only when a game got under way. From now on OnLevelItemClicked skips the loading
    // panel.
    numberOfTimesGameScreenHasBeenShown += 1;
}

// --- Leaving and menus ---------------------------------------------------------------------------

void TRVScreenUIManager::HideDialogs(bool deadEndAndDemo, bool acknowledgement) {
    UIEvents* hub = UIEvents::instance.get().get();
    if (hub == nullptr)
        return;
    if (deadEndAndDemo) {
        hub->HideDeadEndDialog();
        hub->HideDemoPromptDialog();
    }
    if (acknowledgement)
        hub->HideAcknowlegmentDialog();
}

// Ends the round but does not slide; the caller picks the next screen.
void TRVScreenUIManager::LeaveBoard() {
    TRVGameController* round = gameController.get();
    if (round == nullptr)
        return;
    // The pause is lifted before the round is stopped, so it does not outlast it.
    if (round->isPaused)
        round->Unpause();
    // If this stayed set, a later visit to the options could release a round that the player had
    // paused.
    isRoundHeldByOptions = false;
    round->StopGame();
    SetScreenVisibility(GetScreen(GameOverScreenId), false);
    if (round->victoryCanvas)
        round->victoryCanvas->SetActive(false);
}

void TRVScreenUIManager::OnGameScreenBackButtonClicked() {
    if (transitioning || !IsShowing(BoardScreenId))
        return;
    HideDialogs(true, false);
    LeaveBoard();
    // Read again because the round just left may have changed the stored score or word count.
    RefreshLevelListItems();
    HideBannerAd();
    if (gameController && gameController->gameBoard)
        gameController->gameBoard->PlaceTiles();
    if (Transition(BoardScreenId, LevelListScreenId, false))
        FocusLevelEntry();
}

void TRVScreenUIManager::OnLevelScreenBackButtonClicked() {
    if (transitioning)
        return;
    Transition(LevelListScreenId, TitleScreenId, false);
}

void TRVScreenUIManager::OnOptionsButtonClicked() {
    if (transitioning)
        return;
    TRVGameController* round = gameController.get();
    // The options open from the board or the title and from nowhere else. The board is asked
    // first, and this answer also decides which buttons appear and whether a round is held.
    const bool fromBoard = IsShowing(BoardScreenId);
    const bool fromTitle = !fromBoard && IsShowing(TitleScreenId);
    if (!fromBoard && !fromTitle)
        return;
    if (fromBoard && round != nullptr && round->isInWinningSequence)
        return;
    HideBannerAd();
    if (fromBoard && round != nullptr && round->gameBoard)
        round->gameBoard->MoveToTargetPosNow();
    // Quitting a game is offered only when coming from the board, and erasing the stored values
    // only when coming from the title, so the reset button is not shown in the middle of a round.
    if (quitGameButtonInOptionsScreen)
        quitGameButtonInOptionsScreen->SetActive(fromBoard);
    if (resetGameButtonInOptionsScreen)
        resetGameButtonInOptionsScreen->SetActive(fromTitle);
    const std::string origin = fromBoard ? BoardScreenId : TitleScreenId;
    // The origin and the pause wait for an accepted slide. Had the round been paused first, a
    // refused slide would leave it paused with the player still on the board.
    if (!Transition(origin, OptionsScreenId, false))
        return;
    beforeOptionsScreenId = origin;
    // The clock waits while the player is in the options; a round already paused stays paused.
    if (fromBoard && round != nullptr && !round->isPaused && !round->isGameOver) {
        round->Pause(false);
        isRoundHeldByOptions = true;
    }
}

void TRVScreenUIManager::OnOptionsBackButtonClicked() {
    if (transitioning || !IsShowing(OptionsScreenId))
        return;
    ShowBannerAd();
    HideDialogs(false, true);
    // With no origin recorded, the way back leads to the title.
    const std::string origin = beforeOptionsScreenId.empty() ? TitleScreenId : beforeOptionsScreenId;
    // Stays false when the slide is refused or leads to the title. When true, OnTweenOutFinished
    // resets the tiles and releases the held round at the end of the slide.
    returningToTheBoard_ = Transition(OptionsScreenId, origin, true) && origin == BoardScreenId;
}

void TRVScreenUIManager::OnExitLevelButtonClicked() {
    if (transitioning || !IsShowing(OptionsScreenId))
        return;
    HideDialogs(true, false);
    LeaveBoard();
    // The player now stands on the title, so the board is no longer the place to go back to.
    if (Transition(OptionsScreenId, TitleScreenId, false))
        beforeOptionsScreenId = TitleScreenId;
}

// What shows stored values shows them afresh: the entries, the tiles' look and the sound switch.
void TRVScreenUIManager::ResetGame() {
    Debug::Log("TRVScreenUIManager::ResetGame erasing every stored value");
    // Erasing comes first because the refreshes below read the store again; in the other order
    // they would show the old values.
    Preferences::DeleteAll();
    RefreshLevelListItems();
    // The toggles and sound switches can sit in any loaded scene, so each scene is walked from its
    // roots and not just from this object.
    for (Scene* scene : Engine::Current().scenes().loadedScenes()) {
        for (GameObject* root : scene->roots()) {
            for (auto* toggles : root->GetComponentsInChildren<SelectionToggle>(true))
                toggles->ShowStoredChoice();
            for (auto* sound : root->GetComponentsInChildren<TRVToggleSound>(true))
                sound->ReadStoredState();
        }
    }
    if (gameController)
        gameController->SetSelectedTileSettingsIndex(0);
}

void TRVScreenUIManager::ShowHelpScreen() {
    if (transitioning)
        return;
    Transition(TitleScreenId, HelpScreenId, true);
}

void TRVScreenUIManager::OnHelpBackButtonClicked() {
    if (transitioning)
        return;
    HideDialogs(false, true);
    Transition(HelpScreenId, TitleScreenId, true);
}

void TRVScreenUIManager::OnGameOverBackButtonClicked() {
    if (transitioning || !IsShowing(BoardScreenId))
        return;
    // Leaves for the title, while OnGameOverNewGameButtonClicked ends the round the same way but
    // goes to the list so another length can be picked.
    LeaveBoard();
    Transition(BoardScreenId, TitleScreenId, false);
}

void TRVScreenUIManager::OnGameOverNewGameButtonClicked() {
    if (transitioning || !IsShowing(BoardScreenId))
        return;
    LeaveBoard();
    RefreshLevelListItems();
    HideBannerAd();
    if (Transition(BoardScreenId, LevelListScreenId, false))
        FocusLevelEntry();
}

void TRVScreenUIManager::OnMainMenuButtonClicked() {
    if (transitioning)
        return;
    if (gameController)
        gameController->MainMenu();
}

// The first visit is tried again while a slide is under way. It slides from whichever of the loading
// panel and the title is showing: from the loading panel alone, the title would stay under the list.
void TRVScreenUIManager::ShowCategoryScreen() {
    const std::string from = IsShowing(LoadingScreenId) ? LoadingScreenId : TitleScreenId;
    if (!Transition(from, CategoryListScreenId, true)) {
        // A refusal with the lock open means that a screen id is missing. Asking again would give
        // the same answer, so only a slide under way is worth another try.
        if (numberOfTimesCategoryScreenHasBeenShown == 0 && transitioning)
            Invoke("ShowCategoryScreen", CATEGORY_RETRY_SECONDS);
        return;
    }
    numberOfTimesCategoryScreenHasBeenShown += 1;
}

void TRVScreenUIManager::OnCategoryScreenBackButtonClicked() {
    if (transitioning)
        return;
    Transition(CategoryListScreenId, TitleScreenId, false);
}

void TRVScreenUIManager::ShowLoadingSreen() {
    if (!Transition(TitleScreenId, LoadingScreenId, true))
        return;
    // By then the loading panel is showing, so ShowLevelSelectScreen slides from it and not from
    // the title. That method gives up during a slide and does not try again, so the delay has to
    // outlast this one.
    Invoke("ShowLevelSelectScreen", LOADING_SECONDS);
}

// --- Ads, through the scene's screen controller ---------------------------------------------------

void TRVScreenUIManager::ShowBannerAd() {
    if (ScreenController* screen = ScreenController::OfScene())
        screen->ShowBannerAd(false);
}

void TRVScreenUIManager::HideBannerAd() {
    if (ScreenController* screen = ScreenController::OfScene())
        screen->HideBannerAd();
}

// --- Every frame ---------------------------------------------------------------------------------

void TRVScreenUIManager::Update() {
    UpdateLoadingBar();
    HandleBackKey();
}

// The back key belongs to whatever is open over the screens: a dialog, the look panel (which counts
// as one until the frame after it closes), the round's pause or end panel. On the loading panel and
// the help it does nothing.
void TRVScreenUIManager::HandleBackKey() {
    // Either the Escape key or the pad button is enough; the method returns only when neither went
    // down in this frame.
    if (!Input::GetKeyDown(KeyCode::Escape) && !Input::GetPadButtonDown(1))
        return;
    // Behind the loading panel the board is already live, out of sight: nothing to go back to yet.
    if (transitioning || IsShowing(LoadingScreenId) || UIEvents::VisibleDialogCount() > 0 ||
        GenericDialogController::isDialogVisible.get())
        return;
    TRVGameController* round = gameController.get();
    if (IsShowing(BoardScreenId)) {
        // isGameOver alone is not enough: until an end panel is up, the key is handled as on a
        // board in play and leads to the list, not the title.
        const bool ended = round != nullptr && round->isGameOver &&
                           ((round->gameOverCanvas && round->gameOverCanvas->activeSelf()) ||
                            (round->victoryCanvas && round->victoryCanvas->activeSelf()));
        if (ended) {
            OnGameOverBackButtonClicked();
        } else if (round != nullptr && round->isPaused && round->pauseCanvas &&
                   round->pauseCanvas->activeSelf()) {
            // Resumes only when the pause panel itself is up. A round paused without that panel
            // falls through to the last branch, which leaves the board.
            round->Unpause();
        } else {
            OnGameScreenBackButtonClicked();
        }
    } else if (IsShowing(LevelListScreenId)) {
        OnLevelScreenBackButtonClicked();
    } else if (IsShowing(TitleScreenId)) {
        // The title has no screen behind it, so the player is asked whether to quit.
        if (UIEvents* hub = UIEvents::instance.get().get())
            hub->ShowExitConfirmDialog();
    } else if (IsShowing(OptionsScreenId)) {
        OnOptionsBackButtonClicked();
    }
}

} // namespace wb::Tarvolin
