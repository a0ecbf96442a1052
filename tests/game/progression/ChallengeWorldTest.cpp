#include "ads/AdMobController.h"
#include "board/BoardBarKeys.h"
#include "board/BoardState.h"
#include "board/GameBoard.h"
#include "board/GameEventManager.h"
#include "board/GameManager.h"
#include "board/GameScreenController.h"
#include "board/GameTile.h"
#include "board/TutorialDialogsController.h"
#include "engine/Camera.h"
#include "engine/EngineRegistry.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/PreferencesStore.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/TextMesh.h"
#include "game/GameRegistry.h"
#include "platform/DeviceInfo.h"
#include "progression/ChallengeLevelController.h"
#include "progression/ChallengeScoring.h"
#include "progression/CountingText.h"
#include "progression/EndLevelDialogController.h"
#include "progression/LevelManager.h"
#include "progression/LostLevelDialogController.h"
#include "screens/GenericButton.h"
#include "screens/LoadingScreenController.h"
#include "screens/OptionsDialogController.h"
#include "support/EngineFixture.h"
#include "support/ErrorWatch.h"
#include "util/Util.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace wb::test {
namespace {

// The shipped "Level" scene, played in the engine as a player would: the board's words are swiped
// with the pointer over the tiles. Board files a test writes itself come before the shipped ones.
class ChallengeWorldTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
        Screen::State().SetSize(1280, 800);
        folder = std::filesystem::temp_directory_path() /
                 ("wb-world-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "boards");
        // The test fixtures have a "Level" scene of their own: the shipped one is wanted here.
        engine->resources().SetRoots({folder, WB_ASSET_DIR, WB_GENERATED_ASSET_DIR});
        // The consent question was answered and the tutorial seen, unless a test says otherwise.
        Preferences::SetString("GDPR_npa", "pa");
        Preferences::SetInt(GameScreenController::TutorialSeenKey(ChallengeLevelController::TUTORIAL_SECTION),
                            1);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A new run on the same preferences, as a second launch would be.
    void NewRun() {
        EngineOptions options = RunOptions();
        options.assetRoots = {folder, WB_ASSET_DIR, WB_GENERATED_ASSET_DIR};
        EngineTest::NewRun(options);
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
        Screen::State().SetSize(1280, 800);
        Preferences::SetString("GDPR_npa", "pa");
        Preferences::SetInt(GameScreenController::TutorialSeenKey(ChallengeLevelController::TUTORIAL_SECTION),
                            1);
    }

    void Load(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().LoadNow(scene)) << engine->scenes().lastError();
        Step(2);
        world = FindObjectOfType<ChallengeLevelController>();
        screen = GameScreenController::instance.get().get();
        ASSERT_NE(world, nullptr);
        ASSERT_NE(screen, nullptr);
    }

    GameBoard* Board() const { return world->gameBoard.get(); }
    BoardState& State() const { return *world->gameManager->activeBoardState; }

    // --- The pointer over the tiles -----------------------------------------------------------------
    void PointerAt(int cell) {
        GameTile* tile = Board()->boardTiles[static_cast<size_t>(cell)].get();
        ASSERT_NE(tile, nullptr) << cell;
        Input::State().InjectMousePosition(
            Camera::main()->WorldToScreenPoint(tile->transform().position()).xy());
    }
    void Swipe(const std::vector<int>& cells) {
        PointerAt(cells.front());
        Input::State().InjectMouseButton(0, true);
        Step();
        for (size_t i = 1; i < cells.size(); ++i) {
            PointerAt(cells[i]);
            Step();
        }
        Input::State().InjectMouseButton(0, false);
        Step();
    }
    // The cells of a path of neighbouring free letters spelling the word; empty when there is none.
    std::vector<int> PathOf(const std::string& word, std::vector<int> path = {}) const {
        if (path.size() == word.size())
            return path;
        const BoardState& s = State();
        const int n = s.wordBoardSize;
        for (int cell = 0; cell < n * n; ++cell) {
            if (s.tileLetters[static_cast<size_t>(cell)] != static_cast<char16_t>(word[path.size()]) ||
                s.tileStates[static_cast<size_t>(cell)] == TileState::Found ||
                std::find(path.begin(), path.end(), cell) != path.end())
                continue;
            if (!path.empty() &&
                (std::abs(cell / n - path.back() / n) > 1 || std::abs(cell % n - path.back() % n) > 1))
                continue;
            path.push_back(cell);
            if (auto found = PathOf(word, path); !found.empty())
                return found;
            path.pop_back();
        }
        return {};
    }
    void SwipeWord(const std::string& word) {
        const std::vector<int> path = PathOf(word);
        ASSERT_FALSE(path.empty()) << word;
        Swipe(path);
        StepSeconds(0.5); // the word lands in the grid
    }
    int SolveAll() {
        int letters = 0;
        const std::vector<std::string> words = State().words;
        for (const std::string& word : words) {
            SwipeWord(word);
            letters += static_cast<int>(word.size());
        }
        return letters;
    }

