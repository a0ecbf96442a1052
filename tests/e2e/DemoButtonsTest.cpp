/*
 * Tests the demo's second page with keyboard and pointer commands. The set-up launches the scene,
 * turns the page and empties the log, so each test starts from the same state. One test moves the
 * highlight and presses the highlighted button; the other finds a slider's screen rectangle and
 * drags across it.
 */
#include "e2e/AutomationSession.h"

namespace wb::e2e {
namespace {

// The demo's second page: world-space buttons of every kind with keyboard navigation, and the two
// volume slider bars.
class DemoButtons : public SceneSession {
protected:
    void SetUp() override {
        Launch("Demo", "1280x800", {"--seed", "5"});
        Ok("step 3");
        Ok("tap @Canvas/PageButton");
        Ok("step 5");
        // Throws away the lines logged so far, so the click searched for later must come from the
        // test itself.
        Ok("log");
    }

    // Gives x, y, width and height in screen pixels, as the drag below uses them. If the object is
    // not found the test is marked as failed, but four zeros still come back, so the caller can
    // index the result.
    std::vector<float> RectOf(const std::string& path) {
        const auto dump = Ok("dump");
        for (const auto& o : dump["objects"]) {
            if (o.value("path", "") == path && o["rect"].is_array())
                return o["rect"].get<std::vector<float>>();
        }
        ADD_FAILURE() << path << " has no screen rectangle";
        return {0, 0, 0, 0};
    }
};

TEST_F(DemoButtons, ArrowsMoveTheHighlightAndEnterPressesTheButton) {
    const std::string nav = "DemoButtons/Navigation";
    EXPECT_EQ(Ok("get " + nav + " ButtonController.activeButton")["value"], nav + "/PlainButton");
    Ok("key RightArrow");
    EXPECT_EQ(Ok("get " + nav + " ButtonController.activeButton")["value"], nav + "/BounceButton");
    Ok("key Return");
    Ok("step 15"); // the bounce, then the click
    bool clicked = false;
    const auto log = Ok("log");
    for (const auto& line : log["lines"]) {
        // Compares the whole line, and the |= keeps an earlier match when later lines differ.
        clicked |= line.value("text", "") == "DemoButtonHandler click BounceButton";
    }
    EXPECT_TRUE(clicked);
}

TEST_F(DemoButtons, DraggingTheSoundSliderChangesTheEffectsVolume) {
    EXPECT_FLOAT_EQ(Ok("get SoundFxManager SoundFxManager.globalVolume")["value"].get<float>(), 1.0f);
    const auto track = RectOf("DemoButtons/SoundVolume");
    const int y = static_cast<int>(track[1] + track[3] / 2);
    // The volume starts at 1, so the drag begins 4 pixels inside the right end. For a track at x
    // 100 that is 200 wide, it goes from 296 through 248 to 200.
    const int from = static_cast<int>(track[0] + track[2] - 4);
    const int to = static_cast<int>(track[0] + track[2] * 0.5f);
    Ok("down " + std::to_string(from) + " " + std::to_string(y));
    Ok("move " + std::to_string((from + to) / 2) + " " + std::to_string(y));
    Ok("move " + std::to_string(to) + " " + std::to_string(y));
    Ok("up " + std::to_string(to) + " " + std::to_string(y));
    Ok("step 2");
    const float volume = Ok("get SoundFxManager SoundFxManager.globalVolume")["value"].get<float>();
    // The range is wide because the track's rectangle need not match the handle's travel exactly.
    EXPECT_GT(volume, 0.3f);
    EXPECT_LT(volume, 0.8f) << "dragged to about the middle";
}

} // namespace
} // namespace wb::e2e
