#pragma once

#include "e2e/GameProcess.h"

#include <gtest/gtest.h>

namespace wb::e2e {

// A headless automation session on the probe scene (tests/fixtures/scenes/AutomationProbe.json):
// a 640x400 screen with a camera drawing 40 pixels per unit, a collider "Block" (with a sound) at
// the top left, a world text "Label", an inactive "Hidden" branch, and a canvas at one canvas unit per
// pixel with "RedPanel" (top left), "PlayButton" (bottom right, plays Block's sound) and the toggle
// "Check" (bottom left).
class AutomationSession : public ::testing::Test {
protected:
    static constexpr int WIDTH = 640, HEIGHT = 400;

    void SetUp() override {
        ASSERT_TRUE(game.Start({"--headless", "--automation", "--size", "640x400", "--seed", "7", "--scene",
                                "AutomationProbe", "--assets", WB_TEST_FIXTURES, "--prefs-dir",
                                prefs.path().string()}))
            << game.error();
    }

    void TearDown() override {
        if (HasFailure())
            std::cerr << "--- the game's standard error ---\n" << game.Stderr();
    }

    // The reply to a command; fails the test when none comes or it is not a JSON object.
    nlohmann::json Ask(const std::string& command) {
        auto reply = game.Request(command);
        if (!reply || !reply->is_object()) {
            ADD_FAILURE() << "no JSON reply to \"" << command << "\": \"" << game.lastLine() << "\"";
            return nlohmann::json::object();
        }
        return *reply;
    }

    // The reply to a command that must succeed.
    nlohmann::json Ok(const std::string& command) {
        auto reply = Ask(command);
        EXPECT_EQ(reply.value("ok", false), true) << command << " -> " << reply.dump();
        return reply;
    }

    TempDir prefs;
    GameProcess game;
};

} // namespace wb::e2e
