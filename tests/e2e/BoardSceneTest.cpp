#include "e2e/AutomationSession.h"
#include "e2e/WordBoardPlayer.h"

#include <cctype>
#include <map>

namespace wb::e2e {
namespace {

// The word-board scene played as a player would: from its title through the category and level
// lists to a board, reading the board from the game and swiping or keying each word over the
// tiles' places on the screen.
class BoardScene : public SceneSession {
protected:
    void SetUp() override { Launch("GameScene", "1280x800"); }

    // Past the loading panel to the scene's title.
    void ToTitle() {
        Ok("step 130");
        ASSERT_EQ(Get("Hud/TitlePanel GameObject.activeSelf"), true);
    }
    void OpenCategory(const std::string& category) {
        Ok("tap @Hud/TitlePanel/PlayButton");
        Ok("step 30");
        Ok("tap @Hud/CategoryListPanel/List/Items/" + category);
        Ok("step 15");
        ASSERT_EQ(Get("Hud/LevelListPanel GameObject.activeSelf"), true);
    }
    void StartLevel(int n) {
        Ok("tap @Hud/LevelListPanel/List/Items/Level" + std::to_string(n));
        Ok("step 15");
        ASSERT_EQ(Get("Hud/BoardPanel GameObject.activeSelf"), true);
    }
    // The first level of a category offers the demonstration; the player turns it down, and the
    // board takes input once the answer's half second is over.
    void TurnDownTheDemo() {
        ASSERT_EQ(Get("UIEvents/DemoPromptDialog ConfirmDialog.isVisible"), true);
        Ok("tap @UIEvents/DemoPromptDialog/Panel/Card/NoButton");
        Ok("step 20");
        ASSERT_EQ(Get("UIEvents UIEvents.visibleDialogCount"), 0);
    }

    using Board = WordBoardPlayer::Board;
    WordBoardPlayer player{[this](const std::string& command) { return Ok(command); },
                           "BoardWorld/Board/Tile"};

    Board Read() { return player.Read(); }
    static bool PathOf(const Board& b, const std::string& word, std::vector<int>& path) {
        return WordBoardPlayer::PathOf(b, word, path);
    }
    void Swipe(const Board& b, const std::vector<int>& path) { player.Swipe(b, path); }

    std::string LevelTitle() { return Get("Hud/BoardPanel/LevelTitle Text.text"); }
    bool FoundWord(size_t w) { return Get("GameManager GameManager.activeBoardState")["foundWords"][w]; }

