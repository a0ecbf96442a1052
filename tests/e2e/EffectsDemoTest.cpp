/*
 * Exercises the effects scene with the local game service and without one. The fixture opens the
 * scene and offers lookups over the dumped objects and the played sounds. The first test unlocks
 * an achievement and adds a score, quits, and then checks with a second process that both were
 * stored. The others compare screenshots around a cross-fade and check that nothing signs in when
 * the service is switched off.
 */
#include "e2e/AutomationSession.h"
#include "e2e/BlendCheck.h"
#include "e2e/PngImage.h"

#include <set>

namespace wb::e2e {
namespace {

// The developers' effects scene on the local game service, with its real prefabs, art and sounds.
class EffectsDemo : public SceneSession {
protected:
    static constexpr const char* POPUP = "GameServicesManager/AchievementPopups/AchievementPopup";

    // Takes extra by value, so the seed can be appended without touching the caller's list.
    void Open(const std::string& size = "1280x800", std::vector<std::string> extra = {}) {
        extra.insert(extra.end(), {"--seed", "5"});
        Launch("EffectsDemo", size, extra);
        Ok("step 5");
    }
    // The objects whose path starts with the prefix, from a dump.
    std::vector<nlohmann::json> Objects(const std::string& prefix) {
        std::vector<nlohmann::json> found;
        const auto dump = Ok("dump");
        for (const auto& o : dump["objects"]) {
            if (o.value("path", "").rfind(prefix, 0) == 0)
                found.push_back(o);
        }
        return found;
    }
    // Objects matches by prefix, so asking for "GameServicesBoard" also returns its children; the
    // exact comparison makes sure the object itself is there.
    bool Exists(const std::string& path) {
        for (const auto& o : Objects(path)) {
            if (o.value("path", "") == path)
                return true;
        }
        return false;
    }
    std::set<std::string> Sounds() {
        std::set<std::string> clips;
        const auto reply = Ok("sounds");
        for (const auto& s : reply["sounds"])
            clips.insert(s.value("clip", ""));
        return clips;
    }
};

TEST_F(EffectsDemo, AnUnlockShowsItsPopupAndTheBoardListsScoresAndAchievementsAgainNextLaunch) {
    Open();
    Ok("tap @Canvas/LoginGameServiceButton");
    Ok("step 40");
    EXPECT_EQ(Get("GameServicesManager GameServicesManager.isSignedInToGameService"), true);
    // Discards the sounds played so far, so the achievement clip found below belongs to the
    // unlock.
    Ok("sounds");
    Ok("tap @Canvas/UnlockButton");
    Ok("step 3");
    EXPECT_TRUE(Sounds().count("achievement"));
    EXPECT_EQ(Get(std::string(POPUP) + "/Title Text.text"), "Sprout");
    Ok("tap @Canvas/AddScoreButton");
    const auto log = Ok("log");
    // Kept as text, since it is compared with the text of a label on the board. If several lines
    // match, the last one wins.
    std::string score;
    for (const auto& line : log["lines"]) {
        const std::string text = line.value("text", "");
        if (text.rfind("EffectsDemoController::OnAddScore ", 0) == 0)
            score = text.substr(std::string("EffectsDemoController::OnAddScore ").size());
    }
    ASSERT_FALSE(score.empty()) << log.dump();
    Ok("step 120");
    EXPECT_FALSE(Get(std::string(POPUP) + " GameObject.activeSelf").get<bool>())
        << "the popup went by itself";
    Ok("quit");
    // The second process uses the same preferences folder, so the first must have finished with
    // it.
    game.Wait();

    // The next launch signs in by itself and the board still has both.
    GameProcess next;
    ASSERT_TRUE(next.Start({"--headless", "--automation", "--size", "1280x800", "--scene", "EffectsDemo",
                            "--prefs-dir", prefs.path().string()}))
        << next.error();
    // The fixture's helpers talk to its own game object, so the second process needs its own. A
    // failed request marks the test as failed and gives an empty object, and looking up "value" in
    // that yields null instead of crashing.
    auto ask = [&next](const std::string& command) {
        auto reply = next.Request(command);
        EXPECT_TRUE(reply && reply->value("ok", false)) << command << ": " << next.lastLine();
        return reply ? *reply : nlohmann::json::object();
    };
    // No login button is tapped in this launch, so being signed in afterwards must come from the
    // stored state.
    ask("step 100");
    EXPECT_EQ(ask("get GameServicesManager GameServicesManager.isSignedInToGameService")["value"], true);
    ask("tap @Canvas/LeaderboardButton");
    ask("step 2");
    EXPECT_EQ(ask("get GameServicesBoard/Panel/Card/Rows/Score1/Score Text.text")["value"], score);
    ask("tap @GameServicesBoard/Panel/AchievementsTab");
    ask("step 2");
    EXPECT_EQ(ask("get GameServicesBoard/Panel/Subtitle Text.text")["value"], "1 of 5 unlocked");
    EXPECT_NE(ask("get GameServicesBoard/Panel/Card/Rows/WB-ACH-SCORE-00010/Date Text.text")["value"],
              "Locked");
    ask("key Escape");
    ask("step 2");
    // Sent directly and not through ask, because an error reply is the expected outcome here and
    // ask would count it as a failure.
    const auto closed = next.Request("get GameServicesBoard/Panel GameObject.activeSelf");
    EXPECT_TRUE(closed && closed->contains("error")) << "Escape closed the board";
    ask("quit");
}

TEST_F(EffectsDemo, HalfWayThroughTheCrossFadeTheSkyIsHalfDayAndHalfEvening) {
    Open();
    const auto day = Shot("day.png");
    Ok("tap @Canvas/DayEveningButton");
    Ok("step 30"); // half of two seconds
    const float blend = Get("Meadow/Landscape SpriteRenderer.blend").get<float>();
    // Thirty frames are one second here, so the two-second fade moves by about 0.017 a frame and
    // the tolerance allows roughly three frames either way.
    EXPECT_NEAR(blend, 0.5f, 0.05f);
    const auto half = Shot("half.png");
    // Thirty more frames would complete the fade; the other ten make sure it is over before the
    // evening picture is taken.
    Ok("step 40");
    EXPECT_EQ(Get("Meadow/Landscape SpriteRenderer.sprite"), "bg_title_evening");
    const auto evening = Shot("evening.png");
    // Checked before the three pictures are dereferenced. The blend value read from the game is
    // passed on, so the pixel is compared with the actual mix and not with an assumed half.
    ASSERT_TRUE(day && half && evening);
    // Open sky near the top middle, away from the sun, the clouds and the labels.
    ExpectBlendedPixel(*day, *half, *evening, blend, 820, 200);
}

TEST_F(EffectsDemo, WithoutAGameServiceNothingSignsInAndNoBoardOpens) {
    Open("1280x800", {"--game-service", "none"});
    EXPECT_TRUE(HasLine(Ok("log"), "is replaced by the base adapter"));
    Ok("tap @Canvas/LoginGameServiceButton");
    Ok("step 60");
    EXPECT_EQ(Get("GameServicesManager GameServicesManager.isSignedInToGameService"), false);
    Ok("tap @Canvas/LeaderboardButton");
    Ok("step 5");
    // Looks through the dump, where a missing object is an ordinary answer and not a failed
    // request.
    EXPECT_FALSE(Exists("GameServicesBoard"));
    EXPECT_EQ(Get("Canvas/Status Text.text"), "Not signed in");
}

} // namespace
} // namespace wb::e2e
