#include "e2e/ArcadeGame.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace wb::e2e {
namespace {

// The arcade round played as a player would: read the row, tap tiles until it spells the word.
class ArcadeRound : public ArcadeGame {
protected:
    void SetUp() override { StartGame(); }
};

TEST_F(ArcadeRound, SpellingTheWordScoresSoundsAndDealsTheNext) {
    const std::string first = Get("GameController TRVGameController.currentWord").get<std::string>();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(Get("GameController TRVGameController.lettersCount"), 3);
    Ok("sounds");
    ASSERT_TRUE(SolveWord()) << "the row never counted as a word";
    Ok("step 60"); // the celebration, then the next deal
    EXPECT_EQ(Get("GameController TRVGameController.wordsCount"), 1);
    const std::string next = Get("GameController TRVGameController.currentWord").get<std::string>();
    EXPECT_EQ(next.size(), 3u);
    std::set<std::string> clips;
    const auto sounds = Ok("sounds");
    for (const auto& s : sounds["sounds"])
        clips.insert(s.value("clip", ""));
    EXPECT_TRUE(clips.count("word_correct")) << "the correct-word sound played";
    EXPECT_TRUE(clips.count("new_word")) << "the new-word sound played";
    EXPECT_EQ(Get("Arcade/BoardScreen/ScorePill/ScoreText Text.text").get<std::string>().size(), 4u)
        << "four digits";
}

TEST_F(ArcadeRound, FiveWordsLevelUpToFourLettersWithItsMomentAndTheTimeItAdds) {
    for (int word = 0; word < 5; ++word) {
        ASSERT_TRUE(SolveWord()) << "word " << word + 1;
        if (word < 4) {
            Ok("step 60");
        }
    }
    const float timeAtLevelUp = TimeLeft();
    Sounds();
    // The celebration, then the level-up: its banner, its sound and the new length's first word.
    for (int i = 0; i < 30 && !Active("LevelUpBanner"); ++i)
        Ok("step 2");
    ASSERT_TRUE(Active("LevelUpBanner"));
    EXPECT_EQ(TextOf("LevelUpBanner/Band/Ribbon/Text"), "Level 2 \u2014 4 letters!");
    EXPECT_EQ(Get("GameController TRVGameController.lettersCount"), 4);
    EXPECT_EQ(Word().size(), 4u);
    EXPECT_EQ(TextOf("Arcade/BoardScreen/LevelText"), "4-letter words solved: 0");
    const std::vector<std::string> sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "level_up"), sounds.end());
    // The bonus label tells the seconds the clock actually got: the level's and the new word's.
    const std::string bonus = TextOf("Arcade/BoardScreen/TimeBonusText");
    ASSERT_EQ(bonus.rfind('+', 0), 0u) << bonus;
    const float added = std::stof(bonus.substr(1));
    EXPECT_GT(added, 5) << "more than the level-up figure alone";
    EXPECT_NEAR(TimeLeft(), timeAtLevelUp + added, 1.5) << bonus << " from " << timeAtLevelUp;
    Ok("step 90");
    EXPECT_FALSE(Active("LevelUpBanner")) << "the moment passes";
}

TEST_F(ArcadeRound, AGameLeftAloneEndsOnTheGameOverPanelAndItsBestScoreLasts) {
    ASSERT_TRUE(SolveWord());
    for (int i = 0; i < 200 && !Get("GameController TRVGameController.isGameOver").get<bool>(); ++i)
        Ok("step 30");
    ASSERT_TRUE(Get("GameController TRVGameController.isGameOver").get<bool>());
    // The time-up sequence plays before the panel comes in.
    for (int i = 0; i < 10 && !Get("GameOverPanel GameObject.active").get<bool>(); ++i)
        Ok("step 30");
    EXPECT_EQ(Get("GameOverPanel GameObject.active"), true);
    const std::string score = Get("GameOverPanel/ScoreTexts/TextScore Text.text").get<std::string>();
    EXPECT_EQ(score.rfind("Score: ", 0), 0u) << score;
    const std::string best = Get("Arcade/BoardScreen/BestScoreText Text.text").get<std::string>();
    Ok("quit");

    StartGame();
    EXPECT_EQ(Get("Arcade/BoardScreen/BestScoreText Text.text").get<std::string>(), best)
        << "the best score is still there";
    EXPECT_NE(best, "BEST: 0");
}

