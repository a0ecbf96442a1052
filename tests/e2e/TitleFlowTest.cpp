#include "e2e/ArcadeGame.h"
#include "e2e/AutomationSession.h"
#include "e2e/BlendCheck.h"
#include "e2e/PngImage.h"

namespace wb::e2e {
namespace {

// The title as a returning player finds it: the consent question answered, the local game service.
class TitleFlow : public SceneSession {
protected:
    static constexpr const char* BUTTONS = "TitleBoard/ButtonsPlane/";

    void SetUp() override { AnswerConsent(prefs.path()); }

    std::string Scene() { return Ok("scene").value("scene", ""); }
    // Steps a few frames at a time until the scene is the named one; false after `frames`.
    bool StepUntilScene(const std::string& name, int frames = 300) {
        for (int i = 0; i < frames; i += 5) {
            if (Scene() == name)
                return true;
            Ok("step 5");
        }
        return Scene() == name;
    }
    bool Logged(const std::string& text) { return HasLine(Ok("log"), text); }
};

TEST_F(TitleFlow, TheSplashLeadsToTheTitleWithItsPlayButtonsUp) {
    std::vector<std::string> args = {"--headless", "--automation", "--size",
                                     "1280x800",   "--prefs-dir",  prefs.path().string()};
    ASSERT_TRUE(game.Start(args)) << game.error();
    EXPECT_EQ(Scene(), "Splash");
    ASSERT_TRUE(StepUntilScene("TitleScene", 120));
    Ok("step 5");
    for (const char* button : {"ArcadeButton", "ChallengesButton", "PuzzlesButton"})
        EXPECT_EQ(Get(std::string(BUTTONS) + button + " GameObject.activeInHierarchy"), true) << button;
    EXPECT_TRUE(Logged("numberOfTimesThisScreenHasBeenVisited=1"));
}

TEST_F(TitleFlow, ThePlayButtonsLeadThroughTheLoadingRelay) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case c : {Case{"PuzzlesButton", "GameScene"}, Case{"ArcadeButton", "ArcadeGameScene"},
                         Case{"ChallengesButton", "WorldSelectScene"}}) {
        SCOPED_TRACE(c.button);
        Launch("TitleScene", "1280x800");
        Ok("step 5");
        Ok("log");
        Ok(std::string("tap @") + BUTTONS + c.button);
        EXPECT_TRUE(StepUntilScene("LoadingScene", 30));
        EXPECT_TRUE(StepUntilScene(c.scene, 60));
        EXPECT_TRUE(Logged(std::string("LoadingScreenController nextSceneName=") + c.scene));
        Ok("quit");
        game.Wait();
    }
}

TEST_F(TitleFlow, TheHelpSceneComesFromTheHelpBoardAndPagesWithTheArrows) {
    Launch("TitleScene", "1280x800");
    Ok("step 5");
    Ok("tap @TitleBoard/HelpIcon");
    Ok("step 40"); // the bounce, the fader, then the board's rise
    Ok("tap @HelpBoard/HowToPlayButton");
    ASSERT_TRUE(StepUntilScene("HelpScene", 30));
    Ok("step 50");
    const std::string carousel = "HelpScrollingPlane SwipingPlane.currentItemIndex";
    EXPECT_EQ(Get(carousel), 0) << "the first page";
    Ok("key RightArrow");
    Ok("step 40");
    EXPECT_EQ(Get(carousel), 1);
    Ok("key RightArrow");
    Ok("step 40");
    EXPECT_EQ(Get(carousel), 2);
    Ok("key LeftArrow");
    Ok("step 40");
    EXPECT_EQ(Get(carousel), 1);
    Ok("key Escape");
    EXPECT_TRUE(StepUntilScene("TitleScene", 10)) << "back to the title at once";
}

// An arcade game over with 12 posts the score and unlocks the first achievement with its popup; the
// leaderboard board of the title lists the game, and still does on the next launch.
TEST_F(TitleFlow, AnArcadeScoreReachesTheTitlesLeaderboardAndItsAchievementStays) {
    Launch("TitleScene", "1280x800", {"--seed", "11"});
    Ok("step 5");
    Ok(std::string("tap @") + BUTTONS + "IconRow/LoginGameServiceButton");
    Ok("step 40");
    ASSERT_EQ(Get("GameServicesManager GameServicesManager.isSignedInToGameService"), true);
    Ok(std::string("tap @") + BUTTONS + "ArcadeButton");
    ASSERT_TRUE(StepUntilScene("ArcadeGameScene", 60));
    ASSERT_TRUE(PlayArcadeMenusToAGame([&](const std::string& command) { return Ok(command); }));
    Ok("call GameController TRVGameController.ChangeScore 12");
    Ok("call GameController TRVGameController.GameOver 0");
    Ok("step 3");
    const std::string popup = "GameServicesManager/AchievementPopups/AchievementPopup";
    EXPECT_EQ(Get(popup + " GameObject.activeSelf"), true);
    EXPECT_EQ(Get(popup + "/Title Text.text"), "Sprout");
    Ok("step 150");
    Ok("load TitleScene");
    Ok("step 5");
    Ok(std::string("tap @") + BUTTONS + "IconRow/LeaderboardButton");
    Ok("step 10"); // the button's bounce, then the board
    EXPECT_EQ(Get("GameServicesBoard/Panel/Card/Rows/Score1/Score Text.text"), "12");
    Ok("quit");
    game.Wait();

    // The next launch signs in by itself after two seconds; the board keeps the game and the unlock.
    Launch("TitleScene", "1280x800");
    Ok("step 90");
    ASSERT_EQ(Get("GameServicesManager GameServicesManager.isSignedInToGameService"), true);
    Ok(std::string("tap @") + BUTTONS + "IconRow/LeaderboardButton");
    Ok("step 10"); // the button's bounce, then the board
    EXPECT_EQ(Get("GameServicesBoard/Panel/Card/Rows/Score1/Score Text.text"), "12");
    Ok("tap @GameServicesBoard/Panel/AchievementsTab");
    Ok("step 2");
    EXPECT_EQ(Get("GameServicesBoard/Panel/Subtitle Text.text"), "1 of 5 unlocked");
}

TEST_F(TitleFlow, HalfWayIntoTheEveningTheTitlesSkyIsHalfDayAndHalfEvening) {
    Launch("TitleScene", "1280x800");
    Ok("step 5");
    const auto day = Shot("day.png");
    // The day holds for twenty seconds, then the evening comes in over four.
    Ok("step 655");
    const float blend = Get("Background/Landscape SpriteRenderer.blend").get<float>();
    EXPECT_NEAR(blend, 0.5f, 0.05f);
    const auto half = Shot("title-half.png");
    Ok("step 70");
    EXPECT_EQ(Get("Background/Landscape SpriteRenderer.sprite"), "bg_title_evening");
    const auto evening = Shot("evening.png");
    ASSERT_TRUE(day && half && evening);
    // Open sky between the title and the corner icons.
    ExpectBlendedPixel(*day, *half, *evening, blend, 1000, 330);
}

} // namespace
} // namespace wb::e2e