    void Key(KeyCode key) {
        Input::State().InjectKey(key, true);
        Step();
        Input::State().InjectKey(key, false);
        Step();
    }
    void Click(IButtonHandler* handler, const std::string& name) {
        GameObject* o = Util::FindInLoadedScenes(name);
        ASSERT_NE(o, nullptr) << name;
        auto* button = o->GetComponent<GenericButton>();
        ASSERT_NE(button, nullptr) << name;
        handler->HandleButtonClick(button);
    }

    std::filesystem::path folder;
    ChallengeLevelController* world = nullptr;
    GameScreenController* screen = nullptr;
};

// --- Finishing a world --------------------------------------------------------------------------------

TEST_F(ChallengeWorldTest, FinishingAWorldStoresItsResultAndTheResultsCountItOut) {
    Load("Level1");
    EXPECT_EQ(world->worldNumber, 1);
    EXPECT_EQ(world->parSeconds, 20);
    EXPECT_EQ(world->worldLabel->text, "World 1");
    const int letters = SolveAll();
    ASSERT_TRUE(world->isFinished);
    EXPECT_LT(world->finalSeconds, 5);
    EXPECT_EQ(world->score, ChallengeScoring::Score(letters, world->finalSeconds, 20));
    EXPECT_EQ(world->stars, 3);
    EXPECT_EQ(world->carrotsEarned, 15);

    // Stored at once, before the results are even shown.
    EXPECT_EQ(LevelManager::GetBestScore(1), world->score);
    EXPECT_EQ(LevelManager::GetNumberOfStars(1), 3);
    EXPECT_EQ(LevelManager::GetAvailableCoins(), 15);
    EXPECT_TRUE(LevelManager::IsBeaten(1));
    EXPECT_TRUE(LevelManager::IsUnlocked(2));

    // The clock stopped with the last word; the results count the score and pay the carrots.
    const float stopped = world->elapsedSeconds;
    StepSeconds(5);
    EXPECT_EQ(world->elapsedSeconds, stopped);
    EXPECT_EQ(GameEventManager::state.get(), GameEventManager::GameStateGameOverWin);
    EndLevelDialogController* results = world->endLevelDialog.get();
    ASSERT_TRUE(results->IsVisible());
    EXPECT_TRUE(results->isCountingDone);
    EXPECT_EQ(results->scoreCountingText->textMesh->text, std::to_string(world->score));
    EXPECT_TRUE(results->newHighScoreMessage->activeSelf()) << "a first finish beats the best of 0";
    EXPECT_TRUE(results->mContinueButton->activeSelf());
    EXPECT_TRUE(world->carrotReward->activeSelf());
    EXPECT_EQ(world->carrotReward->transform().Find("Text")->gameObject()->GetComponent<TextMesh>()->text,
              "+15");
    EXPECT_EQ(world->scoreLabel->text, std::to_string(world->score));

    // The challenge leaderboard keeps the score once the local service has signed in.
    StepSeconds(1);
    EXPECT_NE(Preferences::GetString("localLeaderboard_WB-LB-CHALLENGE").find(std::to_string(world->score)),
              std::string::npos);

    // Continue plays world 2 through the loading relay.
    Click(results, "ContinueButton");
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "Level2");
}

