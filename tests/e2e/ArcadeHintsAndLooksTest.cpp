/*
 * Checks two things the player can do on the board: buying letters with the hint button and
 * choosing another tile style. ArcadeSession wraps one run of the game: Start launches it,
 * WaitForWord goes through the menus, Ok and Get talk to it, and Quit ends it. The preferences
 * directory belongs to the test and not to the session, which is what lets the style test start a
 * second run on the settings of the first. HintRow and TileLooks turn the scene's state into small
 * values that can be compared whole.
 */
#include "e2e/ArcadeGame.h"
#include "e2e/GameProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wb::e2e {
namespace {

// The arcade scene as the player gets it, headless and driven through the automation protocol, on a
// 3-letter game chosen through its menus.
class ArcadeSession {
public:
    // Only a reference to the directory is kept, so the TempDir must be declared before the
    // session and outlive it.
    explicit ArcadeSession(const TempDir& prefs)
        : prefs_(prefs) {}

    bool Start() {
        // Comes before the launch, since the game is started on this same directory.
        AnswerConsent(prefs_.path());
        const bool started =
            game.Start({"--headless", "--automation", "--size", "1280x800", "--seed", "3", "--scene",
                        "ArcadeGameScene", "--prefs-dir", prefs_.path().string()});
        EXPECT_TRUE(started) << game.error();
        return started;
    }

    nlohmann::json Ok(const std::string& command) {
        auto reply = game.Request(command);
        // Records the failure without stopping the test and gives an empty object, so that callers
        // can still look up keys. Get then returns null.
        if (!reply || !reply->is_object()) {
            ADD_FAILURE() << "no JSON reply to \"" << command << "\": \"" << game.lastLine() << "\"\n"
                          << game.Stderr();
            return nlohmann::json::object();
        }
        EXPECT_EQ(reply->value("ok", false), true) << command << " -> " << reply->dump();
        return *reply;
    }

    nlohmann::json Get(const std::string& path, const std::string& field) {
        return Ok("get " + path + " " + field).value("value", nlohmann::json());
    }

    // Goes through the menus to a game; its first word.
    std::string WaitForWord() {
        // The empty word returned on failure makes a later check of its length stop the test.
        if (!PlayArcadeMenusToAGame([this](const std::string& command) { return Ok(command); })) {
            ADD_FAILURE() << "no word was dealt\n" << game.Stderr();
            return {};
        }
        return Get("GameController", "TRVGameController.currentWord").get<std::string>();
    }

    // What the shown hint slots read, left to right, a blank slot as '_'.
    std::string HintRow(int letters) {
        std::string row;
        for (int i = 0; i < letters; ++i) {
            const nlohmann::json text =
                Get("Arcade/BoardScreen/HintRow/Slots/Slot" + std::to_string(i) + "/Letter", "Text.text");
            // A slot whose text is no string reads as '?', which keeps it apart from a slot that
            // is there but blank. With "c" in the first of three slots the row is "c__".
            if (!text.is_string()) {
                row += "?";
            } else {
                row += text.get<std::string>().empty() ? "_" : text.get<std::string>();
            }
        }
        return row;
    }

    struct TileLook {
        std::string style, chosenStyle;
    };
    // Every tile of the board: the style it shows and the style at `index` of its list.
    std::vector<TileLook> TileLooks(size_t index) {
        std::vector<TileLook> looks;
        // One dump covers all tiles, so their styles come from the same moment and reading them
        // advances no frame by a step command.
        const nlohmann::json dump = Ok("dump");
        for (const auto& object : dump.value("objects", nlohmann::json::array())) {
            for (const auto& component : object.value("components", nlohmann::json::array())) {
                if (component.value("type", "") != "TRVTile")
                    continue;
                const nlohmann::json& fields = component["fields"];
                TileLook look;
                look.style = fields.value("activeTileSettings", "");
                // With fewer styles than index + 1 the chosen style stays empty instead of reading
                // past the end of the list.
                if (fields["tileSettings"].size() > index)
                    look.chosenStyle = fields["tileSettings"][index];
                looks.push_back(look);
            }
        }
        return looks;
    }

    void Quit() {
        // The exit code is checked as well, so a run that fails while closing fails the test.
        Ok("quit");
        EXPECT_EQ(game.Wait(), 0);
    }

