/*
 * Drives the arcade scene through its screen manager and checks which screens show, what the back
 * key does, and how the round behaves when screens change around it. A screen change is a slide
 * over several frames, during which further requests are refused, so the tests call an action, let
 * the slide settle and only then look. SetUp ends on the title; PlayALength goes from the title or
 * the list to a running game. Progress and settings live in the preferences and level managers,
 * which some tests fill beforehand to see them shown or erased.
 */
#include "game/scramble/ArcadeFixture.h"

#include "board/LevelListItem.h"
#include "engine/EngineRegistry.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"
#include "progression/LevelManager.h"
#include "scramble/Screen.h"
#include "scramble/TRVHintController.h"
#include "scramble/TRVLevelManager.h"
#include "scramble/TRVScreenUIManager.h"
#include "screens/ConfirmDialog.h"
#include "screens/UIEvents.h"
#include "support/ErrorWatch.h"
#include "util/GuiProgressBar.h"

namespace wb::test {
namespace {

// The shipped arcade scene, from its loading panel on, driven through the screen manager's actions.
class ArcadeScreensTest : public EngineTest {
protected:
    void SetUp() override {
        if (!Resources::LoadClip("tile_select"))
            GTEST_SKIP() << "the rendered sounds are missing: build the wb_sounds target first";
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
        Preferences::SetString("GDPR_npa", "pa"); // the consent question answered
        ASSERT_TRUE(engine->scenes().LoadNow("ArcadeGameScene")) << engine->scenes().lastError();
        arcade = GameObject::Find("ScreenManager")->GetComponent<TRVScreenUIManager>();
        ASSERT_NE(arcade, nullptr);
        round = arcade->gameController.get();
        ASSERT_NE(round, nullptr);
        // Gives the opening loading panel time to leave, so that the tests begin on the title.
        StepSeconds(0.4);
    }

    bool Showing(const char* id) const { return arcade->IsShowing(id); }
    // Steps until no slide runs (and a little longer).
    void Settle() {
        // Stops after 100 frames even if a slide never ends, so a stuck screen shows up in the
        // checks that follow and not as a hang.
        for (int i = 0; i < 100 && arcade->transitioning; ++i)
            Step();
        Step(2);
    }
    void PressKey(KeyCode key) {
        // The key is down for one frame and up for the next, so a second call counts as a new
        // press and not as a key still held.
        Input::State().InjectKey(key, true);
        Step();
        Input::State().InjectKey(key, false);
        Step();
    }
    // The list, a length, the start panel's Go: a game in play on the board.
    void PlayALength(int length) {
        // Play is a button of the title, so it is pressed only if the list is not showing already.
        if (!Showing(TRVScreenUIManager::LevelListScreenId)) {
            arcade->OnPlayButtonClicked();
            Settle();
        }
        arcade->OnLevelItemClicked(TRVScreenUIManager::LEVEL_CATEGORY, length);
        // Three things must hold together: the round has its words, the loading panel is gone and
        // no slide runs. The round can be ready while the panels are still moving, so its flag
        // alone is not enough. The wait ends after 300 frames in any case.
        for (int i = 0; i < 300 && !(round->isInitialized && !Showing(TRVScreenUIManager::LoadingScreenId) &&
                                     !arcade->transitioning);
             ++i)
            Step();
        ASSERT_TRUE(round->startCanvas && round->startCanvas->activeSelf()) << "the start panel waits";
        round->StartGameAfterInitialize();
        ASSERT_TRUE(round->timeRunning);
        ASSERT_EQ(round->lettersCount, length);
    }