// Carrots come only for stars above the world's best so far; the stored stars never go down.
TEST_F(ChallengeWorldTest, AReplayPaysOnlyForTheStarsItAdds) {
    const struct {
        int previousStars;
        float waitSeconds; // before the first word
        int stars, carrots, storedStars;
    } cases[] = {
        {0, 0, 3, 15, 3},
        {3, 0, 3, 0, 3},
        {1, 0, 3, 10, 3},
        {3, 25, 2, 0, 3}, // slower than before: no carrots, the three stars stay
        {0, 45, 1, 5, 1},
        // A damaged count above three stands for three: it pays nothing and is set back to three, so
        // the world shows its stars again.
        {7, 0, 3, 0, 3},
        {7, 45, 1, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.previousStars) + " stars before, " + std::to_string(c.waitSeconds) +
                     " s");
        NewRun();
        LevelManager::SetNumberOfStars(1, c.previousStars);
        LevelManager::SetAvailableCoins(7);
        Load("Level1");
        StepSeconds(c.waitSeconds);
        SolveAll();
        EXPECT_EQ(world->stars, c.stars);
        EXPECT_EQ(world->carrotsEarned, c.carrots);
        EXPECT_EQ(LevelManager::GetAvailableCoins(), 7 + c.carrots);
        EXPECT_EQ(LevelManager::GetNumberOfStars(1), c.storedStars);
    }
}

// The results' line under the score tells of the next world, which the last world does not have.
TEST_F(ChallengeWorldTest, TheResultsOfTheLastWorldDoNotPromiseANextOne) {
    const struct {
        int world;
        const char* line;
    } cases[] = {{23, "The next world is open!"}, {24, "That was the last world!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        NewRun();
        Load("Level" + std::to_string(c.world));
        SolveAll();
        StepSeconds(5);
        EndLevelDialogController* results = world->endLevelDialog.get();
        ASSERT_TRUE(results->isCountingDone);
        ASSERT_TRUE(results->text->activeInHierarchy());
        EXPECT_EQ(results->text->GetComponent<TextMesh>()->text, c.line);
    }
}

TEST_F(ChallengeWorldTest, ABestScoreIsNotLoweredByAWorseRound) {
    LevelManager::SaveIfHighScore(2, 5000);
    Load("Level2");
    SolveAll();
    EXPECT_EQ(LevelManager::GetBestScore(2), 5000);
    StepSeconds(5);
    EXPECT_FALSE(world->endLevelDialog->newHighScoreMessage->activeSelf());
    EXPECT_EQ(world->endLevelDialog->bestScoreCountingText->textMesh->text, "BEST: 5000");
}

// --- The clock, pauses and the back key ----------------------------------------------------------------

TEST_F(ChallengeWorldTest, BackTwiceOpensThenClosesTheOptionsAndTheClockStopsBetween) {
    Load("Level2");
    StepSeconds(1);
    const float before = world->elapsedSeconds;
    EXPECT_NEAR(before, 1, 0.1);
    OptionsDialogController* options = screen->optionsDialogController.get();
    ASSERT_NE(options, nullptr);

    Key(KeyCode::Escape);
    EXPECT_TRUE(options->IsVisible());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(screen->isPaused);
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_NEAR(world->elapsedSeconds, before, 0.07);
    EXPECT_FALSE(Board()->enabled()) << "the letters take nothing under the dialog";

    Key(KeyCode::Escape);
    EXPECT_FALSE(options->IsVisible());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(screen->isPaused);
    StepSeconds(1);
    EXPECT_NEAR(world->elapsedSeconds, before + 1, 0.15);
    EXPECT_TRUE(Board()->enabled());
}

TEST_F(ChallengeWorldTest, TheDebugKeysPauseAndResumeTheClock) {
    Load("Level3");
    StepSeconds(0.5);
    Key(KeyCode::F1);
    EXPECT_TRUE(screen->isPaused);
    const float paused = world->elapsedSeconds;
    Step(60); // real frames: the board's own debug key stops the game clock as well
    EXPECT_EQ(world->elapsedSeconds, paused);
    Key(KeyCode::F2);
    StepSeconds(1);
    EXPECT_GT(world->elapsedSeconds, paused + 0.9f);
}

// The first world shows the tutorial; back closes it and nothing else, and the clock waits for it.
TEST_F(ChallengeWorldTest, BackWithTheTutorialOpenOnlyClosesTheTutorial) {
    Preferences::DeleteKey(GameScreenController::TutorialSeenKey("Challenge"));
    Load("Level1");
    TutorialDialogsController* tutorial = screen->tutorialDialogController.get();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->IsVisible());
    StepSeconds(3);
    EXPECT_LT(world->elapsedSeconds, 0.1f);

    Key(KeyCode::Escape);
    EXPECT_FALSE(tutorial->IsVisible());
    EXPECT_FALSE(screen->optionsDialogController->IsVisible());
    EXPECT_FALSE(screen->isPaused);
    StepSeconds(1);
    EXPECT_GT(world->elapsedSeconds, 0.9f);
}