// Past 99 seconds the stopwatch reads minutes and seconds, inside its face; when time is up only the
// face and its digits shake, never the bar beside it.
TEST_F(ArcadeRound, TheClockReadsMinutesPastNinetyNineAndOnlyItsFaceShakes) {
    const struct {
        int letters;
        const char* shown;
    } cases[] = {{5, "90"}, {6, "3:20"}, {8, "7:00"}, {3, "10"}};
    for (const auto& c : cases) {
        StartRoundOf(c.letters);
        Ok("step 10");
        EXPECT_EQ(TextOf("Arcade/BoardScreen/TimerIcon/Text"), c.shown) << c.letters << " letters";
        Dump();
        const auto face = Box("Arcade/BoardScreen/TimerIcon/Face"),
                   digits = Box("Arcade/BoardScreen/TimerIcon/Text");
        ASSERT_TRUE(face && digits);
        EXPECT_TRUE(face->Contains(digits->x, digits->y) && face->Contains(digits->right(), digits->bottom()))
            << *digits << " out of the face " << *face;
    }
    for (int i = 0; i < 60 && TimeLeft() > 0.5f; ++i)
        Ok("step 10");
    float faceTurn = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Ok("step 1");
        faceTurn = std::max(
            faceTurn,
            std::fabs(Get("Arcade/BoardScreen/TimerIcon/Face Transform.localEulerAngles")[2].get<float>()));
        EXPECT_FLOAT_EQ(Get("Arcade/BoardScreen/TimerIcon/Bar Transform.eulerAngles")[2].get<float>(), 0)
            << "frame " << frame;
    }
    EXPECT_GT(faceTurn, 5) << "the alarm shook the face";
}

// A swap is judged once its tiles have settled, and the first tile passes over the second on the way.
TEST_F(ArcadeRound, TheWinningSwapIsJudgedOnceItsTilesHaveSettledAndOneTilePassesOver) {
    bool judgedEarly = false, arced = false;
    ASSERT_TRUE(SolveWord([&] {
        const float rowY = Get("Board TRVGameBoard.tilesYPos").get<float>();
        for (int frame = 0; frame < 6; ++frame) {
            judgedEarly =
                judgedEarly || Get("GameController TRVGameController.isInWinningSequence").get<bool>();
            for (const std::string& tile : Tiles())
                arced = arced || Get(tile + " Transform.position")[1].get<float>() > rowY + 0.3f;
            Ok("step 1");
        }
    }));
    EXPECT_FALSE(judgedEarly) << "the word was cheered while its tiles still slid";
    EXPECT_TRUE(arced) << "no tile rose over the row";
}

// Swaps in quick succession, each tapped while the tiles of the last are still moving, never leave
// two tiles on one spot. Each pair of places is swapped four times, so the row ends as dealt.
TEST_F(ArcadeRound, FastTapsNeverStackTilesOnOneSpot) {
    const std::string dealt = Row();
    for (const auto& [a, b] : {std::pair<size_t, size_t>{0, 1}, {1, 2}}) {
        for (int swap = 0; swap < 4; ++swap) {
            Ok("tap @" + Tiles()[a]);
            Ok("tap @" + Tiles()[b]);
        }
    }
    Ok("step 60");
    EXPECT_EQ(Row(), dealt);
    const std::vector<float> slots = Get("Board TRVGameBoard.columnsList").get<std::vector<float>>();
    const std::vector<std::string> tiles = Tiles();
    ASSERT_EQ(tiles.size(), slots.size());
    for (size_t i = 0; i < tiles.size(); ++i)
        EXPECT_NEAR(Get(tiles[i] + " Transform.position")[0].get<float>(), slots[i], 1e-3) << tiles[i];
}

TEST_F(ArcadeRound, ATapBesideTheRowLetsGoOfTheSelectedTile) {
    const std::string tile = Tiles().front();
    Ok("tap @" + tile);
    EXPECT_EQ(Get("GameController TRVGameController.letterCurrent"), tile);
    Dump();
    const auto box = Box(tile);
    ASSERT_TRUE(box);
    Ok("tap " + std::to_string(box->midX()) + " " + std::to_string(box->bottom() + box->h));
    EXPECT_TRUE(Get("GameController TRVGameController.letterCurrent").is_null()) << "still selected";
}

} // namespace
} // namespace wb::e2e
