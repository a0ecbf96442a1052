/*
 * Plays the demo scene through automation commands and checks its log, sounds, component values
 * and rendered picture. The set-up lets the scene settle and then discards the log and sounds
 * gathered so far, so what a test reads next was caused by its own input. The slider test works
 * out its drag from the dumped screen rectangle, and the screenshot test reads the saved file back
 * from disk.
 */
#include "e2e/AutomationSession.h"
#include "e2e/PngImage.h"

#include <set>

namespace wb::e2e {
namespace {

// The developers' showcase scene as a player would drive it: the real assets, the real sounds.
class DemoScene : public SceneSession {
protected:
    void SetUp() override {
        Launch("Demo", "1280x800", {"--seed", "3"});
        Ok("step 5");
        Ok("log");    // forget the start-up lines
        Ok("sounds"); // and the music that started with the scene
    }
};

TEST_F(DemoScene, TappingTheButtonLogsItsClickAndPlaysItsSound) {
    Ok("tap @Canvas/PlayButton");
    EXPECT_TRUE(HasLine(Ok("log"), "DemoController::OnPlayButton clicks=1"));
    // Copies the list out of the temporary reply, so it stays valid for the checks below.
    const auto sounds = Ok("sounds")["sounds"];
    ASSERT_FALSE(sounds.empty());
    // A set, because other clips may play in the same frames and their order does not matter.
    std::set<std::string> clips;
    for (const auto& s : sounds)
        clips.insert(s.value("clip", ""));
    EXPECT_TRUE(clips.count("word_correct")) << sounds.dump();
    EXPECT_EQ(Ok("get Demo DemoController.clicks")["value"], 1);
}

TEST_F(DemoScene, DraggingTheSliderChangesItsValueAndItsLabel) {
    const auto rect = Ok("dump");
    std::vector<float> slider;
    for (const auto& o : rect["objects"]) {
        if (o.value("path", "") == "Canvas/VolumeSlider" && o["rect"].is_array())
            slider = o["rect"].get<std::vector<float>>();
    }
    // Also guards the indexing below: the vector stays empty if the slider was not found or has no
    // rectangle.
    ASSERT_EQ(slider.size(), 4u) << "the slider has a screen rectangle";
    const int y = static_cast<int>(slider[1] + slider[3] / 2);
    // Starts 8 pixels inside the right end. For a slider at x 100 that is 200 wide, the pointer
    // goes from 292 through 221 to 150, a quarter of the way along.
    const int right = static_cast<int>(slider[0] + slider[2] - 8);
    const int quarter = static_cast<int>(slider[0] + slider[2] * 0.25f);
    Ok("down " + std::to_string(right) + " " + std::to_string(y));
    Ok("move " + std::to_string((right + quarter) / 2) + " " + std::to_string(y));
    Ok("move " + std::to_string(quarter) + " " + std::to_string(y));
    Ok("up " + std::to_string(quarter) + " " + std::to_string(y));
    const float value = Ok("get Canvas/VolumeSlider Slider.value")["value"].get<float>();
    EXPECT_GT(value, 0.1f);
    EXPECT_LT(value, 0.45f) << "dragged to about a quarter";
    EXPECT_TRUE(HasLine(Ok("log"), "DemoController::OnSliderChanged"));
    const std::string label = Ok("get Canvas/VolumeSlider/Label Text.text")["value"].get<std::string>();
    EXPECT_EQ(label.rfind("Volume ", 0), 0u) << label;
    // Guards against a label that has the right form but did not follow the drag.
    EXPECT_NE(label, "Volume 100%");
}

TEST_F(DemoScene, TheToggleReportsItsNewState) {
    // The toggle starts switched on, so a single tap is expected to report "off".
    Ok("tap @Canvas/SparkleToggle");
    EXPECT_TRUE(HasLine(Ok("log"), "DemoController::OnToggleChanged off"));
    EXPECT_EQ(Ok("get Canvas/SparkleToggle/Label Text.text")["value"], "Sparkles off");
}

TEST_F(DemoScene, AScreenshotShowsTheSceneAtItsSize) {
    const std::string file = prefs / "demo.png";
    const auto reply = Ok("screenshot " + file);
    EXPECT_EQ(reply.value("width", 0), 1280);
    EXPECT_EQ(reply.value("height", 0), 800);
    std::string error;
    const auto image = PngImage::Load(file, error);
    ASSERT_TRUE(image) << error;
    // The reply's size was checked above; this checks the size of the file itself, which the
    // sampling loop relies on.
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 800);
    // A real frame of the meadow: many distinct colours, not a flat fill.
    std::set<uint32_t> colours;
    // Samples every 16th pixel both ways, which is 80 by 50 or 4000 pixels at this size; more than
    // 50 different values rule out a blank or nearly flat picture.
    for (int y = 0; y < image->height; y += 16) {
        for (int x = 0; x < image->width; x += 16)
            colours.insert(image->At(x, y));
    }
    EXPECT_GT(colours.size(), 50u);
}

} // namespace
} // namespace wb::e2e