// Back pressed as the first world appears (held through the loading screen): the clock never runs
// under the options or the tutorial, and the first-time tutorial is not closed unread by that press.
TEST_F(ChallengeWorldTest, BackAsTheFirstWorldAppearsNeitherRunsTheClockNorLosesTheTutorial) {
    Preferences::DeleteKey(GameScreenController::TutorialSeenKey("Challenge"));
    ASSERT_TRUE(engine->scenes().LoadNow("Level1"));
    Input::State().InjectKey(KeyCode::Escape, true);
    Step();
    Input::State().InjectKey(KeyCode::Escape, false);
    Step();
    world = FindObjectOfType<ChallengeLevelController>();
    screen = GameScreenController::instance.get().get();
    ASSERT_NE(world, nullptr);
    OptionsDialogController* options = screen->optionsDialogController.get();
    TutorialDialogsController* tutorial = screen->tutorialDialogController.get();
    bool tutorialSeen = false;
    for (int press = 0; press < 3 && (options->IsVisible() || tutorial->IsVisible()); ++press) {
        tutorialSeen = tutorialSeen || tutorial->IsVisible();
        const float before = world->elapsedSeconds;
        StepSeconds(1);
        EXPECT_EQ(world->elapsedSeconds, before) << "a dialog is open";
        Key(KeyCode::Escape);
        tutorialSeen = tutorialSeen || tutorial->IsVisible();
    }
    EXPECT_TRUE(tutorialSeen);
    EXPECT_FALSE(options->IsVisible());
    EXPECT_FALSE(tutorial->IsVisible());
    StepSeconds(1);
    EXPECT_GT(world->elapsedSeconds, 0.9f);
}

