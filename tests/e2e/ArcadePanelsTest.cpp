#include "e2e/ArcadeGame.h"

#include <algorithm>

namespace wb::e2e {
namespace {

// The panels over the round: the end panels and the look panel are above everything of the round,
// take all its input while open, and the end panels tell the round's story.
class ArcadePanels : public ArcadeGame {
protected:
    void SetUp() override { StartGame(); }

    static bool Has(const std::vector<std::string>& clips, const std::string& clip) {
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    }
    bool LookOpen() { return Get("Arcade/BoardScreen/LookOptions ArcadeLookOptions.isOpen").get<bool>(); }
};

TEST_F(ArcadePanels, TheGameOverPanelIsAboveEverythingAndTakesAllInput) {
    ASSERT_TRUE(SolveWord());
    WaitForGameOverPanel();
    const int hints = Hints();
    const std::string slot = TextOf("Arcade/BoardScreen/HintRow/Slots/Slot0/Letter");
    const std::string tile = Tiles().front();
    Dump();
    // Wherever the round shows its controls and the panel its title, the panel is drawn on top.
    for (const std::string& path : {std::string("Arcade/BoardScreen/HintRow/HintButton"),
                                    std::string("Arcade/BoardScreen/HintRow/Slots/Slot0"),
                                    std::string("Arcade/BoardScreen/LookOptions/LookButton"),
                                    std::string("GameOverPanel/Dialog/Ribbon/Title"), tile}) {
        const auto box = Box(path);
        ASSERT_TRUE(box) << path;
        const std::string top = TopmostAt(box->midX(), box->midY());
        EXPECT_EQ(top.rfind("GameOverPanel", 0), 0u) << path << " is under " << top;
    }
    // Taps on the round's controls reach the panel, not them.
    Ok("tap @Arcade/BoardScreen/HintRow/HintButton");
    EXPECT_EQ(Hints(), hints) << "a hint was spent under the panel";
    EXPECT_EQ(TextOf("Arcade/BoardScreen/HintRow/Slots/Slot0/Letter"), slot);
    Ok("tap @Arcade/BoardScreen/LookOptions/LookButton");
    EXPECT_FALSE(LookOpen()) << "the look panel opened over the game-over panel";
    // The keyboard starts on the first button and stays among the panel's buttons.
    EXPECT_EQ(Selected(), "GameOverPanel/Dialog/RestartButton");
    const std::vector<std::pair<std::string, std::string>> moves = {
        {"RightArrow", "NewGameButton"}, {"RightArrow", "NewGameButton"}, {"DownArrow", "NewGameButton"},
        {"LeftArrow", "RestartButton"},  {"UpArrow", "BackButton"},       {"UpArrow", "BackButton"},
        {"DownArrow", "RestartButton"}};
    for (const auto& [key, button] : moves) {
        Ok("key " + key);
        EXPECT_EQ(Selected(), "GameOverPanel/Dialog/" + button) << key;
    }
    const std::string word = Word();
    Ok("key Return");
    Ok("step 2");
    EXPECT_FALSE(Active("GameOverPanel"));
    EXPECT_FALSE(Get("GameController TRVGameController.isGameOver").get<bool>());
    EXPECT_EQ(Word(), word) << "the first button plays the same word again";
    EXPECT_FLOAT_EQ(Score(), 0);
}

TEST_F(ArcadePanels, TheGameOverPanelTellsTheRoundsStory) {
    std::vector<std::string> solved;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(SolveWord());
        solved.push_back(Row()); // the arrangement that counted, which may be another word
        Ok("step 60");
    }
    WaitForGameOverPanel();
    EXPECT_EQ(TextOf("GameOverPanel/Dialog/MissedWord"), "The word was " + Word());
    EXPECT_EQ(TextOf("GameOverPanel/Dialog/SolvedWords"), "Solved: " + solved[0] + ", " + solved[1]);
    EXPECT_EQ(TextOf("GameOverPanel/ScoreTexts/TextScore"), "Score: 2");
    EXPECT_EQ(TextOf("GameOverPanel/ScoreTexts/TextHighScore"), "High Score: 2");
    EXPECT_TRUE(Active("GameOverPanel/Dialog/NewBest")) << "a first best score is cheered";
    Ok("step 30");
    const std::vector<std::string> clips = Sounds();
    std::string heard;
    for (const std::string& clip : clips)
        heard += clip + " ";
    EXPECT_TRUE(Has(clips, "game_over")) << heard;
    EXPECT_TRUE(Has(clips, "new_high_score")) << heard;
    EXPECT_EQ(TextOf("GameOverPanel/Dialog/RestartButton/Label"), "Same word again");
    EXPECT_EQ(TextOf("GameOverPanel/Dialog/NewGameButton/Label"), "New game");

