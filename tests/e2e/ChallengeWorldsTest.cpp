#include "e2e/AutomationSession.h"
#include "e2e/WordBoardPlayer.h"

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace wb::e2e {
namespace {

// The challenge worlds played through the real game: the letters swiped over the screen, the
// results dialog tapped, and what the game stored read back from its preferences file.
class ChallengeWorlds : public SceneSession {
protected:
    static constexpr const char* RESULTS = "EndLevelDialog/EndLevelDialog";

    WordBoardPlayer player{[this](const std::string& command) { return Ok(command); }};

    void CloseTutorialIfShown() {
        if (Get("TutorialDialog/TutorialDialog TutorialDialogsController.isVisible") == true) {
            Ok("tap @TutorialDialog/TutorialDialog/CloseButton");
            Ok("step 10");
        }
    }
    nlohmann::json Result(const std::string& field) {
        return Get("Challenge ChallengeLevelController." + field);
    }
    nlohmann::json StoredPreferences() {
        std::ifstream in(prefs.path() / "preferences.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    static std::vector<std::string> Clips(const nlohmann::json& sounds) {
        std::vector<std::string> clips;
        for (const auto& s : sounds["sounds"])
            clips.push_back(s["clip"]);
        return clips;
    }
    static bool Has(const std::vector<std::string>& clips, const std::string& clip) {
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    }
};

TEST_F(ChallengeWorlds, AWorldSolvedBySwipingCountsItsStarsPaysCarrotsAndGoesOnToTheNext) {
    Launch("Level1", "1280x800");
    Ok("step 10");
    // The first world ever played explains itself first.
    ASSERT_EQ(Get("TutorialDialog/TutorialDialog TutorialDialogsController.isVisible"), true);
    CloseTutorialIfShown();
    Ok("sounds");

    EXPECT_EQ(player.SwipeAllWords(), 2);
    EXPECT_EQ(Result("isFinished"), true);
    EXPECT_EQ(Result("stars"), 3);
    EXPECT_EQ(Result("carrotsEarned"), 15);
    const int score = Result("score");
    EXPECT_GT(score, 90);

    Ok("step 150"); // the stars, the count and the best score
    EXPECT_EQ(Get(std::string(RESULTS) + " EndLevelDialogController.isCountingDone"), true);
    EXPECT_EQ(Get(std::string(RESULTS) + "/ScoreText TextMesh.text"), std::to_string(score));
    EXPECT_EQ(Get(std::string(RESULTS) + "/CarrotReward/Text TextMesh.text"), "+15");
    const auto clips = Clips(Ok("sounds"));
    for (const char* clip :
         {"board_completed", "star", "star_2", "star_3", "count_tick", "ding", "new_high_score"})
        EXPECT_TRUE(Has(clips, clip)) << clip;

    Ok("tap @" + std::string(RESULTS) + "/ContinueButton");
    Ok("step 20"); // through the loading relay
    EXPECT_EQ(Ok("scene")["scene"], "Level2");
    Ok("step 5");
    EXPECT_EQ(Result("worldNumber"), 2);
    EXPECT_EQ(Get("TutorialDialog/TutorialDialog TutorialDialogsController.isVisible"), false);
    EXPECT_EQ(Get("TopBar/WorldText TextMesh.text"), "World 2");
    Ok("quit");
    game.Wait();

    const auto stored = StoredPreferences();
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["ints"]["level1bestScore"], score);
    EXPECT_EQ(stored["ints"]["level1stars"], 3);
    EXPECT_EQ(stored["ints"]["level1isBeaten"], 1);
    EXPECT_EQ(stored["ints"]["level2isUnlocked"], 1);
    EXPECT_EQ(stored["ints"]["coins"], 15);

    // A second run on the same preferences: world 1 is beaten, and beating it again the same way
    // pays no carrots and keeps the best.
    Launch("Level1", "1280x800");
    Ok("step 10");
    CloseTutorialIfShown();
    player.SwipeAllWords();
    EXPECT_EQ(Result("previousStars"), 3);
    EXPECT_EQ(Result("previousBestScore"), score);
    EXPECT_EQ(Result("carrotsEarned"), 0);
    Ok("step 150");
    EXPECT_EQ(Get(std::string(RESULTS) + "/BestScoreText TextMesh.text"), "BEST: " + std::to_string(score));
    Ok("quit");
    game.Wait();
    EXPECT_EQ(StoredPreferences()["ints"]["coins"], 15);
}

// The way a player goes: from the title to the world list, into world 1 and on to world 2, then
// back to the title through the options; the world list then shows what world 1 earned, and does
// so again in the next run.
TEST_F(ChallengeWorlds, FromTheTitleThroughWorldOneTheWorldListShowsItsStarsAndBestInThisRunAndTheNext) {
    static constexpr const char* WORLD1 = "WorldScrollingPlane/Anchor1/1";
    static constexpr const char* WORLD2 = "WorldScrollingPlane/Anchor1/2";
    auto stepUntilScene = [this](const std::string& scene, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (Ok("scene")["scene"] == scene)
                return true;
            Ok("step 1");
        }
        return Ok("scene")["scene"] == scene;
    };
    auto expectWorldOneShown = [&](int score) {
        EXPECT_EQ(Get(std::string(WORLD1) + "/ScoreText TextMesh.text"), std::to_string(score));
        EXPECT_EQ(Get(std::string(WORLD1) + "/Stars/EndLevelStar3 GameObject.activeInHierarchy"), true);
        EXPECT_EQ(Get(std::string(WORLD1) + "/Stars/EndLevelStar1 GameObject.activeInHierarchy"), false);
        EXPECT_EQ(Get(std::string(WORLD2) + " WorldButton.isLocked"), false) << "opened by beating world 1";
        EXPECT_EQ(Get("WorldScrollingPlaneTopBar/Right/Carrots/CarrotCount TextMesh.text"), "15");
    };

    Launch("TitleScene", "1280x800");
    Ok("step 5");
    Ok("tap @TitleBoard/ButtonsPlane/ChallengesButton");
    ASSERT_TRUE(stepUntilScene("WorldSelectScene", 90));
    Ok("step 45");
    Ok("tap @" + std::string(WORLD1));
    ASSERT_TRUE(stepUntilScene("Level1", 120));
    Ok("step 10");
    CloseTutorialIfShown();
    ASSERT_EQ(Result("worldNumber"), 1);

    player.SwipeAllWords();
    ASSERT_EQ(Result("isFinished"), true);
    EXPECT_EQ(Result("stars"), 3);
    const int score = Result("score");
    Ok("step 150");
    EXPECT_EQ(Get(std::string(RESULTS) + "/ScoreText TextMesh.text"), std::to_string(score));
    Ok("tap @" + std::string(RESULTS) + "/ContinueButton");
    ASSERT_TRUE(stepUntilScene("Level2", 60));
    Ok("step 5");
    EXPECT_EQ(Result("worldNumber"), 2);

    // Quit from the paused world 2 through the options dialog.
    Ok("key Escape");
    Ok("step 15");
    ASSERT_EQ(Get("InGameOptionsDialog/OptionsDialog OptionsDialogController.isVisible"), true);
    Ok("tap @InGameOptionsDialog/OptionsDialog/QuitButton");
    ASSERT_TRUE(stepUntilScene("TitleScene", 90));
    Ok("step 5");
    Ok("tap @TitleBoard/ButtonsPlane/ChallengesButton");
    ASSERT_TRUE(stepUntilScene("WorldSelectScene", 90));
    Ok("step 45");
    expectWorldOneShown(score);
    Ok("quit");
    game.Wait();

    Launch("WorldSelectScene", "1280x800");
    Ok("step 45");
    expectWorldOneShown(score);
}

TEST_F(ChallengeWorlds, AHandMadeDeadEndOpensTheLostDialogAndRestartPlaysTheWorldAgain) {
    Launch("Level1", "1280x800", {"--assets", std::string(WB_TEST_FIXTURES) + "/dead-end-world"});
    Ok("step 10");
    CloseTutorialIfShown();
    // "dog" takes the o that "eof" needs to join its letters.
    auto b = player.Read();
    ASSERT_EQ(b.words, (std::vector<std::string>{"cat", "dog", "eof"}));
    player.Swipe(b, {3, 4, 5});
    Ok("step 15");
    b = player.Read();
    player.Swipe(b, {0, 1, 2});
    Ok("step 30");
    EXPECT_EQ(Get("LostLevelDialog/LostLevelDialog LostLevelDialogController.isVisible"), true);

    Ok("tap @LostLevelDialog/LostLevelDialog/RestartButton");
    Ok("step 10");
    EXPECT_EQ(Ok("scene")["scene"], "Level1");
    EXPECT_EQ(Get("LostLevelDialog/LostLevelDialog LostLevelDialogController.isVisible"), false);
    EXPECT_EQ(Result("lettersFound"), 0);
    EXPECT_EQ(player.Read().centre.size(), 8u) << "the whole board again";
}

// Half an hour of game time through the worlds, each solved a little over a minute in: the
// interstitials asked for after each world show none in the first 240 seconds and then at most one
// every 240 seconds.
TEST_F(ChallengeWorlds, HalfAnHourOfWorldsPacesTheInterstitials) {
    Launch("Level1", "1280x800");
    Ok("step 10");
    std::vector<std::string> lines;
    auto collect = [&] {
        const nlohmann::json reply = Ok("log");
        for (const auto& line : reply["lines"])
            lines.push_back(line.value("text", ""));
    };
    double gameSeconds = 0;
    for (int world = 1; world <= 24 && gameSeconds < 1800; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        ASSERT_EQ(Result("worldNumber"), world);
        CloseTutorialIfShown();
        Ok("step 2250"); // 75 seconds of thinking
        ASSERT_GT(player.SwipeAllWords(), 0);
        Ok("step 90"); // the results come 0.6 s after the last word lands, the interstitial 1 s later
        const size_t before = lines.size();
        collect();
        if (std::find(lines.begin() + static_cast<long>(before), lines.end(),
                      "AdMobController interstitial opened") != lines.end()) {
            Ok("step 100"); // its close button comes after three seconds
            Ok("key Escape");
        }
        Ok("step 90");
        Ok("tap @" + std::string(RESULTS) + "/ContinueButton");
        Ok("step 20");
        gameSeconds = Ok("step 1")["time"];
    }
    collect();
    EXPECT_GE(gameSeconds, 1800);

    // "ShowInterstitial now=T ..." lines ask; an "interstitial opened" before the next ask shows one.
    const std::regex ask(R"(^ScreenController::ShowInterstitial now=([0-9.]+) )");
    std::vector<double> asked, shown;
    for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_search(line, m, ask)) {
            asked.push_back(std::stod(m[1]));
        } else if (line == "AdMobController interstitial opened" && !asked.empty()) {
            shown.push_back(asked.back());
        }
    }
    EXPECT_GE(asked.size(), 20u);
    ASSERT_GE(shown.size(), 4u);
    EXPECT_GE(shown.front(), 240);
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(shown[i] - shown[i - 1], 240) << "interstitial " << i;
    // Asks after the first 240 seconds are shown once their wait is over: none is lost.
    EXPECT_LE(shown.size(), static_cast<size_t>(gameSeconds / 240));
}

} // namespace
} // namespace wb::e2e