    TRVScreenUIManager* arcade = nullptr;
    TRVGameController* round = nullptr;
};

TEST_F(ArcadeScreensTest, TheLoadingPanelGivesWayToTheTitleAndTheListHasOneEntryPerLength) {
    EXPECT_TRUE(Showing(TRVScreenUIManager::TitleScreenId));
    for (const char* id : {TRVScreenUIManager::LoadingScreenId, TRVScreenUIManager::LevelListScreenId,
                           TRVScreenUIManager::BoardScreenId, TRVScreenUIManager::OptionsScreenId,
                           TRVScreenUIManager::HelpScreenId, TRVScreenUIManager::GameOverScreenId,
                           TRVScreenUIManager::CategoryListScreenId, TRVScreenUIManager::NextLevelScreenId,
                           TRVScreenUIManager::TutorialPopupScreenId})
        EXPECT_FALSE(Showing(id)) << id;
    EXPECT_TRUE(round->wordDictionary && round->wordDictionary->isInitialized);

    ASSERT_EQ(arcade->levelListItems.size(), 6u) << "lengths 3 to 8";
    // The index is the length less 3: entry 0 is length 3 and entry 5 is length 8. Other tests
    // pick their entries by the same rule.
    for (size_t i = 0; i < arcade->levelListItems.size(); ++i) {
        const LevelListItem* item = arcade->levelListItems[i].get();
        EXPECT_EQ(item->levelNumber, static_cast<int>(i) + 3);
        EXPECT_EQ(item->CategoryName(), "WORDS");
        EXPECT_TRUE(item->completed);
        EXPECT_TRUE(item->completedImage->gameObject()->activeSelf());
    }
    EXPECT_EQ(GetLabel(arcade->levelSelectScreenCategoryTitleText.get()), "Select Words Length");
}

// The first game waits behind the loading panel for the word list; later games start at once.
TEST_F(ArcadeScreensTest, TheFirstGamePassesTheLoadingPanelAndLaterOnesSlideStraightFromTheList) {
    arcade->OnPlayButtonClicked();
    Settle();
    arcade->OnLevelItemClicked(TRVScreenUIManager::LEVEL_CATEGORY, 4);
    Settle();
    EXPECT_TRUE(Showing(TRVScreenUIManager::LoadingScreenId));
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(arcade->transitioning) << "the back key waits for the load";
    // The word loader sits on the same object as the controller.
    auto* words = round->GetComponent<TRVWords>();
    ASSERT_NE(words, nullptr);
    const GuiProgressBar* bar = arcade->loadingProgressBar.get();
    ASSERT_NE(bar, nullptr);
    // These two flags show that the loop below really saw the list loading. Had the list been
    // ready at once, the checks inside the loop would hold without having tested anything.
    bool loadingShownWhileListLoads = false;
    bool barPartlyFilled = false;
    float lastShare = 0;
    // The board is made ready out of sight while the list loads; the loading panel goes when it slides in.
    // Meanwhile the bar follows the list's progress, never going back.
    for (int i = 0; i < 300 && Showing(TRVScreenUIManager::LoadingScreenId); ++i) {
        loadingShownWhileListLoads |= Showing(TRVScreenUIManager::LoadingScreenId) && !words->isInitialized;
        // The bar and the list's progress are both read before the step, so they belong to the
        // same frame. The small allowance is for float rounding.
        const float share = bar->GetNormalizedValue();
        EXPECT_GE(share, lastShare) << "frame " << i;
        EXPECT_LE(share, words->progress + 1e-4f) << "frame " << i << ": ahead of the list";
        barPartlyFilled |= share > 0 && share < 1;
        lastShare = share;
        Step();
    }
    EXPECT_TRUE(loadingShownWhileListLoads);
    EXPECT_TRUE(barPartlyFilled) << "the bar moves while the list loads";
    EXPECT_FLOAT_EQ(bar->GetNormalizedValue(), 1) << "full when the board comes";
    EXPECT_TRUE(words->isInitialized) << "the board comes once the list is in";
    Settle();
    EXPECT_FALSE(Showing(TRVScreenUIManager::LoadingScreenId));
    EXPECT_EQ(arcade->numberOfTimesGameScreenHasBeenShown, 1);

    arcade->OnGameScreenBackButtonClicked();
    Settle();
    arcade->OnLevelItemClicked(TRVScreenUIManager::LEVEL_CATEGORY, 5);
    // Checked without a single step after the click: the board must be on its way in from the
    // start, with no loading panel in between.
    EXPECT_TRUE(Showing(TRVScreenUIManager::BoardScreenId)) << "the board slides in at once";
    // Looks at every one of 30 frames, as a loading panel that only flashed up would be gone by
    // the time the slide had settled.
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(Showing(TRVScreenUIManager::LoadingScreenId)) << "frame " << i;
        Step();
    }
    EXPECT_EQ(round->lettersCount, 5);
    EXPECT_EQ(arcade->numberOfTimesGameScreenHasBeenShown, 2);
}

TEST_F(ArcadeScreensTest, OneSlideRunsAtATimeAndAnUnknownScreenIsAnError) {
    arcade->OnPlayButtonClicked();
    // The flag is set within the call itself, before any frame has passed, so even a second press
    // in the same frame is refused.
    ASSERT_TRUE(arcade->transitioning);
    // Presses made while the list slides in are dropped.
    arcade->ShowHelpScreen();
    arcade->OnOptionsButtonClicked();
    arcade->OnLevelScreenBackButtonClicked();
    // A refused slide returns false and leaves the running one alone; afterwards only the list
    // shows.
    EXPECT_FALSE(
        arcade->Transition(TRVScreenUIManager::TitleScreenId, TRVScreenUIManager::HelpScreenId, true));
    Settle();
    EXPECT_TRUE(Showing(TRVScreenUIManager::LevelListScreenId));
    for (const char* id : {TRVScreenUIManager::TitleScreenId, TRVScreenUIManager::HelpScreenId,
                           TRVScreenUIManager::OptionsScreenId})
        EXPECT_FALSE(Showing(id)) << id;

    // The error is announced before the call that causes it. No screen has the id "scores", so the
    // slide must fail before it marks the screens as busy.
    ExpectError("One of the screen ids doesnt exist");
    EXPECT_FALSE(arcade->Transition(TRVScreenUIManager::LevelListScreenId, "scores", true));
    EXPECT_FALSE(arcade->transitioning) << "a failed slide does not lock the screens";
    // Going back to the title proves that the screens still move after the failure.
    arcade->OnLevelScreenBackButtonClicked();
    Settle();
    EXPECT_TRUE(Showing(TRVScreenUIManager::TitleScreenId));
}

// Escape goes back a screen; on the arcade's title it asks to leave the game; on the help it does
// nothing (the help has its own button back).
TEST_F(ArcadeScreensTest, TheBackKeyOnEachScreen) {
    UIEvents* hub = UIEvents::instance.get().get();
    ASSERT_NE(hub, nullptr);
    // Reads the dialog afresh on each call, so one helper serves before and after the key presses.
    const auto asking = [&] { return hub->exitConfirmDialog->GetComponent<ConfirmDialog>()->isVisible; };

    arcade->ShowHelpScreen();
    Settle();
    PressKey(KeyCode::Escape);
    Settle();
    EXPECT_TRUE(Showing(TRVScreenUIManager::HelpScreenId));
    EXPECT_FALSE(asking());
    arcade->OnHelpBackButtonClicked();
    Settle();

    arcade->OnOptionsButtonClicked();
    Settle();
    PressKey(KeyCode::Escape);
    Settle();
    EXPECT_TRUE(Showing(TRVScreenUIManager::TitleScreenId)) << "options -> where they were opened";

    // From here three presses in a row walk the whole way out: board to list, list to title, and
    // on the title the question. The dialog must not show up a step too early.
    PlayALength(3);
    PressKey(KeyCode::Escape);
    Settle();
    EXPECT_TRUE(Showing(TRVScreenUIManager::LevelListScreenId)) << "board -> list";
    EXPECT_TRUE(round->isGameOver) << "the game in play ended";
    PressKey(KeyCode::Escape);
    Settle();
    EXPECT_TRUE(Showing(TRVScreenUIManager::TitleScreenId)) << "list -> title";
    EXPECT_FALSE(asking());
    PressKey(KeyCode::Escape);
    Step(3);
    EXPECT_TRUE(asking()) << "title -> leave the game?";
    // A single dialog is counted as open, so the press did not ask twice.
    EXPECT_EQ(hub->visibleDialogCount, 1);
}

TEST_F(ArcadeScreensTest, OptionsFromTheBoardWaitForACheeredWordAndHoldTheClockWhileOpen) {
    arcade->OnOptionsButtonClicked();
    Settle();
    ASSERT_TRUE(Showing(TRVScreenUIManager::OptionsScreenId));
    // The options screen is one and the same, but its lower button depends on where it was opened:
    // reset from the title, quit from the board.
    EXPECT_TRUE(arcade->resetGameButtonInOptionsScreen->activeSelf()) << "from the title: reset";
    EXPECT_FALSE(arcade->quitGameButtonInOptionsScreen->activeSelf());
    arcade->OnOptionsBackButtonClicked();
    Settle();

    PlayALength(3);
    // The flag is set by hand in place of solving a word. The same press is refused while it is
    // set and works once it is cleared, so the refusal comes from the flag alone.
    round->isInWinningSequence = true;
    arcade->OnOptionsButtonClicked();
    Settle();
    EXPECT_FALSE(Showing(TRVScreenUIManager::OptionsScreenId)) << "refused while a word is cheered";
    round->isInWinningSequence = false;

    arcade->OnOptionsButtonClicked();
    Settle();
    ASSERT_TRUE(Showing(TRVScreenUIManager::OptionsScreenId));
    EXPECT_FALSE(arcade->resetGameButtonInOptionsScreen->activeSelf());
    EXPECT_TRUE(arcade->quitGameButtonInOptionsScreen->activeSelf()) << "from the board: quit";
    // Read after the slide has settled, so time that ran while the options came in does not count.
    const float clock = round->timeLeft;
    Step(static_cast<int>(2 / FRAME)); // frames, not game seconds: the game clock is what stands still
    EXPECT_FLOAT_EQ(round->timeLeft, clock) << "the clock waits while the options are open";
    arcade->OnOptionsBackButtonClicked();
    Settle();
    EXPECT_TRUE(Showing(TRVScreenUIManager::BoardScreenId));
    // A second of game time must now be taken off the clock, which shows that closing the options
    // set it going again.
    StepSeconds(1);
    EXPECT_LT(round->timeLeft, clock) << "and runs again back on the board";

    arcade->OnOptionsButtonClicked();
    Settle();
    arcade->OnExitLevelButtonClicked();
    Settle();
    EXPECT_TRUE(Showing(TRVScreenUIManager::TitleScreenId));
    EXPECT_TRUE(round->isGameOver) << "quitting ends the game";
    // The options had stopped the game clock. Leaving through them must start it again, or
    // whatever runs on game time would stand still on the title.
    EXPECT_EQ(Time::timeScale(), 1);
}

// Until Go, the board behind the start panel shows the chosen length's game, not what the last one left.
TEST_F(ArcadeScreensTest, UnderItsStartPanelTheBoardShowsTheGameAboutToStart) {
    // Length 5 gets stored values of its own, and the game of length 3 is left with a score of 7.
    // Labels kept from the last game would then read differently from every value expected below.
    LevelManager::SaveIfHighScore(5, 12);
    TRVLevelManager::AddNumberOfRounds(5, 2);
    PlayALength(3);
    round->ChangeScore(7);
    arcade->OnGameScreenBackButtonClicked();
    Settle();
    arcade->OnLevelItemClicked(TRVScreenUIManager::LEVEL_CATEGORY, 5);
    Settle();
    // The panel is up and the clock is not running: the game is prepared but not begun, which is
    // the state the labels are checked in.
    ASSERT_TRUE(round->startCanvas && round->startCanvas->activeSelf());
    EXPECT_FALSE(round->timeRunning);
    const auto label = [](const char* path) { return GetLabel(GameObject::Find(path)); };
    EXPECT_EQ(label("Arcade/BoardScreen/ScorePill/ScoreText"), "0000");
    EXPECT_EQ(label("Arcade/BoardScreen/LevelText"), "5-letter words solved: 2");
    EXPECT_EQ(label("Arcade/BoardScreen/BestScoreText"), "BEST: 12");
    const auto* row = GameObject::Find("Arcade/BoardScreen/HintRow")->GetComponent<TRVHintController>();
    ASSERT_NE(row, nullptr);
    // The slots follow the new length, 5, and not the 3 of the game before; no letter has been
    // given away yet.
    EXPECT_EQ(row->word.size(), 5u) << "one blank slot a letter of the coming word";
    EXPECT_EQ(row->hintLength, 0);
}

// Left mid-game, the round ends where it is: its score counts toward the best, and the clock that
// would have run out behind the list shows no game-over panel there.
TEST_F(ArcadeScreensTest, LeavingTheBoardEndsTheGameInPlay) {
    PlayALength(3);
    // Stands in for solved words: 0 plus 4 gives the score that has to be stored when the board is
    // left.
    round->ChangeScore(4);
    arcade->OnGameScreenBackButtonClicked();
    Settle();
    EXPECT_TRUE(Showing(TRVScreenUIManager::LevelListScreenId));
    // Waits longer than a whole round's clock, so a clock still running behind the list would have
    // run out and opened the panel.
    StepSeconds(round->time + 3);
    EXPECT_FALSE(round->gameOverCanvas->activeSelf());
    EXPECT_EQ(LevelManager::GetBestScore(3), 4);
    // Entry 0 is length 3. Its label has changed without the test asking for a refresh.
    EXPECT_EQ(arcade->levelListItems[0]->bestScoreText->text, "4") << "the entry shows it";
}

TEST_F(ArcadeScreensTest, ResetGameErasesEveryStoredValue) {
    // Fills the store with values of different kinds, and one under a key the game does not know.
    // That one must go as well, so the reset has to empty the whole store and not work through a
    // list of known keys. The consent answer from SetUp goes with the rest.
    LevelManager::SaveIfHighScore(4, 9);
    Tarvolin::TRVLevelManager::AddNumberOfRounds(4, 3);
    TRVTile::SetSelectedTileSettingsIndex(2);
    Preferences::SetFloat("SoundVolume", 0);
    Preferences::SetString("somethingElse", "kept?");
    arcade->ResetGame();
    for (const char* key : {"level4bestScore", "level4numOfRoundsPlayed", "selectedTileSettingsIndex",
                            "SoundVolume", "somethingElse", "GDPR_npa"})
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
    // The entries are refreshed before their labels are read; entry 1 is length 4, whose stored 9
    // and 3 must now read as 0.
    arcade->RefreshLevelListItems();
    EXPECT_EQ(arcade->levelListItems[1]->bestScoreText->text, "0");
    EXPECT_EQ(arcade->levelListItems[1]->numberOfWordsFoundText->text, "0");
}

TEST_F(ArcadeScreensTest, ALengthWithoutWordsLeavesTheRoundAsItWas) {
    PlayALength(3);
    // Kept to compare with afterwards: the check for words has to come before the round changes
    // anything, or a refused start would leave a new length with the old word.
    const std::string word = round->currentWord;
    // The lists end at 8 letters, so 9 is the first length past them. The error is expected, and
    // the game in play simply goes on.
    ExpectError("no words of length 9");
    round->StartGame(9);
    EXPECT_EQ(round->lettersCount, 3);
    EXPECT_EQ(round->currentWord, word);
    EXPECT_TRUE(round->timeRunning);
}

TEST_F(ArcadeScreensTest, AReloadedArcadeKeepsOneMusicObject) {
    ASSERT_EQ(GameObject::FindGameObjectsWithTag("Music").size(), 1u);
    // The scene brings its music object along on every load. One that stayed alive across the
    // reload would make two, with the music playing twice, so the count must be 1 again.
    SceneManager::ReloadActiveScene();
    Step(3);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Music").size(), 1u);
}

} // namespace
} // namespace wb::test