// A tap on the open tutorial, away from its buttons, closes it once it has stood for a second; a
// quicker tap closes it only when it is the second.
TEST_F(ChallengeWorldTest, ATapClosesTheTutorialAfterASecondOrAtTheSecondTap) {
    const struct {
        std::vector<double> tapsAfter; // seconds after the previous tap (the first: after showing)
        std::vector<bool> openAfterEach;
    } cases[] = {{{0.3, 0.3}, {true, false}}, {{1.2}, {false}}, {{0.1, 1.5}, {true, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tapsAfter.size());
        NewRun();
        Preferences::DeleteKey(GameScreenController::TutorialSeenKey("Challenge"));
        Load("Level1");
        TutorialDialogsController* tutorial = screen->tutorialDialogController.get();
        ASSERT_TRUE(tutorial->IsVisible());
        for (size_t i = 0; i < c.tapsAfter.size(); ++i) {
            StepSeconds(c.tapsAfter[i]);
            Input::State().InjectMousePosition({640, 420}); // the page's text
            Input::State().InjectMouseButton(0, true);
            Step();
            Input::State().InjectMouseButton(0, false);
            Step();
            EXPECT_EQ(tutorial->IsVisible(), c.openAfterEach[i]) << "tap " << i + 1;
        }
        EXPECT_FALSE(screen->isPaused) << "closed, the world goes on";
    }
}

TEST_F(ChallengeWorldTest, OneTimeTutorialsShowOnceWhileShowTutorialShowsEveryTime) {
    Preferences::DeleteKey(GameScreenController::TutorialSeenKey("Challenge"));
    Load("Level2");
    TutorialDialogsController* tutorial = screen->tutorialDialogController.get();
    ASSERT_TRUE(tutorial->IsVisible()) << "the first world played shows it, whichever it is";
    EXPECT_EQ(Preferences::GetInt("hasSeenTutorial_Challenge"), 1);
    tutorial->Hide();
    Step();

    screen->ShowOneTimeOnlyTutorial("Challenge");
    EXPECT_FALSE(tutorial->IsVisible());
    screen->ShowTutorial("Challenge");
    EXPECT_TRUE(tutorial->IsVisible());
    EXPECT_TRUE(tutorial->transform().Find("Challenge")->gameObject()->activeSelf());
    tutorial->Hide();

    // Another section has its own flag; a page the dialog lacks shows only the dialog's own parts.
    screen->ShowOneTimeOnlyTutorial("Keys");
    EXPECT_EQ(Preferences::GetInt("hasSeenTutorial_Keys"), 1);
    EXPECT_TRUE(tutorial->IsVisible());
    EXPECT_FALSE(tutorial->transform().Find("Challenge")->gameObject()->activeSelf());
    tutorial->Hide();
    screen->ShowOneTimeOnlyTutorial("Keys");
    EXPECT_FALSE(tutorial->IsVisible());

    // A new visit does not show it again.
    Load("Level3");
    EXPECT_FALSE(screen->tutorialDialogController->IsVisible());
}

// Losing the window's focus during play waits under the pause board and saves; a tap carries on.
TEST_F(ChallengeWorldTest, LosingTheFocusPausesUnderThePauseBoardAndATapCarriesOn) {
    Load("Level4");
    StepSeconds(1);
    LevelManager::AddCoins(3); // something not yet saved
    ASSERT_TRUE(engine->preferences().IsDirty());
    engine->ApplicationFocus(false);
    EXPECT_FALSE(engine->preferences().IsDirty()) << "saved on the way to the background";
    Step();
    EXPECT_TRUE(screen->isPaused);
    EXPECT_TRUE(screen->unpauseButton->activeSelf());
    EXPECT_TRUE(screen->pausedText->activeInHierarchy());
    EXPECT_EQ(AdMobController::bannerCovers.get(), 1) << "the banner is put away under the pause board";
    const float paused = world->elapsedSeconds;
    engine->ApplicationFocus(true); // coming back does not start the clock by itself
    StepSeconds(3);
    EXPECT_EQ(world->elapsedSeconds, paused);
    EXPECT_FALSE(Board()->enabled());

    Click(screen, "UnpauseButton");
    EXPECT_FALSE(screen->isPaused);
    EXPECT_EQ(AdMobController::bannerCovers.get(), 0);
    EXPECT_FALSE(screen->unpauseButton->activeSelf());
    StepSeconds(1);
    EXPECT_GT(world->elapsedSeconds, paused + 0.9f);

    // With a dialog open the game is stopped already: no pause board over it.
    Key(KeyCode::Escape);
    engine->ApplicationFocus(false);
    EXPECT_FALSE(screen->isWaitingForUnpauseTap);
    Key(KeyCode::Escape);

    // Left while the pause board waits, the world gives the banner back to the next screen.
    engine->ApplicationFocus(false);
    ASSERT_TRUE(screen->isWaitingForUnpauseTap);
    ASSERT_TRUE(engine->scenes().LoadNow("LoadingScene"));
    Step();
    EXPECT_EQ(AdMobController::bannerCovers.get(), 0);
}

// "Tap anywhere to carry on" has its keys too: Enter, the keypad's Enter and the pad's first button
// carry on as a tap does, so a keyboard, pad or remote is not left on the pause board.
TEST_F(ChallengeWorldTest, EnterOrThePadsFirstButtonCarriesOnFromThePauseBoard) {
    struct Press {
        const char* name;
        std::function<void(bool)> press;
    };
    const Press presses[] = {
        {"Return", [](bool down) { Input::State().InjectKey(KeyCode::Return, down); }},
        {"KeypadEnter", [](bool down) { Input::State().InjectKey(KeyCode::KeypadEnter, down); }},
        {"pad button 0", [](bool down) { Input::State().InjectPadButton(0, down); }},
    };
    Load("Level4");
    StepSeconds(1);
    // The keys are on the bar's hint button: the press that carries on must not ask for a hint too.
    BoardBarKeys* barKeys = FindObjectOfType<BoardBarKeys>();
    ASSERT_NE(barKeys, nullptr);
    barKeys->GiveKeysToBar();
    Step();
    const int hints = world->gameManager->currentHints;
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        engine->ApplicationFocus(false);
        engine->ApplicationFocus(true);
        Step();
        ASSERT_TRUE(screen->isWaitingForUnpauseTap);
        const float paused = world->elapsedSeconds;
        p.press(true);
        Step();
        p.press(false);
        Step();
        EXPECT_FALSE(screen->isWaitingForUnpauseTap);
        EXPECT_FALSE(screen->isPaused);
        EXPECT_FALSE(screen->unpauseButton->activeSelf());
        StepSeconds(1);
        EXPECT_GT(world->elapsedSeconds, paused + 0.9f);
        EXPECT_EQ(world->gameManager->currentHints, hints);
    }
}

