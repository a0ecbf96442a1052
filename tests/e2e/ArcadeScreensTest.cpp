/*
 * Plays the arcade through its menus with automation commands and checks where the player ends up.
 * StepUntilScene waits out scene changes, PathOf finds a control by name alone, and TypeTheWord
 * does by keyboard what SolveWord does by taps. The commands of a test run in order against one
 * game, so a check depends on the steps before it, and waits are bounded loops of steps. The last
 * test compares what the arrow keys reach with what a dump lists as usable.
 */
#include "e2e/ArcadeGame.h"

#include <algorithm>
#include <cctype>

namespace wb::e2e {
namespace {

// The arcade as a player meets it: from the game's first screen to its title, into the arcade and
// through its screens.
class ArcadeScreens : public ArcadeGame {
protected:
    std::string Scene() { return Ok("scene").value("scene", ""); }
    void StepUntilScene(const std::string& name) {
        // Gives the game at most 100 x 5 = 500 frames. The assertion below fails if the scene
        // never came, but it returns from this helper only, so the calling test goes on.
        for (int i = 0; i < 100 && Scene() != name; ++i)
            Ok("step 5");
        ASSERT_EQ(Scene(), name);
    }
    // The path of the first object whose name is `name`, from a dump.
    std::string PathOf(const std::string& name) {
        const nlohmann::json all = Ok("dump");
        for (const auto& o : all["objects"]) {
            const std::string path = o.value("path", "");
            // Only a whole last segment counts: for ArcadeButton, Menu/ArcadeButton matches and
            // Menu/BigArcadeButton does not.
            if (path == name || (path.size() > name.size() && path.ends_with("/" + name)))
                return path;
        }
        return "";
    }
    std::string EntryText(int length, const std::string& label) {
        return TextOf("Arcade/LevelListScreen/Content/Lengths/Length" + std::to_string(length) + "/" + label);
    }
    // Types the dealt word with the letter keys alone; true once it has scored.
    bool TypeTheWord() {
        // The score before the first key is the baseline, and a rise above it is the only sign of
        // success. A word that was typed but never scored gives false after 60 x 2 = 120 frames.
        const float before = Score();
        for (char letter : Word())
            Ok(std::string("key ") + letter);
        for (int i = 0; i < 60 && Score() <= before; ++i)
            Ok("step 2");
        return Score() > before;
    }
};

TEST_F(ArcadeScreens, FromTheFirstScreenToTwoWordsOneByTapsOneByKeysAndBackToTheList) {
    Launch("Splash", "1280x800", {"--seed", "11"});
    StepUntilScene("TitleScene");
    EXPECT_TRUE(HasLine(Ok("log"), "WordDictionaryComponent::Initialize AcceptanceWords"))
        << "the dictionary is built before the title shows";
    const std::string arcadeButton = PathOf("ArcadeButton");
    ASSERT_FALSE(arcadeButton.empty());
    Ok("tap @" + arcadeButton);
    StepUntilScene("ArcadeGameScene");
    ASSERT_TRUE(PlayArcadeMenusToAGame([this](const std::string& c) { return Ok(c); }, 4));
    ASSERT_EQ(Word().size(), 4u);

    ASSERT_TRUE(SolveWord()) << "by taps";
    // Lets the cheer end, for at most 40 x 3 = 120 frames, so the keys are not typed into the
    // winning sequence of the word before.
    for (int i = 0; i < 40 && Get("GameController TRVGameController.isInWinningSequence").get<bool>(); ++i)
        Ok("step 3");
    ASSERT_TRUE(TypeTheWord()) << "by keys only";
    for (int i = 0; i < 40 && Get("GameController TRVGameController.isInWinningSequence").get<bool>(); ++i)
        Ok("step 3");

    Ok("key Escape");
    Ok("step 20");
    EXPECT_TRUE(Active("Arcade/LevelListScreen"));
    EXPECT_FALSE(Active("Arcade/BoardScreen"));
    // Each of the two words scored one point, so both figures read 2, while length 3 stays at 0.
    EXPECT_EQ(EntryText(4, "Best"), "2");
    EXPECT_EQ(EntryText(4, "Solved"), "2");
    EXPECT_EQ(EntryText(3, "Best"), "0") << "only the length played";
    EXPECT_EQ(Selected(), "Arcade/LevelListScreen/Content/Lengths/Length4") << "the keys start on it";

    // The arcade's title leads back to the game's own.
    Ok("key Escape");
    Ok("step 20");
    Ok("tap @Arcade/TitleScreen/Room/Content/HomeButton");
    StepUntilScene("TitleScene");
}

TEST_F(ArcadeScreens, AGameLeftToRunOutEndsOnItsPanelAndReplaysFromIt) {
    StartGame();
    WaitForGameOverPanel();
    EXPECT_EQ(TextOf("GameOverPanel/ScoreTexts/TextScore"), "Score: 0");
    const std::string word = Word();
    Ok("tap @GameOverPanel/Dialog/RestartButton");
    Ok("step 5");
    EXPECT_FALSE(Active("GameOverPanel"));
    EXPECT_TRUE(Get("GameController TRVGameController.timeRunning").get<bool>());
    EXPECT_EQ(Word(), word);
    WaitForGameOverPanel();

    // Its back button leaves for the arcade's title, the panel with the board.
    Ok("tap @GameOverPanel/Dialog/BackButton");
    Ok("step 20");
    EXPECT_FALSE(Active("GameOverPanel"));
    EXPECT_TRUE(Active("Arcade/TitleScreen"));
    EXPECT_FALSE(Active("Arcade/BoardScreen"));
}

// Keys alone reach every button of every panel: from the control a panel gives the focus to, the
// arrows lead to each of the panel's controls.
TEST_F(ArcadeScreens, TheKeysReachEveryButtonOfEveryPanel) {
    Launch("ArcadeGameScene", "1280x800", {"--seed", "11"});
    // Walks the focus from the control now selected: presses each arrow from every control found
    // and queues the new ones inside the panel. Controls already seen are not queued again, so the
    // walk ends even where arrows lead in circles. A starting focus outside the panel stays in the
    // list and makes the comparison fail.
    const auto reachable = [&](const std::string& panel) {
        std::vector<std::string> seen = {Selected()}, queue = seen;
        while (!queue.empty()) {
            const std::string from = queue.back();
            queue.pop_back();
            for (const char* key : {"RightArrow", "DownArrow", "LeftArrow", "UpArrow"}) {
                // Every arrow is tried from the same control, so the focus is put back first; the
                // key before may have moved it.
                Ok("call EventSystem EventSystem.SetSelectedGameObject \"" + from + "\"");
                Ok(std::string("key ") + key);
                const std::string at = Selected();
                if (at.rfind(panel, 0) == 0 && std::find(seen.begin(), seen.end(), at) == seen.end()) {
                    seen.push_back(at);
                    queue.push_back(at);
                }
            }
        }
        std::sort(seen.begin(), seen.end());
        return seen;
    };
    // The expected list, taken from a dump: active objects under the panel that have a control
    // component. A flag the component does not list counts as true, so only an explicit false
    // leaves it out. Both lists are sorted, as the walk finds controls in another order.
    const auto controls = [&](const std::string& panel) {
        std::vector<std::string> found;
        const nlohmann::json all = Ok("dump");
        for (const auto& o : all["objects"]) {
            const std::string path = o.value("path", "");
            if (path.rfind(panel, 0) != 0 || !o.value("active", false))
                continue;
            for (const auto& c : o.value("components", nlohmann::json::array())) {
                const std::string type = c.value("type", "");
                if ((type == "Button" || type == "Toggle" || type == "Slider" ||
                     type == "ArcadeKeyboardPlay") &&
                    c["fields"].value("navigable", true) && c["fields"].value("interactable", true))
                    found.push_back(path);
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    // Waits up to 300 frames for the title to be up and the loading screen gone.
    for (int i = 0; i < 60 && !(Active("Arcade/TitleScreen") && !Active("Arcade/LoadingScreen")); ++i)
        Ok("step 5");
    EXPECT_EQ(Selected(), "Arcade/TitleScreen/Room/Content/PlayButton");
    EXPECT_EQ(reachable("Arcade/TitleScreen"), controls("Arcade/TitleScreen"));
    const struct {
        const char* button;
        const char* panel;
        const char* back; // the way back to the title
    } panels[] = {{"OptionsButton", "Arcade/OptionsScreen", "key Escape"},
                  {"HelpButton", "Arcade/HelpScreen", "tap @Arcade/HelpScreen/Room/Content/DoneButton"},
                  {"PuzzlesButton", "Arcade/CategoryListScreen",
                   "tap @Arcade/CategoryListScreen/Room/Content/BackButton"},
                  {"PlayButton", "Arcade/LevelListScreen", "key Escape"}};
    for (const auto& p : panels) {
        // The panel is opened by focus and Return, not by a tap; reachable then starts from
        // whatever control the opened panel selected.
        Ok("call EventSystem EventSystem.SetSelectedGameObject \"Arcade/TitleScreen/Room/Content/" +
           std::string(p.button) + "\"");
        Ok("key Return");
        Ok("step 20");
        ASSERT_TRUE(Active(p.panel)) << p.button;
        EXPECT_EQ(reachable(p.panel), controls(p.panel)) << p.panel;
        Ok(p.back);
        Ok("step 20");
    }

    // On the board the tile row is a stop too; the start panel takes the keys first.
    ASSERT_TRUE(PlayArcadeMenusToAGame([this](const std::string& c) { return Ok(c); }));
    EXPECT_EQ(Selected(), "Arcade/BoardScreen/TileRowFocus");
    EXPECT_EQ(reachable("Arcade/BoardScreen"), controls("Arcade/BoardScreen"));
}

} // namespace
} // namespace wb::e2e
