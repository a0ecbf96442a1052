/*
 * Drives a whole game through the manager: building categories, starting and solving boards,
 * giving hints, and saving and reading the progress record. The tests write board files first,
 * then build the manager, start a level and swipe words with Drag, where Land lets a found word
 * arrive. Results are read from the manager's active level and board state, from captured log
 * lines and sounds, and from Preferences. Level numbers passed to StartLevel count from 1, while
 * level indexes, board ids and record entries count from 0. Stored preferences have to be in place
 * before the build, because building already reads the record.
 */
#include "game/board/BoardFixture.h"
#include "support/ErrorWatch.h"

#include "board/ConvertToJsonString.h"

#include <unistd.h>

namespace wb::test {
namespace {

// Three words on a full 3 x 3 board, one per row; each has one path.
constexpr const char* ROWS = "catdogemu";
// The same letters as ROWS, cut into rows: word i lies on cells 3i to 3i + 2, so "dog" is cells 3,
// 4, 5. The order here is also the order of foundWords and of the word numbers in the hint checks.
const std::vector<std::string> ROW_WORDS = {"cat", "dog", "emu"};

class GameManagerTest : public BoardTest {
protected:
    // Every level of the categories gets the three-row board.
    void WriteBoards(const std::vector<CategoryInfo>& categories) {
        // The index restarts for each CategoryInfo, so two entries of one name write the same ids.
        // Animals with 3 levels and again with 2 gives files Animals_0 to Animals_2 and none for
        // the merged levels 3 and 4; a test that starts those must write their boards itself.
        for (const CategoryInfo& c : categories) {
            for (size_t i = 0; i < c.levelInfos.size(); ++i) {
                const std::string id = GameManager::FormatBoardId(c.name, static_cast<int>(i));
                WriteBoard(id, ROW_WORDS, ROWS);
            }
        }
    }
    void BuildWithBoards(const std::vector<CategoryInfo>& categories) {
        WriteBoards(categories);
        Build(categories);
    }
    // Sets the flags directly, without play and without a save; a test that checks the record must
    // call Save afterwards. The indexes have to exist already, as the vector access is unchecked.
    void Complete(const std::string& category, std::initializer_list<int> indexes) {
        for (int i : indexes)
            manager->levels[category][static_cast<size_t>(i)].completed = true;
    }
    // Finds the three words of the board in play by dragging along their rows.
    void SolveRows() {
        // Cells are numbered row by row from 0. Each drag is followed by Land because the board
        // completes on the landing of its last word, not on the swipe.
        Drag({0, 1, 2});
        Land();
        Drag({3, 4, 5});
        Land();
        Drag({6, 7, 8});
        Land();
    }
    // Lists by level position, not by the order of completion: completing 3 and then 0 still gives
    // {0, 3}.
    std::vector<int> CompletedIndexes(const std::string& category) {
        std::vector<int> out;
        for (const Level& level : manager->levels[category]) {
            if (level.completed)
                out.push_back(level.index);
        }
        return out;
    }
};

// --- Categories and levels -----------------------------------------------------------------------

TEST_F(GameManagerTest, MergesCategoriesOfTheSameNameAndCountsOn) {
    // Birds stands between the two Animals entries, so the merge has to work by name and not just
    // for neighbours. The second entry's levels follow the first's: 3 + 2 levels take the indexes
    // 0 to 4.
    BuildWithBoards({Category("Animals", 3), Category("Birds", 1), Category("Animals", 2)});
    const std::vector<Level>& animals = manager->levels["Animals"];
    // Stops the test here on a wrong size, since the loop and the hint check below read up to
    // index 4.
    ASSERT_EQ(animals.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(animals[static_cast<size_t>(i)].index, i);
    EXPECT_EQ(animals[3].levelInfo.hint, "Animals hint 0"); // the second CategoryInfo's first level
    EXPECT_EQ(manager->GetNumberOfLevels("Birds"), 1);
    // A merged category keeps the place of its first appearance.
    EXPECT_EQ(manager->categoryOrder, (std::vector<std::string>{"Animals", "Birds"}));
    EXPECT_EQ(
        CountLog(LogLevel::Warning,
                 "There is more than one CategoryInfo with the same name: Animals, they will be merged."),
        1);
}

TEST_F(GameManagerTest, CategoriesListByOrderAndTheLastOneIsHidden) {
    // SortByOrder hands back pointers, and the checks on Hidden below show an address inside the
    // caller's vector, so the vector must outlive the result.
    const auto names = [](const std::vector<CategoryInfo>& categories) {
        std::vector<std::string> out;
        for (const CategoryInfo* c : CategoryInfo::SortByOrder(categories))
            out.push_back(c->name);
        return out;
    };
    // A and C tie at 0 and keep the order they were given in; B, with 2, comes last and is
    // therefore the hidden one.
    const std::vector<CategoryInfo> a = {Category("A", 1, 0), Category("B", 1, 2), Category("C", 1, 0)};
    EXPECT_EQ(names(a), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(CategoryInfo::Hidden(a), &a[1]);
    // Here the hidden category is the first in the list: order 3 moves A behind B and C, so being
    // hidden depends on the order value and not on the position.
    const std::vector<CategoryInfo> b = {Category("A", 1, 3), Category("B", 1, 1), Category("C", 1, 1)};
    EXPECT_EQ(names(b), (std::vector<std::string>{"B", "C", "A"}));
    // An empty list has no last category and gives null, so callers have to check before using the
    // result.
    EXPECT_EQ(CategoryInfo::Hidden({}), nullptr);
    BuildWithBoards(b);
    EXPECT_EQ(manager->HiddenCategory()->name, "A");
}

TEST_F(GameManagerTest, NextLevelStaysInItsCategory) {
    ExpectError("StartNextLevel was called while there was no activeLevel");
    BuildWithBoards({Category("Animals", 5), Category("Birds", 2)});
    // Leaves the indexes 2 and 4 open, with a completed level between them.
    Complete("Animals", {0, 1, 3});
    const struct {
        int from;
        int expected; // -1 for none
    } cases[] = {{-1, 2}, {1, 2}, {2, 4}, {3, 4}, {4, -1}};
    // The search begins after the given index, and -1 means from the start. After 2 it passes the
    // completed 3 and finds 4; after 4 it finds nothing although 2 is still open, so it does not
    // wrap round.
    for (const auto& c : cases) {
        const Level* next = manager->GetNextLevel("Animals", c.from);
        EXPECT_EQ(next != nullptr ? next->index : -1, c.expected) << "after " << c.from;
        if (next != nullptr) {
            EXPECT_EQ(next->category, "Animals");
        }
    }
    EXPECT_EQ(manager->GetNextLevel("Fish", -1), nullptr);
    EXPECT_EQ(GameManager::GetCompletedLevels(manager->levels["Animals"]), 3);
    EXPECT_TRUE(manager->IsLevelCompleted("Animals", 3));
    // An index past the five levels counts as not completed instead of reading outside the list.
    EXPECT_FALSE(manager->IsLevelCompleted("Animals", 9));

    // Without a number the first open level starts, here index 2. It is never completed in this
    // test, yet StartNextLevel goes on to 4, because moving on does not depend on finishing the
    // current level.
    ASSERT_TRUE(manager->StartLevel("Animals"));
    EXPECT_EQ(manager->activeLevel->index, 2);
    ASSERT_TRUE(manager->StartNextLevel());
    EXPECT_EQ(manager->activeLevel->index, 4);
    // The last open level of the category: no next one, even with Birds wide open.
    EXPECT_FALSE(manager->StartNextLevel());
    EXPECT_EQ(manager->activeLevel, nullptr);
    // The refusal just before cleared activeLevel, so this call takes the other path and logs the
    // error. The count of 1 shows that running out of levels is not itself reported that way.
    EXPECT_FALSE(manager->StartNextLevel());
    EXPECT_EQ(
        CountLog(LogLevel::Error, "[GameManager] StartNextLevel was called while there was no activeLevel."),
        1);
}

TEST_F(GameManagerTest, ACompletedCategoryStartsNothing) {
    BuildWithBoards({Category("Animals", 2)});
    // Number 2 is index 1. It is in play when both levels are marked completed, so the refused
    // start has something it could wrongly replace.
    ASSERT_TRUE(manager->StartLevel("Animals", 2));
    const auto state = manager->activeBoardState;
    Complete("Animals", {0, 1});
    EXPECT_FALSE(manager->StartLevel("Animals"));
    EXPECT_EQ(manager->activeBoardState, state);
    EXPECT_EQ(manager->activeLevel->index, 1);
}

TEST_F(GameManagerTest, StartLevelRefusesUnknownCategoriesAndNumbers) {
    ExpectError("the category \"Fish\" does not exist");
    ExpectError("The category \"Animals\" has no level");
    BuildWithBoards({Category("Animals", 2)});
    // Both forms of StartLevel check the category and log the same message, hence the count of 2
    // below.
    EXPECT_FALSE(manager->StartLevel("Fish"));
    EXPECT_FALSE(manager->StartLevel("Fish", 1));
    EXPECT_EQ(
        CountLog(LogLevel::Error,
                 "[GameManager] Could not start a new level because the category \"Fish\" does not exist."),
        2);
    // 0 and 3 lie just outside the valid numbers 1 to 2, and -1 must not be taken for an index or
    // a default. Each is refused with one log line, which makes the 3 counted below.
    for (int number : {0, 3, -1}) {
        EXPECT_FALSE(manager->StartLevel("Animals", number)) << number;
        EXPECT_EQ(manager->activeBoardState, nullptr);
    }
    EXPECT_EQ(CountLog(LogLevel::Error, "has no level"), 3);
    ASSERT_TRUE(manager->StartLevel("Animals", 2));
    EXPECT_EQ(manager->activeLevel->index, 1);
    EXPECT_EQ(manager->currentLevel, manager->activeLevel);
}

TEST_F(GameManagerTest, StartingALevelSetsUpAFreshBoard) {
    BuildWithBoards({Category("Animals", 2)});
    // Emptied first, so that the 3 found after the start proves that starting a level sets the
    // hints and does not merely leave them alone.
    manager->currentHints = 0;
    ASSERT_TRUE(manager->StartLevel("Animals", 2));
    const BoardState& state = *manager->activeBoardState;
    // The id is built from the index, so level number 2 loads Animals_1.
    EXPECT_EQ(state.wordBoardId, "Animals_1");
    EXPECT_EQ(state.words, ROW_WORDS);
    EXPECT_EQ(state.foundWords, (std::vector<bool>{false, false, false}));
    // Each of the nine letters belongs to a word, so no cell is left unused.
    EXPECT_EQ(state.tileStates, std::vector<TileState>(9, TileState::UsedButNotFound));
    EXPECT_EQ(state.tileLetters.front(), u'c');
    EXPECT_EQ(manager->currentHints, 3);
    EXPECT_EQ(manager->savedBoardStates.size(), 1u);
    EXPECT_EQ(board->boardState, manager->activeBoardState);
    EXPECT_EQ(grid->currentWords.size(), 3u);
    // The record is written as soon as a level starts, before a word has been found.
    EXPECT_TRUE(Preferences::HasKey("savedData"));
}

TEST_F(GameManagerTest, AMissingOrDamagedBoardLeavesThePreviousOneInPlay) {
    ExpectError("Could not load WordBoard with the boardId: Pets_");
    ExpectError("the board file \"boards/Pets_1\" is damaged");
    ExpectError("there is no board file \"boards/Pets_2\"");
    BuildWithBoards({Category("Pets", 3)});
    // Must come after BuildWithBoards, which writes a good file for each level first. This text
    // states size 3 but holds three cells where nine are needed.
    WriteBoard("Pets_1", "Pets_1,3,cat,11c11a11t");
    std::filesystem::remove(folder / "boards" / "Pets_2.txt");
    ASSERT_TRUE(manager->StartLevel("Pets", 1));
    const auto state = manager->activeBoardState;
    // Drops what was logged up to the successful start, so that the counts below cover the failed
    // starts alone.
    Debug::ClearCapture();

    EXPECT_FALSE(manager->StartLevel("Pets", 2)) << "no board started";
    EXPECT_EQ(CountLog(LogLevel::Error, "the board file \"boards/Pets_1\" is damaged: size 3 needs 9 cells"),
              1);
    EXPECT_EQ(CountLog(LogLevel::Error, "Could not load WordBoard with the boardId: Pets_1"), 1);
    EXPECT_FALSE(manager->StartLevel("Pets", 3));
    EXPECT_EQ(CountLog(LogLevel::Error, "there is no board file \"boards/Pets_2\""), 1);
    EXPECT_EQ(CountLog(LogLevel::Error, "Could not load WordBoard with the boardId: Pets_2"), 1);

    // The next open level after index 0 is index 1, the damaged board. A board that fails to load
    // must not end the running level, unlike running out of levels, which clears activeLevel.
    EXPECT_FALSE(manager->StartNextLevel());

    EXPECT_EQ(manager->activeBoardState, state);
    EXPECT_EQ(manager->activeLevel->index, 0);
    // The tiles on screen must survive as well: the old board may not be torn down before the new
    // one has loaded.
    EXPECT_EQ(board->boardTiles.size(), 9u);
}

TEST_F(GameManagerTest, BoardFolderIsNormalised) {
    WriteBoard("Pets_0", ROW_WORDS, ROWS);
    // A slash before or after the folder name must neither break the path nor be needed; the four
    // spellings reach the same file.
    for (const char* folderName : {"boards", "/boards", "boards/", "/boards/"})
        EXPECT_TRUE(GameManager::LoadWordBoard(folderName, "Pets_0")) << folderName;
}

// --- Play ----------------------------------------------------------------------------------------

TEST_F(GameManagerTest, FindingEveryWordCompletesTheLevel) {
    BuildWithBoards({Category("Big Cats", 3)});
    std::vector<Level> completed;
    // The level is copied, so the checks at the end do not depend on how long the reference passed
    // to the listener stays valid.
    manager->OnBoardCompleted.push_back([&](const Level& level) { completed.push_back(level); });
    ASSERT_TRUE(manager->StartLevel("Big Cats", 3));
    Sounds();

    Drag({0, 1, 2});
    // This reference holds only while the board is in play. The last Land clears activeBoardState,
    // so nothing below that point may read it.
    const BoardState& state = *manager->activeBoardState;
    // The word counts as found on the swipe, before it lands. Cell 1 is the "a" of "cat", and cell
    // 3 is the "d" of "dog", which is still to be found.
    EXPECT_EQ(state.foundWords, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(state.tileStates[1], TileState::Found);
    EXPECT_EQ(state.tileStates[3], TileState::UsedButNotFound);
    Land();
    Drag({3, 4, 5});
    Land();
    EXPECT_TRUE(completed.empty());
    Drag({6, 7, 8});
    EXPECT_TRUE(completed.empty()); // the board completes once the word has landed
    Land();

    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].index, 2);
    EXPECT_TRUE(manager->IsLevelCompleted("Big Cats", 2));
    EXPECT_EQ(manager->activeBoardState, nullptr);
    // The board state is gone but the level stays active, because StartNextLevel needs it to know
    // where to go on from.
    ASSERT_NE(manager->activeLevel, nullptr);
    EXPECT_TRUE(manager->savedBoardStates.empty());
    EXPECT_TRUE(Has(SoundNames(), "completed"));
    // The record keeps the name as it stands; the board file's id has the space replaced.
    EXPECT_EQ(Preferences::GetString("savedData"), R"({"completedLevels":["Big Cats;2"]})");
    EXPECT_EQ(GameManager::FormatBoardId("Big Cats", 2), "Big_Cats_2");
}

TEST_F(GameManagerTest, RestartPlaysTheBoardAgainFromScratch) {
    BuildWithBoards({Category("Animals", 1)});
    ASSERT_TRUE(manager->StartLevel("Animals"));
    Drag({0, 1, 2});
    Land();
    // Uses one of the three starting hints, so the restart has both a found word and a spent hint
    // to undo.
    manager->DisplayNextHint();
    EXPECT_EQ(manager->currentHints, 2);
    const auto before = manager->activeBoardState;

    manager->RestartBoard();
    ASSERT_NE(manager->activeBoardState, before);
    EXPECT_EQ(manager->activeBoardState->foundWords, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(manager->currentHints, 3);
    // The abandoned state stays in the list beside the new one. Completing the level is what
    // empties it, as the test of finding every word shows.
    EXPECT_EQ(manager->savedBoardStates.size(), 2u);
    // The tiles of "cat" had been taken by the found word; they too must be back, unfound and
    // directly under the board.
    for (int cell = 0; cell < 9; ++cell) {
        ASSERT_NE(TileAt(cell), nullptr);
        EXPECT_FALSE(TileAt(cell)->Found()) << cell;
        EXPECT_EQ(TileAt(cell)->transform().parent(), &board->transform()) << cell;
    }
    // With no board in play (completed) restart does nothing.
    SolveRows();
    ASSERT_EQ(manager->activeBoardState, nullptr);
    manager->RestartBoard();
    EXPECT_EQ(manager->activeBoardState, nullptr);
}

TEST_F(GameManagerTest, ALandingAfterARestartDoesNotCompleteTheNewBoard) {
    BuildWithBoards({Category("Animals", 1)});
    ASSERT_TRUE(manager->StartLevel("Animals"));
    Drag({0, 1, 2});
    Land();
    Drag({3, 4, 5});
    Land();
    Drag({6, 7, 8}); // the last word is in the air...
    manager->RestartBoard();
    Land();
    // The landing belongs to the board that was dropped. Its three found words must not be
    // credited to the new state, which has none.
    EXPECT_FALSE(manager->IsLevelCompleted("Animals", 0));
    EXPECT_NE(manager->activeBoardState, nullptr);
}

// --- Dead ends -----------------------------------------------------------------------------------

// c a t
// d o g      "eof" can be swiped at first (e-o-f), but once "dog" takes the o
// e . f      its e and f no longer touch.
TEST_F(GameManagerTest, ADeadEndIsReportedOnceTheLastWordCannotBeSwiped) {
    // Written by hand and followed by Build, since BuildWithBoards would put the three-row board
    // over it. The "." makes cell 7 a hole.
    WriteBoard("Animals_0", {"cat", "dog", "eof"}, "catdoge.f");
    Build({Category("Animals", 1)});
    std::vector<int> deadEnds;
    manager->OnDeadEnd.push_back([&](const Level& level) { deadEnds.push_back(level.index); });
    ASSERT_TRUE(manager->StartLevel("Animals"));
    Drag({3, 4, 5});
    Land();
    EXPECT_FALSE(board->HasReachedDeadEnd()); // two words left: never a dead end
    EXPECT_TRUE(deadEnds.empty());
    Sounds();
    // With "cat" gone too, "eof" is the one word left. Its e (cell 6) and f (cell 8) are two
    // columns apart and the o (cell 4) is taken, so the check made after this landing finds no
    // path.
    Drag({0, 1, 2});
    Land();
    EXPECT_TRUE(board->HasReachedDeadEnd());
    EXPECT_EQ(deadEnds, (std::vector<int>{0}));
    EXPECT_TRUE(Has(SoundNames(), "deadEnd"));

    // Restarting (what the dead-end dialog offers) gives the whole board back.
    manager->RestartBoard();
    EXPECT_FALSE(board->HasReachedDeadEnd());
    // Both steps are diagonal, 6 to 4 and 4 to 8. The third flag is set because "eof" is the third
    // word of the file.
    Drag({6, 4, 8}); // e-o-f while the o is free
    EXPECT_EQ(manager->activeBoardState->foundWords, (std::vector<bool>{false, false, true}));
}

// --- Hints ---------------------------------------------------------------------------------------

TEST_F(GameManagerTest, HintsGoRoundTheWordsOneLetterEach) {
    BuildWithBoards({Category("Animals", 1)});
    ASSERT_TRUE(manager->StartLevel("Animals"));
    // Added hints go on top of the three a level starts with: 3 + 2 = 5.
    manager->AddHint();
    manager->AddHint();
    EXPECT_EQ(manager->currentHints, 5);
    for (int i = 0; i < 5; ++i)
        manager->DisplayNextHint();
    using Pair = std::pair<int, int>;
    // Each pair is {word, letter}. The first three hints show letter 0 of words 0, 1 and 2; the
    // fourth and fifth come round to letter 1 of words 0 and 1.
    EXPECT_EQ(manager->activeBoardState->hintLettersShown,
              (std::vector<Pair>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(manager->currentHints, 0);
    // Slot 1 of "cat" got its letter from the fourth hint. The word is stored in lower case, the
    // tile shows a capital.
    const GridTile& slot = grid->wordGridTiles["cat"][1];
    ASSERT_TRUE(slot.hintTile);
    EXPECT_EQ(slot.hintTile->LetterText()->text, "A");

    // Out of hints: nothing shows and nothing is saved.
    Preferences::SetString("savedData", "untouched");
    manager->DisplayNextHint();
    EXPECT_EQ(manager->activeBoardState->hintLettersShown.size(), 5u);
    EXPECT_EQ(Preferences::GetString("savedData"), "untouched");
}

TEST_F(GameManagerTest, HintsSkipAWordThatShowsEveryLetter) {
    BuildWithBoards({Category("Animals", 1)});
    ASSERT_TRUE(manager->StartLevel("Animals"));
    Drag({3, 4, 5}); // "dog"
    Land();
    manager->DisplayNextHint();
    manager->DisplayNextHint();
    using Pair = std::pair<int, int>;
    // A found word already shows its letters, so the second hint passes word 1 and goes to word 2.
    // The index then moves from 2 past the end of the three words and wraps to 0.
    EXPECT_EQ(manager->activeBoardState->hintLettersShown, (std::vector<Pair>{{0, 0}, {2, 0}}));
    EXPECT_EQ(manager->activeBoardState->nextHintIndex, 0);
}

// --- The demonstration prompt --------------------------------------------------------------------

TEST_F(GameManagerTest, TheFirstLevelPromptsForTheDemoUntilToldNotTo) {
    BuildWithBoards({Category("Animals", 2)});
    const struct {
        int levelNumber;
        bool prompts;
    } before[] = {{1, true}, {1, true}, {2, false}};
    // The order of the cases matters: level 1 is started twice to show that having prompted once
    // does not stop the prompt, and level 2 does not prompt at all.
    for (const auto& c : before) {
        manager->StartLevel("Animals", c.levelNumber);
        EXPECT_EQ(Has(SoundNames(), "demoPrompt"), c.prompts) << c.levelNumber;
    }
    manager->OnDontPromptForDemoChecked(true);
    EXPECT_EQ(Preferences::GetInt("dontShowDemoPromptDialog"), 1);
    manager->StartLevel("Animals", 1);
    EXPECT_FALSE(Has(SoundNames(), "demoPrompt"));
    manager->OnDontPromptForDemoChecked(false);
    // The default of 7 tells a stored 0 from a missing key: unticking has to write the value, not
    // remove it.
    EXPECT_EQ(Preferences::GetInt("dontShowDemoPromptDialog", 7), 0);

    manager->StartDemo();
    EXPECT_EQ(Preferences::GetInt("hasSeenDemo"), 1);
}

// --- The progress record -------------------------------------------------------------------------

TEST_F(GameManagerTest, TheRecordListsCompletedLevelsByCategoryInBuildOrder) {
    // Zebras is built first so that build order and alphabetical order differ. Within a category
    // the entries go by index, whatever the order of completion.
    BuildWithBoards({Category("Zebras", 2), Category("Animals", 4)});
    EXPECT_EQ(manager->SaveDataText(), R"({"completedLevels":[]})");
    Complete("Animals", {3, 0});
    Complete("Zebras", {1});
    manager->Save();
    EXPECT_EQ(Preferences::GetString("savedData"),
              R"({"completedLevels":["Zebras;1","Animals;0","Animals;3"]})");
}

TEST_F(GameManagerTest, TheWriterRendersMapsListsTextsAndNumbers) {
    const std::map<std::string, std::vector<int>> numbers{{"a", {1, 2}}, {"b", {}}};
    // The empty list must come out as [] and not vanish, and the bool below as a word and not as
    // 1.
    EXPECT_EQ(ConvertToJsonString(numbers), R"({"a":[1,2],"b":[]})");
    EXPECT_EQ(ConvertToJsonString(std::vector<std::string>{"x y", ""}), R"(["x y",""])");
    EXPECT_EQ(ConvertToJsonString(true), "true");
    EXPECT_EQ(ConvertToJsonString(2.5), "2.5");
}

// A record that names a level the game no longer has (a category renamed, a shorter pack) or holds a
// damaged entry still gives every level it names well: the next save writes the record from what was
// read, so an entry skipped here would be gone for good.
TEST_F(GameManagerTest, ADamagedEntryOfTheRecordCostsNoOtherLevel) {
    // "completed" holds the indexes that must survive, "whole" what LoadSave returns. With five
    // levels the valid indexes are 0 to 4, so "Animals;5" is refused. A number must fill its field
    // exactly: a leading space, a trailing letter or a value too large for an int drops that
    // entry.
    const struct {
        const char* text;
        std::vector<int> completed;
        bool whole;
    } cases[] = {
        {R"({"completedLevels":["Animals;0","Animals;4"]})", {0, 4}, true},
        {R"({"completedLevels":[]})", {}, true},
        {R"({"completedLevels":["Animals;1","Bogus;0","Animals;2"]})", {1, 2}, false},
        {R"({"completedLevels":["Animals;1",7,"Animals;2"]})", {1, 2}, false},
        {R"({"completedLevels":["Animals;1","Animals2","Animals;3"]})", {1, 3}, false},
        {R"({"completedLevels":["Animals;5","Animals;2"]})", {2}, false},
        {R"({"completedLevels":["Animals;-1","Animals;0"]})", {0}, false},
        {R"({"completedLevels":["Animals; 1"]})", {}, false},
        {R"({"completedLevels":["Animals;1x"]})", {}, false},
        {R"({"completedLevels":["Animals;99999999999"]})", {}, false},
        {R"({"completedLevels":"Animals;1"})", {}, false},
        {R"({"completedLevels":null})", {}, false},
        {R"({"other":["Animals;1"]})", {}, false},
        {R"(["Animals;1"])", {}, false},
        {R"({"completedLevels":["Animals;1")", {}, false},
        {"", {}, false},
        {"not a record", {}, false},
    };
    for (const auto& c : cases) {
        // Each case needs a run of its own, or the levels, log lines and set-aside record of the
        // case before would leak into it.
        FreshRun();
        // Stored before the build, which reads it: the completed levels are checked before
        // LoadSave is called here.
        Preferences::SetString("savedData", c.text);
        BuildWithBoards({Category("Animals", 5)});
        EXPECT_EQ(CompletedIndexes("Animals"), c.completed) << c.text;
        EXPECT_EQ(manager->LoadSave(), c.whole) << c.text;
        // What could not be read is kept aside before the next save rewrites the record.
        EXPECT_EQ(Preferences::GetString("savedData.bad", "(none)"), c.whole ? "(none)" : c.text) << c.text;
        // Asks for at least one warning and not an exact count, because the record is read by the
        // build and again by the call above.
        EXPECT_EQ(CountLog(LogLevel::Warning, "\"savedData\"") > 0, !c.whole) << c.text;
    }
}

TEST_F(GameManagerTest, NoRecordMeansNothingCompleted) {
    BuildWithBoards({Category("Animals", 2)});
    // A missing record also returns false, but without a warning. An empty text that is stored, as
    // in the cases above, counts as damaged.
    EXPECT_FALSE(manager->LoadSave());
    EXPECT_TRUE(CompletedIndexes("Animals").empty());
    EXPECT_EQ(CountLog(LogLevel::Warning, "savedData"), 0);
}

TEST_F(GameManagerTest, DeletingAllGameDataForgetsEveryLevel) {
    Preferences::SetString("savedData", R"({"completedLevels":["Animals;0","Animals;1"]})");
    Preferences::SetInt("soundIsOn", 0);
    BuildWithBoards({Category("Animals", 2)});
    // Makes sure the record was really read; otherwise the empty list after deleting would prove
    // nothing.
    ASSERT_EQ(CompletedIndexes("Animals"), (std::vector<int>{0, 1}));
    manager->DeleteAllGameData();
    EXPECT_TRUE(CompletedIndexes("Animals").empty());
    // Deleting clears the settings as well as the progress.
    EXPECT_FALSE(Preferences::HasKey("soundIsOn"));
    EXPECT_FALSE(Preferences::HasKey("savedData"));
}

TEST_F(GameManagerTest, DeletingAllGameDataRemovesTheSaveFileOfTheDataFolder) {
    EXPECT_EQ(GameManager::SaveDataPath(), ""); // a run that keeps nothing on disk
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("wb-board-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    FreshRun(data);
    BuildWithBoards({Category("Animals", 1)});
    EXPECT_EQ(GameManager::SaveDataPath(), (data / "save.dat").string());
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // deletion.
    std::ofstream(data / "save.dat") << "old";
    manager->DeleteAllGameData();
    EXPECT_FALSE(std::filesystem::exists(data / "save.dat"));
    std::filesystem::remove_all(data);
}

TEST_F(GameManagerTest, ASecondManagerStaysOutOfTheWay) {
    BuildWithBoards({Category("Animals", 1)});
    GameManager* second = GameObject::Create("Second")->AddComponent<GameManager>();
    // The first manager keeps the Instance; the second component is still created, and the sole
    // sign of it is the warning.
    EXPECT_EQ(GameManager::Instance.get().get(), manager);
    EXPECT_NE(second, manager);
    EXPECT_EQ(CountLog(LogLevel::Warning, "[SingletonComponent] Instance already set for type GameManager"),
              1);
}

} // namespace
} // namespace wb::test