    // Keys that take the board's cursor from one letter to another: the arrows go to the nearest
    // letter left that way, so the way is searched over the letters still on the board.
    static std::vector<std::string> KeysTo(const Board& b, int from, int to) {
        const int n = b.size;
        auto step = [&](int cell, int dr, int dc) {
            int r = cell / n, c = cell % n;
            for (int i = 0; i < n; ++i) {
                r += dr, c += dc;
                if (r < 0 || c < 0 || r >= n || c >= n)
                    break;
                if (b.centre.count(r * n + c))
                    return r * n + c;
            }
            return cell;
        };
        const std::pair<const char*, std::pair<int, int>> moves[] = {
            {"UpArrow", {-1, 0}}, {"DownArrow", {1, 0}}, {"LeftArrow", {0, -1}}, {"RightArrow", {0, 1}}};
        std::map<int, std::vector<std::string>> way{{from, {}}};
        std::vector<int> queue{from};
        for (size_t i = 0; i < queue.size() && !way.count(to); ++i) {
            for (const auto& [key, d] : moves) {
                const int next = step(queue[i], d.first, d.second);
                if (way.count(next))
                    continue;
                way[next] = way[queue[i]];
                way[next].push_back(key);
                queue.push_back(next);
            }
        }
        return way.count(to) ? way[to] : std::vector<std::string>{};
    }
};

TEST_F(BoardScene, FromTheListsThroughTheDemonstrationToTheNextLevelAndAgainInANewRun) {
    ToTitle();
    OpenCategory("Animals");
    StartLevel(1);
    EXPECT_EQ(LevelTitle(), "Level 1");
    EXPECT_EQ(Get("Hud/BoardPanel/CategoryTitle Text.text"), "Animals");

    // The demonstration plays the first word with the hand, then hands over.
    ASSERT_EQ(Get("UIEvents/DemoPromptDialog ConfirmDialog.isVisible"), true);
    Ok("tap @UIEvents/DemoPromptDialog/Panel/Card/YesButton");
    Ok("step 5");
    const std::string demoWord = Get("Tutorial WordTutorialController.word");
    ASSERT_FALSE(demoWord.empty());
    EXPECT_EQ(Get("Hud/BoardPanel/HintText/Bubble GameObject.activeSelf"), true);
    EXPECT_EQ(Get("BoardWorld/HandCursor GameObject.activeSelf"), true);
    Ok("step " + std::to_string(30 * demoWord.size() + 70));
    EXPECT_TRUE(FoundWord(0)) << "the demonstration found " << demoWord;
    EXPECT_EQ(Get("Hud/BoardPanel/HintText/Bubble/Text Text.text"), "Now find the next word");
    Ok("step 70");
    EXPECT_EQ(Get("Hud/BoardPanel/HintText/Bubble GameObject.activeSelf"), false);
    Ok("log");

    Board b = Read();
    for (size_t w = 1; w < b.words.size(); ++w) {
        b = Read(); // found tiles have flown to the grid
        std::vector<int> path;
        ASSERT_TRUE(PathOf(b, b.words[w], path)) << b.words[w] << " on " << b.letters;
        Swipe(b, path);
        EXPECT_EQ(Get("Hud/BoardPanel/WordPill GameObject.activeSelf"), false)
            << "the pill goes with the letters";
        Ok("step 15"); // the word lands in the grid
        EXPECT_TRUE(HasLine(Ok("log"), "TrySelectWord " + b.words[w]));
        if (w + 1 == b.words.size())
            break; // the board is done
        const Board after = Read();
        for (int cell : path)
            EXPECT_EQ(after.centre.count(cell), 0u)
                << b.words[w] << ": its tiles left the board for the grid";
    }
    EXPECT_EQ(Get("GameManager GameManager.activeBoardState"), nullptr);
    EXPECT_EQ(Get("Hud/NextLevelPanel GameObject.activeSelf"), true);
    EXPECT_EQ(Get("Hud/NextLevelPanel/Card/Level Text.text"), "Level 1");
    Ok("step 80"); // the next-level panel comes and goes, and the next board is up
    EXPECT_EQ(Get("Hud/NextLevelPanel GameObject.activeSelf"), false);
    EXPECT_EQ(LevelTitle(), "Level 2");
    EXPECT_EQ(Get("GameManager GameManager.activeLevel")["index"], 1);

    // The completed level is on disk: a new run lists it as done.
    Ok("quit");
    game.Wait();
    Launch("GameScene", "1280x800");
    ToTitle();
    OpenCategory("Animals");
    EXPECT_EQ(Get("Hud/LevelListPanel/List/Items/Level1 LevelListItem.completed"), true);
    EXPECT_EQ(Get("Hud/LevelListPanel/List/Items/Level1/Done GameObject.activeSelf"), true);
    EXPECT_EQ(Get("Hud/LevelListPanel/List/Items/Level2 LevelListItem.completed"), false);
    Ok("tap @Hud/LevelListPanel/BackButton");
    Ok("step 15");
    EXPECT_EQ(Get("Hud/CategoryListPanel/List/Items/Animals/Progress Text.text"), "8.33%");
}

TEST_F(BoardScene, AKeyboardOnlyRunCompletesALevel) {
    ToTitle();
    // Return on the title's Play, on the first category to do, on its first level to do.
    for (int i = 0; i < 3; ++i) {
        Ok("key Return");
        Ok("step 30");
    }
    ASSERT_EQ(Get("Hud/BoardPanel GameObject.activeSelf"), true);
    EXPECT_EQ(LevelTitle(), "Level 1");
    ASSERT_EQ(Get("UIEvents/DemoPromptDialog ConfirmDialog.isVisible"), true);
    Ok("key Escape"); // the prompt's back key answers no
    Ok("step 20");
    ASSERT_EQ(Get("UIEvents UIEvents.visibleDialogCount"), 0);
    EXPECT_EQ(Get("Hud/BoardPanel GameObject.activeSelf"), true) << "the answer's key stays with the dialog";

    Ok("key RightArrow"); // the first arrow shows the cursor on the first letter
    Board b = Read();
    const size_t words = b.words.size();
    for (size_t w = 0; w < words; ++w) {
        b = Read();
        std::vector<int> path;
        ASSERT_TRUE(PathOf(b, b.words[w], path)) << b.words[w] << " on " << b.letters;
        for (int cell : path) {
            const int cursor = Get("BoardWorld/Board GameBoard.cursorIndex");
            for (const std::string& key : KeysTo(b, cursor, cell))
                Ok("key " + key);
            ASSERT_EQ(Get("BoardWorld/Board GameBoard.cursorIndex"), cell) << b.words[w];
            Ok("key Return");
        }
        EXPECT_EQ(Get("Hud/BoardPanel/WordPill/WordText Text.text"), [&] {
            std::string upper = b.words[w];
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return upper;
        }()) << "the chosen letters show in upper case";
        Ok("key Return"); // again on the last letter: the chain is checked
        Ok("step 15");
        if (w + 1 < words) {
            EXPECT_TRUE(FoundWord(w)) << b.words[w];
        }
    }
    EXPECT_EQ(Get("GameManager GameManager.activeBoardState"), nullptr);
    Ok("step 80");
    EXPECT_EQ(LevelTitle(), "Level 2");
}

TEST_F(BoardScene, AWrongSwipeIsClearedAndChangesNothing) {
    ToTitle();
    OpenCategory("Animals");
    StartLevel(1);
    TurnDownTheDemo();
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
    EXPECT_EQ(Get("BoardWorld/Board GameBoard.selectedWord"), "");
    EXPECT_EQ(Get("Hud/BoardPanel/WordPill/WordText Text.text"), "");
    const auto state = Get("GameManager GameManager.activeBoardState");
    for (const auto& found : state["foundWords"])
        EXPECT_FALSE(found.get<bool>());
}

} // namespace
} // namespace wb::e2e
