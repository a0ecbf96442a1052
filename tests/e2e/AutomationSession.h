#pragma once

#include "e2e/GameProcess.h"
#include "e2e/PngImage.h"
#include "support/ErrorWatch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

namespace wb::e2e {

// A headless automation session of the real game on one scene, with preferences of its own. Puts
// the game's standard error in the test output when a test fails.
class SceneSession : public ::testing::Test {
protected:
    // Starts the game on the scene at the given size; extra arguments follow. The consent question
    // counts as answered unless the test clears answeredConsent first.
    void Launch(const std::string& scene, const std::string& size, std::vector<std::string> extra = {}) {
        if (answeredConsent)
            AnswerConsent(prefs.path());
        std::vector<std::string> args = {"--headless", "--automation", "--size",      size,
                                         "--scene",    scene,          "--prefs-dir", prefs.path().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_TRUE(game.Start(args)) << game.error();
    }

    // The game's error lines are judged like the engine's own in a unit test (support/ErrorWatch.h):
    // an error the test did not declare with ExpectError fails it.
    void TearDown() override {
        std::istringstream lines(game.Stderr());
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(ERROR_PREFIX, 0) == 0)
                wb::test::ReportError(line.substr(ERROR_PREFIX.size()));
        }
        if (HasFailure())
            std::cerr << "--- the game's standard error ---\n" << game.Stderr();
    }
    static constexpr std::string_view ERROR_PREFIX = "error: ";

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

    // One field's value, read through `get`.
    nlohmann::json Get(const std::string& what) { return Ok("get " + what)["value"]; }

    // A screenshot into the session's folder, read back; nothing (and a failure) when it cannot be read.
    std::optional<PngImage> Shot(const std::string& name) {
        const std::string file = prefs / name;
        Ok("screenshot " + file);
        std::string error;
        auto image = PngImage::Load(file, error);
        EXPECT_TRUE(image) << error;
        return image;
    }

    // True when a line of a `log` reply contains the text.
    static bool HasLine(const nlohmann::json& log, const std::string& text) {
        for (const auto& line : log["lines"]) {
            if (line.value("text", "").find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    TempDir prefs;
    GameProcess game;
    bool answeredConsent = true;
};

// The probe scene (tests/fixtures/scenes/AutomationProbe.json): a 640x400 screen with a camera
// drawing 40 pixels per unit, a collider "Block" (with a sound) at the top left, a world text
// "Label", an inactive "Hidden" branch, and a canvas at one canvas unit per pixel with "RedPanel"
// (top left), "PlayButton" (bottom right, plays Block's sound) and the toggle "Check" (bottom left).
class AutomationSession : public SceneSession {
protected:
    static constexpr int WIDTH = 640, HEIGHT = 400;

    void SetUp() override {
        Launch("AutomationProbe", "640x400", {"--seed", "7", "--assets", WB_TEST_FIXTURES});
    }
};

} // namespace wb::e2e
