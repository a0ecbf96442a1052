#include "e2e/AutomationSession.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace wb::e2e {
namespace {

static constexpr const char* DIALOG = "UIEvents/ExitConfirmDialog";

// What every scene's exit confirmation shares.
class ExitSession : public SceneSession {
protected:
    int Count() { return Get("UIEvents UIEvents.visibleDialogCount").get<int>(); }
    bool Asking() { return Get(std::string(DIALOG) + " ConfirmDialog.isVisible").get<bool>(); }
    void Answer(const std::string& button) { Ok("tap @" + std::string(DIALOG) + "/Panel/Card/" + button); }

    // A change the once-a-second save has not written yet, then "YesButton": the game must end at
    // once with exit status 0, and the change must be on disk.
    void LeaveWithYes() {
        Ok("call SoundFxManager SoundFxManager.TurnOn false");
        Ok("key Escape");
        Ok("step 3");
        ASSERT_TRUE(Asking());
        game.Send("tap @" + std::string(DIALOG) + "/Panel/Card/YesButton");
        EXPECT_EQ(game.Wait(), 0) << game.Stderr();
        EXPECT_NE(game.Stderr().find("Exit Confirm Dialog : Yes button clicked"), std::string::npos);
        std::ifstream in(prefs.path() / "preferences.json");
        ASSERT_TRUE(in) << "the preferences were written";
        const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
        EXPECT_EQ(stored.value("/texts/soundIsOn"_json_pointer, ""), "false") << stored.dump();
    }
};

// Leaving the game from the arcade's own title: Escape asks, "NoButton" leaves the player on the title
// (the answer holds input for half a second, the back key too), "YesButton" ends the game with the
// preferences saved. On the arcade's other screens Escape goes back a screen and asks nothing.
class ExitConfirmation : public ExitSession {
protected:
    void SetUp() override {
        Launch("ArcadeGameScene", "1280x800", {"--seed", "11"});
        for (int i = 0; i < 60 && !(Showing("Arcade/TitleScreen") && !Showing("Arcade/LoadingScreen")); ++i)
            Ok("step 5");
    }

    bool Showing(const std::string& panel) { return Get(panel + " GameObject.active").get<bool>(); }
    // Play leads to the word-length list when the title takes taps.
    bool PlayLeadsOn() {
        Ok("tap @Arcade/TitleScreen/Room/Content/PlayButton");
        Ok("step 20");
        return Showing("Arcade/LevelListScreen");
    }
};

TEST_F(ExitConfirmation, EscapeOnTheArcadeTitleAsksAndNoStaysThere) {
    Ok("key Escape");
    Ok("step 10");
    ASSERT_TRUE(Asking());
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(PlayLeadsOn()) << "a tap behind the question does nothing";

    Answer("NoButton");
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(HasLine(Ok("log"), "Exit Confirm Dialog : No button clicked"));
    Ok("key Escape");
    Ok("step 2");
    EXPECT_FALSE(Asking()) << "the key right after the answer does not ask again";
    Ok("step 15");
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(PlayLeadsOn());

    // Escape on the list goes back to the title, not to the question.
    Ok("key Escape");
    Ok("step 20");
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(Showing("Arcade/TitleScreen"));
    EXPECT_FALSE(Showing("Arcade/LevelListScreen"));
}

TEST_F(ExitConfirmation, YesEndsTheGameWithExitCodeZeroAndThePreferencesSaved) {
    LeaveWithYes();
}

// The same question on the title: its buttons stay still behind it, by pointer and by keys.
class TitleExitConfirmation : public ExitSession {
protected:
    void SetUp() override {
        Launch("TitleScene", "1280x800");
        Ok("step 10");
    }
    bool ArcadeButtonLeaves() {
        Ok("log");
        Ok("tap @TitleBoard/ButtonsPlane/ArcadeButton");
        Ok("step 10");
        return HasLine(Ok("log"), "HandleButtonClick button.name=ArcadeButton");
    }
};

TEST_F(TitleExitConfirmation, EscapeAsksNoClosesAndTheButtonsAnswerAgainHalfASecondLater) {
    Ok("key Escape");
    Ok("step 10");
    ASSERT_TRUE(Asking());
    EXPECT_FALSE(ArcadeButtonLeaves()) << "a tap behind the question does nothing";
    Ok("key Return"); // keys start on "NoButton": Enter answers no, and presses nothing behind
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(HasLine(Ok("log"), "Exit Confirm Dialog : No button clicked"));
    EXPECT_EQ(Count(), 1);
    Ok("step 15");
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(ArcadeButtonLeaves());
}

TEST_F(TitleExitConfirmation, YesEndsTheGameWithExitCodeZeroAndThePreferencesSaved) {
    LeaveWithYes();
}

} // namespace
} // namespace wb::e2e
