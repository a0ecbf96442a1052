/*
 * Runs a three-letter round in the real arcade scene and checks its labels, tile parts, scoring,
 * panels and camera framing. SetUp loads the scene and goes through the menus to Go, so a test
 * body begins with the clock running and can use the screen manager, controller and board at once.
 * The tests then read the controller's and board's fields directly and compare them with the
 * labels found by path in the scene. Time passes only through the step calls, so waits are counted
 * in simulated frames or seconds.
 */
#include "game/scramble/ArcadeFixture.h"

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/EngineRegistry.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Text.h"
#include "progression/LevelManager.h"
#include "scramble/TRVScreenUIManager.h"

#include <set>

namespace wb::test {
namespace {

// The shipped scene, prefab, clips and word lists, loaded the way the game loads them.
class ArcadeSceneTest : public EngineTest {
protected:
    // A skip or a failed ASSERT in here keeps the test body from running, so the tests can use the
    // three pointers without checking them again.
    void SetUp() override {
        // One clip is enough to tell whether the sounds were rendered. Without them the tests are
        // skipped, not failed.
        if (!Resources::LoadClip("tile_select")) {
            GTEST_SKIP() << "the rendered sounds are missing: build the wb_sounds target first";
        }
        // The component types are registered before the load, since the scene is made of them.
        TypeRegistry& registry = TypeRegistry::Global();
        RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        Preferences::SetString("GDPR_npa", "pa"); // the consent question answered: no dialog over the round
        ASSERT_TRUE(engine->scenes().LoadNow("ArcadeGameScene")) << engine->scenes().lastError();
        arcade = GameObject::Find("ScreenManager")->GetComponent<TRVScreenUIManager>();
        board = GameObject::Find("Board")->GetComponent<TRVGameBoard>();
        ASSERT_NE(arcade, nullptr);
        ASSERT_NE(board, nullptr);
        controller = arcade->gameController.get();
        ASSERT_NE(controller, nullptr);
        // Through the menus: Play on the arcade's title, the length, Go once the word list is in.
        StepSeconds(0.5f);
        arcade->OnPlayButtonClicked();
        StepSeconds(0.5f);
        arcade->OnLevelItemClicked(TRVScreenUIManager::LEVEL_CATEGORY, 3);
        // Waits for the word list, but for 200 frames at most: a list that never loads ends in the
        // failed check below instead of a hang.
        for (int i = 0; i < 200 && !controller->isInitialized; ++i)
            Step();
        StepSeconds(0.5f);
        controller->StartGameAfterInitialize();
        ASSERT_TRUE(controller->timeRunning) << "the menus start a game";
    }

    // A missing object gives a text that names its path, so a failed comparison tells which label
    // was not found. The object at the path must carry a Text, as its component is used unchecked.
    static std::string Label(const std::string& path) {
        GameObject* object = GameObject::Find(path);
        return object != nullptr ? object->GetComponent<Text>()->text : "(missing " + path + ")";
    }

