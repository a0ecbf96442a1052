#include "e2e/ArcadeGame.h"
#include "e2e/GameProcess.h"

#include <gtest/gtest.h>

namespace wb::e2e {
namespace {

// The arcade round on the local game service of a player who signed in on an earlier launch.
class ArcadeGameServices : public ::testing::Test {
protected:
    TempDir prefs;

    // One automation session of the real game on the scene with this test's preferences.
    struct Run {
        GameProcess game;
        bool Start(const std::string& scene, const TempDir& prefsDir) {
            AnswerConsent(prefsDir.path());
            return game.Start({"--headless", "--automation", "--size", "1280x800", "--scene", scene, "--seed",
                               "11", "--prefs-dir", prefsDir.path().string()});
        }
        nlohmann::json Ok(const std::string& command) {
            auto reply = game.Request(command);
            EXPECT_TRUE(reply && reply->value("ok", false)) << command << ": " << game.lastLine();
            return reply ? *reply : nlohmann::json::object();
        }
        nlohmann::json Get(const std::string& what) { return Ok("get " + what)["value"]; }
        void Quit() {
            Ok("quit");
            game.Wait();
        }
    };
};

TEST_F(ArcadeGameServices, AGameOverWithTwelvePostsTheScoreAndUnlocksTheFirstAchievementWithItsPopup) {
    {
        // An earlier launch: the player signs in once.
        Run first;
        ASSERT_TRUE(first.Start("EffectsDemo", prefs)) << first.game.error();
        first.Ok("step 5");
        first.Ok("tap @Canvas/LoginGameServiceButton");
        first.Ok("step 40");
        first.Quit();
    }
    Run arcade;
    ASSERT_TRUE(arcade.Start("ArcadeGameScene", prefs)) << arcade.game.error();
    ASSERT_TRUE(PlayArcadeMenusToAGame([&](const std::string& command) { return arcade.Ok(command); }));
    arcade.Ok("step 60"); // the sign-in made again 2 s after the start answers
    ASSERT_EQ(arcade.Get("GameServicesManager GameServicesManager.isSignedInToGameService"), true);
    arcade.Ok("call GameController TRVGameController.ChangeScore 12");
    arcade.Ok("call GameController TRVGameController.GameOver 0");
    arcade.Ok("step 3");
    const std::string popup = "GameServicesManager/AchievementPopups/AchievementPopup";
    EXPECT_EQ(arcade.Get(popup + " GameObject.activeSelf"), true);
    EXPECT_EQ(arcade.Get(popup + "/Title Text.text"), "Sprout");
    arcade.Quit();

    // The leaderboard of the next launch lists the game.
    Run later;
    ASSERT_TRUE(later.Start("EffectsDemo", prefs)) << later.game.error();
    later.Ok("step 100");
    later.Ok("tap @Canvas/LeaderboardButton");
    later.Ok("step 2");
    EXPECT_EQ(later.Get("GameServicesBoard/Panel/Card/Rows/Score1/Score Text.text"), "12");
    later.Ok("tap @GameServicesBoard/Panel/AchievementsTab");
    later.Ok("step 2");
    EXPECT_EQ(later.Get("GameServicesBoard/Panel/Subtitle Text.text"), "1 of 5 unlocked");
    later.Quit();
}

} // namespace
} // namespace wb::e2e