    // Top to bottom: title, missed word, score, best, the cheer, the solved words, the two buttons.
    Dump();
    const char* order[] = {"GameOverPanel/Dialog/Ribbon/Title",  "GameOverPanel/Dialog/MissedWord",
                           "GameOverPanel/ScoreTexts/TextScore", "GameOverPanel/ScoreTexts/TextHighScore",
                           "GameOverPanel/Dialog/NewBest",       "GameOverPanel/Dialog/SolvedWords",
                           "GameOverPanel/Dialog/RestartButton"};
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        const auto upper = Box(order[i]), lower = Box(order[i + 1]);
        ASSERT_TRUE(upper && lower) << order[i];
        EXPECT_LE(upper->bottom(), lower->y + 1)
            << order[i] << " " << *upper << " runs into " << order[i + 1] << " " << *lower;
    }
    EXPECT_LT(Box("GameOverPanel/Dialog/RestartButton")->right(),
              Box("GameOverPanel/Dialog/NewGameButton")->x);

    // The second button leads to a new game, through the word-length list; a game that beats nothing
    // is not cheered.
    Ok("tap @GameOverPanel/Dialog/NewGameButton");
    EXPECT_FALSE(Active("GameOverPanel"));
    ASSERT_TRUE(ChooseLengthToAGame([this](const std::string& command) { return Ok(command); }));
    EXPECT_FLOAT_EQ(Score(), 0);
    Sounds();
    WaitForGameOverPanel();
    EXPECT_FALSE(Active("GameOverPanel/Dialog/NewBest"));
    EXPECT_EQ(TextOf("GameOverPanel/Dialog/SolvedWords"), "No words solved this time");
    Ok("step 30");
    EXPECT_FALSE(Has(Sounds(), "new_high_score"));
}

TEST_F(ArcadePanels, TheVictoryPanelWordsItsScoresLikeGameOverAndItsButtonLeadsToANewGame) {
    ASSERT_TRUE(SolveWord());
    Ok("step 60");
    Ok("call GameController TRVGameController.Victory 0");
    Ok("step 10");
    ASSERT_TRUE(Active("VictoryPanel"));
    EXPECT_EQ(TextOf("VictoryPanel/ScoreTexts/TextScore"), "Score: 1");
    EXPECT_EQ(TextOf("VictoryPanel/ScoreTexts/TextHighScore"), "High Score: 1");
    EXPECT_TRUE(Active("VictoryPanel/Dialog/NewBest"));
    EXPECT_EQ(TextOf("VictoryPanel/Dialog/NewGameButton/Label"), "New game");
    EXPECT_EQ(Selected(), "VictoryPanel/Dialog/NewGameButton");
    Dump();
    const auto hint = Box("Arcade/BoardScreen/HintRow/HintButton");
    ASSERT_TRUE(hint);
    EXPECT_EQ(TopmostAt(hint->midX(), hint->midY()).rfind("VictoryPanel", 0), 0u);
    Ok("key Return");
    Ok("step 5");
    EXPECT_FALSE(Active("VictoryPanel"));
    ASSERT_TRUE(ChooseLengthToAGame([this](const std::string& command) { return Ok(command); }));
    EXPECT_FALSE(Get("GameController TRVGameController.isGameOver").get<bool>());
    EXPECT_FLOAT_EQ(Score(), 0);
}