    GameProcess game;

private:
    const TempDir& prefs_;
};

TEST(ArcadeHints, ThreePressesRevealAThreeLetterWordInOrderAndAFourthDoesNothing) {
    TempDir prefs;
    ArcadeSession arcade(prefs);
    ASSERT_TRUE(arcade.Start());
    const std::string word = arcade.WaitForWord();
    ASSERT_EQ(word.size(), 3u) << word;
    EXPECT_EQ(arcade.HintRow(3), "___") << "unrevealed letters are blank slots";
    // The starting stock is read and not assumed; the later checks are relative to it.
    const int hints = arcade.Get("GameController", "TRVGameController.numberOfAvailableHint").get<int>();
    EXPECT_EQ(arcade.Get("Arcade/BoardScreen/HintRow/HintButton/Count", "Text.text"), std::to_string(hints));

    for (size_t revealed = 1; revealed <= 3; ++revealed) {
        arcade.Ok("tap @Arcade/BoardScreen/HintRow/HintButton");
        // For the word "cat" the three rounds expect "c__", "ca_" and "cat": the shown part grows
        // from the left and the rest stays blank.
        EXPECT_EQ(arcade.HintRow(3), word.substr(0, revealed) + std::string(3 - revealed, '_'));
    }
    // With all letters shown, this press must neither change the row nor cost a hint: the stock is
    // down by 3 after four presses.
    arcade.Ok("tap @Arcade/BoardScreen/HintRow/HintButton");
    EXPECT_EQ(arcade.HintRow(3), word);
    EXPECT_EQ(arcade.Get("GameController", "TRVGameController.numberOfAvailableHint"), hints - 3);
    EXPECT_EQ(arcade.Get("Arcade/BoardScreen/HintRow/HintButton/Count", "Text.text"),
              std::to_string(hints - 3));
    // Slots are numbered from 0, so Slot3 is the fourth, which a three-letter word must leave
    // hidden.
    EXPECT_EQ(arcade.Get("Arcade/BoardScreen/HintRow/Slots/Slot3", "GameObject.activeSelf"), false)
        << "one slot per letter";
    arcade.Quit();
}

TEST(ArcadeLooks, AnotherTileStyleChangesEveryTileAtOnceAndStaysChosenAfterARestart) {
    // Used both as the index into a tile's style list and as the name of the toggle to tap, so the
    // two must keep the same order.
    constexpr size_t CHOICE = 2;
    TempDir prefs;
    {
        ArcadeSession arcade(prefs);
        ASSERT_TRUE(arcade.Start());
        arcade.WaitForWord();
        const auto before = arcade.TileLooks(CHOICE);
        // Without this count an empty list would let the loops below pass without checking a tile.
        ASSERT_EQ(before.size(), 3u);
        // The choice must differ from the style at the start, or the comparison after the tap
        // would prove nothing.
        for (const auto& tile : before)
            EXPECT_NE(tile.style, tile.chosenStyle) << "starts on the first style";

        arcade.Ok("tap @Arcade/BoardScreen/LookOptions/LookButton");
        arcade.Ok("tap @Arcade/BoardScreen/LookOptions/Panel/Card/TileRow/TileStyles/" +
                  std::to_string(CHOICE));
        // No frame beyond the tap's own: every tile changed together.
        for (const auto& tile : arcade.TileLooks(CHOICE))
            EXPECT_EQ(tile.style, tile.chosenStyle);
        EXPECT_EQ(arcade.Get("Arcade/BoardScreen/LookOptions/Panel/Card/TileRow/TileStyles/" +
                                 std::to_string(CHOICE),
                             "Toggle.isOn"),
                  true);
        // The toggle for style 0 must go off as the chosen one goes on.
        EXPECT_EQ(arcade.Get("Arcade/BoardScreen/LookOptions/Panel/Card/TileRow/TileStyles/0", "Toggle.isOn"),
                  false);
        // The first run has to end before the second one opens the same preferences.
        arcade.Quit();
    }
    {
        ArcadeSession arcade(prefs);
        ASSERT_TRUE(arcade.Start());
        arcade.WaitForWord();
        // Read before the look panel is opened, so the style must have come from the saved choice
        // and not from opening the panel.
        const auto after = arcade.TileLooks(CHOICE);
        ASSERT_EQ(after.size(), 3u);
        for (const auto& tile : after)
            EXPECT_EQ(tile.style, tile.chosenStyle);
        arcade.Ok("tap @Arcade/BoardScreen/LookOptions/LookButton");
        arcade.Ok("step 1");
        EXPECT_EQ(arcade.Get("Arcade/BoardScreen/LookOptions/Panel/Card/TileRow/TileStyles/" +
                                 std::to_string(CHOICE),
                             "Toggle.isOn"),
                  true);
        EXPECT_EQ(arcade.Get("Arcade/BoardScreen/LookOptions/Panel/Card/TileRow/TileStyles/0", "Toggle.isOn"),
                  false);
        arcade.Quit();
    }
}

} // namespace
} // namespace wb::e2e
