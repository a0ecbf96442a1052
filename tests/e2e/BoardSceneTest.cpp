#include "e2e/AutomationSession.h"

#include <cmath>
#include <map>

namespace wb::e2e {
namespace {

// The word-board scene played as a player would: read the board from the game, then swipe or tap
// each word over the tiles' places on the screen.
class BoardScene : public SceneSession {
protected:
    void SetUp() override {
        Launch("GameScene", "1280x800");
        Ok("step 10");
        // The first level of a category offers the demo; the player turns it down, and the board
        // takes input once the answer's half second is over.
        ASSERT_EQ(Get("UIEvents/DemoPromptDialog ConfirmDialog.isVisible"), true);
        Ok("tap @UIEvents/DemoPromptDialog/Panel/Card/NoButton");
        Ok("step 20");
        ASSERT_EQ(Get("UIEvents UIEvents.visibleDialogCount"), 0);
    }

    struct Board {
        int size = 0;
        std::vector<std::string> words;
        std::string letters;                       // row-major, "." for no letter
        std::map<int, std::pair<int, int>> centre; // cell -> screen point of its tile
    };

    Board Read() {
        Board b;
        const auto state = Get("GameManager GameManager.activeBoardState");
        b.size = state["wordBoardSize"];
        b.words = state["words"].get<std::vector<std::string>>();
        b.letters = state["tileLetters"];
        const nlohmann::json dump = Ok("dump");
        for (const auto& object : dump["objects"]) {
            const std::string path = object["path"];
            if (path.rfind("Board/Tile", 0) != 0 || !object["active"].get<bool>() || object["rect"].is_null())
                continue;
            for (const auto& component : object["components"]) {
                if (component["type"] == "GameTile" && !component["fields"]["found"].get<bool>()) {
                    const auto& r = object["rect"];
                    b.centre[component["fields"]["tileIndex"]] = {
                        static_cast<int>(std::lround(r[0].get<double>() + r[2].get<double>() / 2)),
                        static_cast<int>(std::lround(r[1].get<double>() + r[3].get<double>() / 2))};
                }
            }
        }
        return b;
    }

    // A path of neighbouring cells that spells the word, or nothing.
    static bool PathOf(const Board& b, const std::string& word, std::vector<int>& path) {
        if (path.size() == word.size())
            return true;
        for (int cell = 0; cell < b.size * b.size; ++cell) {
            if (b.letters[static_cast<size_t>(cell)] != word[path.size()] || !b.centre.count(cell) ||
                std::find(path.begin(), path.end(), cell) != path.end())
                continue;
            if (!path.empty() && (std::abs(cell / b.size - path.back() / b.size) > 1 ||
                                  std::abs(cell % b.size - path.back() % b.size) > 1))
                continue;
            path.push_back(cell);
            if (PathOf(b, word, path))
                return true;
            path.pop_back();
        }
        return false;
    }
    static std::string At(const Board& b, int cell) {
        const auto& [x, y] = b.centre.at(cell);
        return std::to_string(x) + " " + std::to_string(y);
    }

    void Swipe(const Board& b, const std::vector<int>& path) {
        Ok("down " + At(b, path.front()));
        for (size_t i = 1; i < path.size(); ++i)
            Ok("move " + At(b, path[i]));
        Ok("up " + At(b, path.back()));
    }
    void TapEach(const Board& b, const std::vector<int>& path) {
        for (int cell : path)
            Ok("tap " + At(b, cell));
    }

    std::string LevelTitle() { return Get("Hud/LevelTitle Text.text"); }
};

TEST_F(BoardScene, SwipingAndTappingTheWordsCompletesTheLevelAndOpensTheNext) {
    EXPECT_EQ(LevelTitle(), "Level 1");
    Board b = Read();
    ASSERT_GE(b.words.size(), 2u);
    for (size_t w = 0; w < b.words.size(); ++w) {
        b = Read(); // found tiles have flown to the grid
        std::vector<int> path;
        ASSERT_TRUE(PathOf(b, b.words[w], path)) << b.words[w] << " on " << b.letters;
        if (w == 0)
            Swipe(b, path);
        else
            TapEach(b, path);
        Ok("step 15"); // the word lands in the grid
        EXPECT_TRUE(HasLine(Ok("log"), "TrySelectWord " + b.words[w]));
    }
    EXPECT_EQ(Get("GameManager GameManager.activeBoardState"), nullptr);
    Ok("step 90"); // the next-level panel comes and goes, and the next board is up
    EXPECT_EQ(LevelTitle(), "Level 2");
    EXPECT_EQ(Get("GameManager GameManager.activeLevel")["index"], 1);

    // The completed level is on disk: a new run opens on the next one.
    Ok("quit");
    game.Wait();
    GameProcess again;
    ASSERT_TRUE(again.Start({"--headless", "--automation", "--size", "1280x800", "--scene", "GameScene",
                             "--prefs-dir", prefs.path().string()}))
        << again.error();
    ASSERT_TRUE(again.Request("step 10"));
    const auto title = again.Request("get Hud/LevelTitle Text.text");
    ASSERT_TRUE(title);
    EXPECT_EQ((*title)["value"], "Level 2");
}

TEST_F(BoardScene, AWrongSwipeIsClearedAndChangesNothing) {
    const Board b = Read();
    // Two neighbouring cells that start no word in that order.
    std::vector<int> path;
    for (int a = 0; a < b.size * b.size && path.empty(); ++a) {
        for (int c : {a + 1, a + b.size}) {
            if (c < b.size * b.size && b.centre.count(a) && b.centre.count(c) &&
                (c != a + 1 || c % b.size != 0)) {
                const std::string pair = {b.letters[static_cast<size_t>(a)],
                                          b.letters[static_cast<size_t>(c)]};
                bool starts = false;
                for (const std::string& w : b.words)
                    starts = starts || w.rfind(pair, 0) == 0;
                if (!starts) {
                    path = {a, c};
                    break;
                }
            }
        }
    }
    ASSERT_FALSE(path.empty());
    Swipe(b, path);
    Ok("step 5");
    EXPECT_EQ(Get("Board GameBoard.selectedWord"), "");
    EXPECT_EQ(Get("Hud/WordPill/WordText Text.text"), "");
    const auto state = Get("GameManager GameManager.activeBoardState");
    for (const auto& found : state["foundWords"])
        EXPECT_FALSE(found.get<bool>());
}

} // namespace
} // namespace wb::e2e