TEST_F(ArcadePanels, TheHintButtonRestsWhileASolvedWordIsCheered) {
    int hints = 0;
    std::string row;
    ASSERT_TRUE(SolveWord([&] {
        // Let the row settle and be judged, then press during the cheer.
        for (int i = 0; i < 60 && !Get("GameController TRVGameController.isInWinningSequence").get<bool>();
             ++i)
            Ok("step 1");
        hints = Hints();
        row = TextOf("Arcade/BoardScreen/HintRow/Slots/Slot0/Letter") +
              TextOf("Arcade/BoardScreen/HintRow/Slots/Slot1/Letter");
        Ok("tap @Arcade/BoardScreen/HintRow/HintButton");
        EXPECT_EQ(Hints(), hints) << "a hint was spent on a solved word";
        EXPECT_EQ(TextOf("Arcade/BoardScreen/HintRow/Slots/Slot0/Letter") +
                      TextOf("Arcade/BoardScreen/HintRow/Slots/Slot1/Letter"),
                  row);
    }));
    EXPECT_FALSE(row.empty()) << "the solved word shows in the row";
}

TEST_F(ArcadePanels, EachDealShowsTheHintItAddsOnTheBadge) {
    EXPECT_TRUE(Active("Arcade/BoardScreen/HintRow/HintButton/Gain"));
    EXPECT_EQ(TextOf("Arcade/BoardScreen/HintRow/HintButton/Gain"), "+1");
    const int before = Hints();
    Ok("step 60");
    EXPECT_FALSE(Active("Arcade/BoardScreen/HintRow/HintButton/Gain")) << "it shows for a moment";
    ASSERT_TRUE(SolveWord());
    for (int i = 0; i < 40 && !Active("Arcade/BoardScreen/HintRow/HintButton/Gain"); ++i)
        Ok("step 2");
    EXPECT_TRUE(Active("Arcade/BoardScreen/HintRow/HintButton/Gain")) << "the next deal shows its hint";
    EXPECT_EQ(Hints(), before + 1);
    EXPECT_EQ(TextOf("Arcade/BoardScreen/HintRow/HintButton/Count"), std::to_string(before + 1));
}

// Open, the look panel is over the round and stops its clock; it closes on Escape, on a tap beside
// it, on its own button and on its close button, and the clock goes on.
TEST_F(ArcadePanels, TheLookPanelPausesTheRoundAndClosesFourWays) {
    const std::vector<std::string> closers = {
        "key Escape", "beside", "tap @Arcade/BoardScreen/LookOptions/LookButton",
        "tap @Arcade/BoardScreen/LookOptions/Panel/Card/TileRow/CloseButton"};
    for (const std::string& close : closers) {
        Ok("tap @Arcade/BoardScreen/LookOptions/LookButton");
        ASSERT_TRUE(LookOpen()) << close;
        const float clock = TimeLeft();
        Ok("step 45");
        EXPECT_FLOAT_EQ(TimeLeft(), clock) << "the clock ran under the look panel";
        Dump();
        const auto hint = Box("Arcade/BoardScreen/HintRow/HintButton");
        ASSERT_TRUE(hint);
        const std::string top = TopmostAt(hint->midX(), hint->midY());
        EXPECT_EQ(top.rfind("Arcade/BoardScreen/LookOptions/Panel", 0), 0u)
            << "the hint button is over the look panel: " << top;
        if (close == "beside") {
            // The sky above the hint row, clear of the panel's card.
            Ok("tap " + std::to_string(hint->midX()) + " " + std::to_string(hint->y / 2 + 60));
        } else {
            Ok(close);
        }
        EXPECT_FALSE(LookOpen()) << close;
        Ok("step 30");
        EXPECT_LT(TimeLeft(), clock) << "the clock stays stopped after " << close;
    }
}

// A tap on the round's controls under the open panel only closes it.
TEST_F(ArcadePanels, UnderTheLookPanelTheRoundTakesNoTap) {
    const int hints = Hints();
    for (const std::string& target :
         {std::string("Arcade/BoardScreen/HintRow/HintButton"), Tiles().front()}) {
        Ok("tap @Arcade/BoardScreen/LookOptions/LookButton");
        ASSERT_TRUE(LookOpen());
        Ok("tap @" + target);
        EXPECT_FALSE(LookOpen()) << target;
        Ok("step 2");
        EXPECT_EQ(Hints(), hints) << "a hint was spent by a tap on the look panel";
        EXPECT_TRUE(Get("GameController TRVGameController.letterCurrent").is_null())
            << "a tile took " << target;
    }
}

} // namespace
} // namespace wb::e2e
