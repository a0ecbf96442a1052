#include "e2e/AutomationSession.h"

#include <set>

namespace wb::e2e {
namespace {

// The arcade round played as a player would: read the row, tap tiles until it spells the word.
class ArcadeRound : public SceneSession {
protected:
    void SetUp() override { StartGame(); }

    void StartGame() {
        Launch("ArcadeGameScene", "1280x800", {"--seed", "11"});
        // The word list loads over frames, then the quick start deals a three-letter word.
        for (int i = 0;
             i < 60 && Get("GameController TRVGameController.currentWord").get<std::string>().empty(); ++i)
            Ok("step 5");
    }

    float Score() { return Get("GameController TRVGameController.score").get<float>(); }

    // Swaps tiles by taps until the row spells the dealt word (or the round takes another
    // arrangement as a word first); true once the score has risen.
    bool SolveWord() {
        const float before = Score();
        const std::string word = Get("GameController TRVGameController.currentWord").get<std::string>();
        for (int swaps = 0; swaps < 12; ++swaps) {
            const auto tiles = Get("Board TRVGameBoard.tilesList").get<std::vector<std::string>>();
            std::string row;
            for (const std::string& tile : tiles)
                row += Get(tile + " TRVTile.character").get<std::string>();
            size_t p = 0;
            while (p < row.size() && p < word.size() && row[p] == word[p])
                ++p;
            if (p >= word.size())
                break;
            const size_t q = row.find(word[p], p + 1);
            if (q == std::string::npos)
                return false;
            Ok("tap @" + tiles[p]);
            Ok("tap @" + tiles[q]);
            Ok("step 12"); // the tiles glide to their places and the row is judged
            if (Score() > before)
                return true;
        }
        for (int i = 0; i < 20 && Score() <= before; ++i)
            Ok("step 5");
        return Score() > before;
    }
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
    EXPECT_EQ(Get("Hud/ScorePill/ScoreText Text.text").get<std::string>().size(), 4u) << "four digits";
}

TEST_F(ArcadeRound, FiveWordsLevelUpToFourLettersWithATimeBonus) {
    for (int word = 0; word < 5; ++word) {
        ASSERT_TRUE(SolveWord()) << "word " << word + 1;
        if (word < 4) {
            Ok("step 60");
        }
    }
    const float timeAtLevelUp = Get("GameController TRVGameController.timeLeft").get<float>();
    Ok("step 90");
    EXPECT_EQ(Get("GameController TRVGameController.lettersCount"), 4);
    EXPECT_EQ(Get("GameController TRVGameController.currentWord").get<std::string>().size(), 4u);
    EXPECT_GT(Get("GameController TRVGameController.timeLeft").get<float>(), timeAtLevelUp - 3.0f + 0.5f)
        << "the level-up bonus outweighs the three seconds stepped";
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
    const std::string best = Get("Hud/BestScoreText Text.text").get<std::string>();
    Ok("quit");

    StartGame();
    EXPECT_EQ(Get("Hud/BestScoreText Text.text").get<std::string>(), best) << "the best score is still there";
    EXPECT_NE(best, "BEST: 0");
}

} // namespace
} // namespace wb::e2e
