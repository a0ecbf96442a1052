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

// Leaving the arcade round from its top level: Escape asks, "NoButton" goes back to the round after
// the answer's half second, "YesButton" ends the game with the preferences saved.
class ExitConfirmation : public ExitSession {
protected:
    void SetUp() override {
        Launch("ArcadeGameScene", "1280x800", {"--seed", "11"});
        for (int i = 0;
             i < 60 && Get("GameController TRVGameController.currentWord").get<std::string>().empty(); ++i)
            Ok("step 5");
    }

    std::vector<std::string> Tiles() {
        return Get("Board TRVGameBoard.tilesList").get<std::vector<std::string>>();
    }
    // Taps the first two tiles, which swaps them when the round takes input.
    void TapTwoTiles() {
        const auto tiles = Tiles();
        Ok("tap @" + tiles[0]);
        Ok("tap @" + tiles[1]);
        Ok("step 12");
    }
};

TEST_F(ExitConfirmation, NoBlocksTheRoundForHalfASecondThenItPlaysOn) {
    Ok("key Escape");
    Ok("step 10");
    ASSERT_TRUE(Asking());
    EXPECT_EQ(Count(), 1);
    const float timeLeft = Get("GameController TRVGameController.timeLeft").get<float>();
    const auto before = Tiles();
    TapTwoTiles();
    EXPECT_EQ(Tiles(), before) << "taps on the round behind the question do nothing";
    EXPECT_EQ(Get("GameController TRVGameController.timeLeft").get<float>(), timeLeft)
        << "the round's clock stands still while the question is open";

    Answer("NoButton");
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(HasLine(Ok("log"), "Exit Confirm Dialog : No button clicked"));
    Ok("step 12"); // 0.4 s
    EXPECT_EQ(Count(), 1) << "input stays blocked for half a second after the answer";
    TapTwoTiles(); // 0.4 s more
    EXPECT_EQ(Count(), 0);
    const auto after = Tiles();
    TapTwoTiles();
    EXPECT_NE(Tiles(), after) << "the round takes taps again";
    EXPECT_LT(Get("GameController TRVGameController.timeLeft").get<float>(), timeLeft)
        << "and its clock runs";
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
