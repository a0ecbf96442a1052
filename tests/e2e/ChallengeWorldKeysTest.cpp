#include "e2e/AutomationSession.h"

#include <string>

namespace wb::e2e {
namespace {

// A challenge world played with the arrows and Return alone, as with a TV remote: the letters, and
// past the board's top row the bar's hint, help and options buttons, and back down to the letters.
class ChallengeWorldKeys : public SceneSession, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        Launch("Level1", GetParam(), {"--device-model", "AFTB"});
        Ok("step 10");
        ASSERT_EQ(Get("TutorialDialog/TutorialDialog TutorialDialogsController.isVisible"), true);
        Press("Return", 20); // "Got it!"
        ASSERT_EQ(Get("TutorialDialog/TutorialDialog TutorialDialogsController.isVisible"), false);
    }
    void Press(const std::string& key, int frames = 8) {
        Ok("key " + key);
        Ok("step " + std::to_string(frames));
    }
    bool BarHasKeys() { return Get("TopBar BoardBarKeys.barHasKeys") == true; }
    std::string Highlighted() {
        const auto active = Get("TopBar ButtonController.activeButton");
        return active.is_string() ? active.get<std::string>() : "";
    }
    int Cursor() { return Get("Board GameBoard.cursorIndex").get<int>(); }
    bool CursorShown() { return Get("Board/Cursor GameObject.activeSelf") == true; }
};

TEST_P(ChallengeWorldKeys, TheArrowsReachTheBarsButtonsAndComeBackToTheLetters) {
    EXPECT_FALSE(BarHasKeys());
    Press("RightArrow"); // shows the cursor on the board
    ASSERT_GE(Cursor(), 0);
    // Up to the top row, then once more: the bar takes the keys at its hint button.
    for (int i = 0; i < 4 && !BarHasKeys(); ++i)
        Press("UpArrow");
    ASSERT_TRUE(BarHasKeys());
    EXPECT_FALSE(CursorShown());
    EXPECT_EQ(Highlighted(), "TopBar/KeypadButtons/HintButton");
    const int cursor = Cursor();

    // Up has nowhere further to go; along the bar the letters do not move meanwhile.
    Press("UpArrow");
    EXPECT_EQ(Highlighted(), "TopBar/KeypadButtons/HintButton");
    Press("LeftArrow");
    EXPECT_EQ(Highlighted(), "TopBar/OptionsButton");
    Press("RightArrow");
    Press("RightArrow");
    EXPECT_EQ(Highlighted(), "TopBar/HelpButton");
    EXPECT_EQ(Cursor(), cursor);

    // Return on the help button opens the how-to-play card; Escape closes it and the bar keeps the keys.
    Press("Return", 20);
    EXPECT_EQ(Get("TutorialDialog/TutorialDialog TutorialDialogsController.isVisible"), true);
    Press("Escape", 20);
    EXPECT_EQ(Get("TutorialDialog/TutorialDialog TutorialDialogsController.isVisible"), false);
    EXPECT_TRUE(BarHasKeys());

    // Down gives the letters the keys back, the cursor where it was; the next arrows move it.
    Press("DownArrow");
    EXPECT_FALSE(BarHasKeys());
    EXPECT_TRUE(CursorShown());
    EXPECT_EQ(Cursor(), cursor);
    EXPECT_EQ(Highlighted(), "TopBar/BoardStop") << "the stand-in for the board, drawn as nothing";
    Press("DownArrow");
    EXPECT_NE(Cursor(), cursor);

    // Back up, the bar's last button again; Return on the hint spends one.
    for (int i = 0; i < 4 && !BarHasKeys(); ++i)
        Press("UpArrow");
    ASSERT_TRUE(BarHasKeys());
    EXPECT_EQ(Highlighted(), "TopBar/HelpButton");
    Press("LeftArrow");
    const std::string hints = Get("TopBar/KeypadButtons/Count/Text TextMesh.text");
    Press("Return", 20);
    EXPECT_NE(Get("TopBar/KeypadButtons/Count/Text TextMesh.text").get<std::string>(), hints);
}

// The pause dialog with the keys alone, the game clock standing still behind it: the highlight walks
// up its column one press after another, and on a volume slider Left and Right set the volume.
TEST_P(ChallengeWorldKeys, ThePauseDialogsVolumesAreSetWithTheArrows) {
    const std::string dialog = "InGameOptionsDialog/OptionsDialog";
    auto highlighted = [&] { return Get(dialog + " ButtonController.activeButton").get<std::string>(); };
    auto volume = [&](const char* slider) {
        return Get(dialog + "/" + slider + " SliderBar.value").get<double>();
    };
    Press("Escape", 30);
    ASSERT_EQ(highlighted(), dialog + "/CloseButton");
    for (int i = 0; i < 3; ++i)
        Press("UpArrow");
    EXPECT_EQ(highlighted(), dialog + "/SoundToggle") << "every press moves, paused or not";

    Press("RightArrow");
    ASSERT_EQ(highlighted(), dialog + "/SoundVolume/Keys");
    const double sound = volume("SoundVolume"), music = volume("MusicVolume");
    Press("LeftArrow");
    Press("LeftArrow");
    EXPECT_DOUBLE_EQ(volume("SoundVolume"), sound - 20);
    EXPECT_EQ(highlighted(), dialog + "/SoundVolume/Keys") << "Left and Right stay on the slider";
    Press("DownArrow");
    ASSERT_EQ(highlighted(), dialog + "/MusicVolume/Keys");
    Press("RightArrow");
    EXPECT_DOUBLE_EQ(volume("MusicVolume"), music + 10);
    EXPECT_DOUBLE_EQ(volume("SoundVolume"), sound - 20);
    Press("DownArrow");
    EXPECT_EQ(highlighted(), dialog + "/CloseButton");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChallengeWorldKeys, ::testing::Values("1280x800", "800x1280"),
                         [](const ::testing::TestParamInfo<const char*>& size) {
                             return std::string(size.param);
                         });

} // namespace
} // namespace wb::e2e