    TRVScreenUIManager* arcade = nullptr;
    TRVGameController* controller = nullptr;
    TRVGameBoard* board = nullptr;
};

TEST_F(ArcadeSceneTest, StartsAThreeLetterGameOnTheShippedWords) {
    EXPECT_EQ(controller->lettersCount, 3);
    EXPECT_EQ(controller->longestWordLength, 8);
    EXPECT_EQ(controller->currentWord.size(), 3u);
    EXPECT_EQ(board->tilesList.size(), 3u);
    // The row must not start out spelling the word, or there would be nothing to sort.
    EXPECT_NE(board->ReadLetters(true), controller->currentWord);
    // Lengths 3 to 8 are the ones on offer; each needs a good stock of words, not just one that
    // exists.
    for (int length = 3; length <= 8; ++length)
        EXPECT_GT(controller->words[length].size(), 100u) << length;
    EXPECT_GT(controller->wordDictionary->wordCount, 10000);
    // The score is padded to four digits: 0 shows as "0000", and 1 later as "0001".
    EXPECT_EQ(Label("Arcade/BoardScreen/ScorePill/ScoreText"), "0000");
    EXPECT_EQ(Label("Arcade/BoardScreen/LevelText"), "3-letter words solved: 0");
    EXPECT_EQ(Label("Arcade/BoardScreen/TimerIcon/Text"), "10");
    EXPECT_EQ(Label("Arcade/BoardScreen/BestScoreText"), "BEST: 0");
    EXPECT_TRUE(GameObject::Find("Arcade/BoardScreen/HelpText") != nullptr);
    // Find passes over inactive objects, so a null result here means hidden. The help text above
    // is expected the other way round.
    EXPECT_EQ(GameObject::Find("Arcade/BoardScreen/TimeBonusText"), nullptr) << "hidden until a bonus";
    EXPECT_EQ(GameObject::Find("Board/CorrectMark"), nullptr) << "hidden until a word is solved";
}

TEST_F(ArcadeSceneTest, TheTileHasItsStylesFontsAndClips) {
    TRVTile* tile = board->tilesList.front().get();
    EXPECT_GE(tile->tileSettings.size(), 3u);
    EXPECT_GE(tile->texts.size(), 3u);
    // A set drops repeats, so its size equals the number of texts only if no two share a font.
    // Three texts with two fonts between them would give 2 against 3.
    std::set<std::string> fonts;
    for (const auto& text : tile->texts)
        fonts.insert(text->fontName);
    EXPECT_EQ(fonts.size(), tile->texts.size()) << "every font object shows another face";
    for (const auto& style : tile->tileSettings) {
        EXPECT_TRUE(style->sprite) << style->gameObject()->name();
        EXPECT_TRUE(style->selectedSound && style->swapSound && style->releaseSound)
            << style->gameObject()->name();
    }
    auto* animation = tile->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    for (const char* clip : {"LetterSelect", "LetterIdle", "LetterSpawn", "LetterCorrect"}) {
        EXPECT_NE(animation->GetState(clip), nullptr) << clip;
    }
    EXPECT_NE(tile->GetComponent<BoxCollider2D>(), nullptr) << "so automation can tap a tile by path";
    EXPECT_NEAR(tile->GetSize(), board->tileSize, 1e-4);
}

TEST_F(ArcadeSceneTest, ASolvedWordScoresAndTheClockEndsOnTheGameOverPanel) {
    TRVGameController& c = *controller;
    ASSERT_TRUE(controller->correctMark);
    EXPECT_NE(controller->correctMark->GetComponent<Animation>()->GetState("CorrectMark"), nullptr);
    // Puts the tiles in the order of the word. Each tile found is taken out of the remaining ones,
    // so a word with a double letter, such as "EGG", gets two different G tiles and not the same
    // one twice. The search result is used unchecked because the row holds just the letters of the
    // word.
    std::vector<Ref<TRVTile>> remaining = board->tilesList, ordered;
    for (char letter : c.currentWord) {
        auto it = std::find_if(remaining.begin(), remaining.end(),
                               [&](const Ref<TRVTile>& t) { return t->GetText()[0] == letter; });
        ordered.push_back(*it);
        remaining.erase(it);
    }
    // The list order and the tiles' places are changed together, so both spell the word from left
    // to right. The target has to be set before the tile is moved to it.
    board->tilesList = ordered;
    for (size_t i = 0; i < ordered.size(); ++i) {
        ordered[i]->SetTargetXPos(board->columnsList[i]);
        ordered[i]->MoveToTargetPosNow();
    }
    // Kept now because the next round of letters replaces currentWord, while the game-over panel
    // is later asked for this one.
    const std::string solved = c.currentWord;
    // Starts the check directly, with no drag. The mark must be up at once, before any frame has
    // passed; the labels are read after the cheer has had its time.
    c.CallCheckWordCouroutine();
    EXPECT_TRUE(c.correctMark->activeSelf());
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(c.score, 1);
    EXPECT_EQ(Label("Arcade/BoardScreen/ScorePill/ScoreText"), "0001");
    EXPECT_EQ(Label("Arcade/BoardScreen/LevelText"), "3-letter words solved: 1");
    EXPECT_EQ(Label("Arcade/BoardScreen/BestScoreText"), "BEST: 1");

    // Waits for whatever the clock still has, read at this moment, and a little more for the panel
    // to open.
    StepSeconds(c.timeLeft + 1.5);
    ASSERT_TRUE(c.gameOverCanvas->activeSelf());
    EXPECT_EQ(Label("GameOverPanel/ScoreTexts/TextScore"), "Score: 1");
    EXPECT_EQ(Label("GameOverPanel/ScoreTexts/TextHighScore"), "High Score: 1");
    // The panel tells the round's story: the word the clock ran out on, the words solved, a new best.
    EXPECT_EQ(Label("GameOverPanel/Dialog/MissedWord"), "The word was " + c.currentWord);
    EXPECT_EQ(Label("GameOverPanel/Dialog/SolvedWords"), "Solved: " + solved);
    EXPECT_TRUE(GameObject::Find("GameOverPanel/Dialog/NewBest") != nullptr) << "the new best is cheered";
    // The result is stored twice: as the best of length 3, and under a key that begins with the
    // scene's name.
    EXPECT_EQ(LevelManager::GetBestScore(3), 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("ArcadeGameSceneHighScore"), 1);
}

TEST_F(ArcadeSceneTest, ThePanelsCarryTheirScoreTexts) {
    // Both panels are inactive during a round. Their texts are looked up through the panel's own
    // transform, which reaches children that a search by path from the scene would pass over.
    for (const Ref<GameObject>& panel : {controller->gameOverCanvas, controller->victoryCanvas}) {
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_NE(panel->transform().Find("ScoreTexts/TextScore"), nullptr) << panel->name();
        EXPECT_NE(panel->transform().Find("ScoreTexts/TextHighScore"), nullptr) << panel->name();
    }
}

// From 9:21 upright to 21:9 wide the camera keeps the round's 10 x 10 units in view (a tall screen
// sees more height, not bigger tiles), the meadow covers all of the view, and the row fits across.
TEST_F(ArcadeSceneTest, EveryAspectSeesTheWholeRoundOverTheMeadow) {
    const struct {
        int width, height;
    } screens[] = {{900, 2100},  {1080, 1920}, {1200, 1600}, {1000, 1000},
                   {1600, 1200}, {1920, 1080}, {2520, 1080}};
    const Camera* camera = Camera::main();
    const auto* meadow = GameObject::Find("Background")->GetComponent<SpriteRenderer>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(meadow, nullptr);
    for (const auto& c : screens) {
        engine->System<ScreenSystem>().SetSize(c.width, c.height);
        // A few frames let the camera and the background follow the new screen size before they
        // are measured.
        Step(4);
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        // The orthographic size is half the view's height. At 900x2100 the aspect is 0.43, so 10
        // units across need about 23.3 in height and a size near 11.7; at 2520x1080 the height is
        // 10 and the width about 23.3.
        const float high = 2 * camera->orthographicSize, wide = high * camera->aspect();
        EXPECT_GE(wide, 10 - 1e-3) << size;
        EXPECT_GE(high, 10 - 1e-3) << size;
        // The checks above allow a view that is too large; this one asks that at least one side is
        // 10 units, so the tiles are as big as the screen permits. On a square screen both sides
        // are.
        EXPECT_TRUE(wide <= 10 + 1e-3 || high <= 10 + 1e-3)
            << size << ": the view is wider than it needs both ways";
        // The edges are compared with half the view on either side of zero, which counts on a
        // camera centred on the origin.
        const Bounds b = meadow->bounds();
        EXPECT_LE(b.min().x, -wide / 2) << size;
        EXPECT_GE(b.max().x, wide / 2) << size;
        EXPECT_LE(b.min().y, -high / 2) << size;
        EXPECT_GE(b.max().y, high / 2) << size;
        ASSERT_FALSE(board->columnsList.empty());
        // Columns are the centres of the tiles, so half a tile is added outward to get the edge of
        // the row.
        EXPECT_GT(board->columnsList.front() - board->tileSize / 2, -wide / 2) << size;
        EXPECT_LT(board->columnsList.back() + board->tileSize / 2, wide / 2) << size;
    }
}

} // namespace
} // namespace wb::test