// Between the last word and the results nothing is in play any more: leaving the window then saves but
// puts up no pause board for the results to sweep away.
TEST_F(ChallengeWorldTest, LosingTheFocusAfterTheLastWordPutsUpNoPauseBoard) {
    Load("Level2");
    SolveAll();
    ASSERT_TRUE(world->isFinished);
    ASSERT_FALSE(world->endLevelDialog->IsVisible()) << "the results are still to come";
    engine->ApplicationFocus(false);
    Step();
    EXPECT_FALSE(screen->isWaitingForUnpauseTap);
    EXPECT_FALSE(screen->unpauseButton->activeSelf());
    engine->ApplicationFocus(true);
    StepSeconds(5);
    EXPECT_TRUE(world->endLevelDialog->IsVisible());
    EXPECT_TRUE(world->endLevelDialog->isCountingDone);
}

// A television sees the world from further away, once: a change of screen size does not push the
// camera further back each time. Its tutorial tells of the remote instead of swiping.
TEST_F(ChallengeWorldTest, OnATelevisionTheCameraStandsFurtherBackOnceAndTheTutorialSpeaksOfTheRemote) {
    struct TelevisionModel {
        TelevisionModel() { DeviceInfo::SetModel(std::string("Fire TV ") + Util::TV_MODEL_MARK); }
        ~TelevisionModel() { DeviceInfo::ResetModel(); }
    } television;
    Preferences::DeleteKey(GameScreenController::TutorialSeenKey("Challenge"));
    Load("Level1");
    const float base = 5;
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, base + GameScreenController::TV_CAMERA_ENLARGEMENT);
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{1280, 800}}) {
        Screen::State().SetSize(w, h);
        Step(2);
    }
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, base + GameScreenController::TV_CAMERA_ENLARGEMENT);
    TutorialDialogsController* tutorial = screen->tutorialDialogController.get();
    ASSERT_TRUE(tutorial->IsVisible());
    EXPECT_TRUE(tutorial->transform().Find("Challenge/TV")->gameObject()->activeInHierarchy());
    EXPECT_FALSE(tutorial->transform().Find("Challenge/NonTV")->gameObject()->activeInHierarchy());
}

// --- The bus ---------------------------------------------------------------------------------------------

TEST_F(ChallengeWorldTest, ASecondVisitSubscribesOnceAndAScreenThatLeftIsNeverCalled) {
    Load("Level1");
    Load("Level2");
    EXPECT_EQ(GameEventManager::GameStart->liveCount(), 1u);
    EXPECT_EQ(GameEventManager::GamePause->liveCount(), 1u);
    EXPECT_EQ(GameEventManager::GameUnpause->liveCount(), 1u);
    EXPECT_EQ(GameEventManager::GameOverWin->liveCount(), 1u);
    EXPECT_EQ(GameEventManager::GameOverLost->liveCount(), 1u);
    EXPECT_EQ(GameEventManager::GameInitialize->liveCount(), 1u);
    EXPECT_EQ(GameEventManager::BossDefeat->liveCount(), 1u);
    EXPECT_EQ(GameEventManager::ComponentStarted->liveCount(), 1u);
    EXPECT_EQ(GameEventManager::AllAwaitedComponentsStarted->liveCount(), 1u);

    ASSERT_TRUE(engine->scenes().LoadNow("LoadingScene"));
    Step();
    EXPECT_EQ(GameScreenController::instance.get().get(), nullptr);
    EXPECT_EQ(GameEventManager::GamePause->liveCount(), 0u);
    EXPECT_EQ(GameEventManager::AllAwaitedComponentsStarted->liveCount(), 0u);
    GameEventManager::TriggerGamePause();
    GameEventManager::TriggerComponentStartedEvent(nullptr);
}

// --- Losing ----------------------------------------------------------------------------------------------

// c a t
// d o g      "eof" can be swiped at first (e-o-f), but once "dog" takes the o its e and f no
// e . f      longer touch: a hand-made dead end (shipped boards never strand).
TEST_F(ChallengeWorldTest, ADeadEndOpensTheLostDialogWhoseRestartPlaysTheWorldAgain) {
    std::ofstream(folder / "boards" / "Challenge_0.txt")
        << "Challenge_0,3,cat_dog_eof,11c11a11t11d11o11g11e00011f";
    Load("Level1");
    SwipeWord("dog");
    SwipeWord("cat");
    LostLevelDialogController* lost = screen->lostLevelDialogController.get();
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(lost->IsVisible());
    EXPECT_EQ(GameEventManager::state.get(), GameEventManager::GameStateGameOverLost);
    EXPECT_TRUE(world->isFinished);
    EXPECT_FALSE(Board()->enabled());
    EXPECT_FALSE(LevelManager::IsBeaten(1));
    EXPECT_EQ(LevelManager::GetBestScore(1), 0);
    const float stopped = world->elapsedSeconds;
    StepSeconds(1);
    EXPECT_EQ(world->elapsedSeconds, stopped);

    // Back does not open the options over it.
    Key(KeyCode::Escape);
    EXPECT_FALSE(screen->optionsDialogController->IsVisible());

    Click(lost, "RestartButton");
    Step(3);
    world = FindObjectOfType<ChallengeLevelController>();
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(world->isFinished);
    EXPECT_EQ(world->lettersFound, 0);
    EXPECT_EQ(GameEventManager::state.get(), GameEventManager::GameStatePlaying);
    EXPECT_FALSE(GameScreenController::instance.get()->lostLevelDialogController->IsVisible());

    Click(GameScreenController::instance.get()->lostLevelDialogController.get(), "QuitButton");
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "TitleScene");
}

TEST_F(ChallengeWorldTest, AWorldThatDoesNotExistGoesBackToTheWorldList) {
    ASSERT_TRUE(engine->scenes().LoadNow("Level25"));
    Step(2);
    ExpectError("no challenge world 25");
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "WorldSelectScene");
}

TEST_F(ChallengeWorldTest, TheSceneWithoutANumberPlaysTheChosenWorld) {
    EXPECT_EQ(ChallengeLevelController::WorldFor(-1), 1);
    LevelManager::levelNo = 9;
    EXPECT_EQ(ChallengeLevelController::WorldFor(-1), 9);
    EXPECT_EQ(ChallengeLevelController::WorldFor(12), 12);
    EXPECT_EQ(ChallengeLevelController::WorldFor(0), 0);
    EXPECT_EQ(ChallengeLevelController::WorldFor(25), 0);
    Load("Level");
    EXPECT_EQ(world->worldNumber, 9);
    EXPECT_EQ(world->parSeconds, 45);
}

} // namespace
} // namespace wb::test
