#include "game/board/BoardFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIEvents.h"

#include <cmath>

namespace wb::test {
namespace {

// a b c d
// e f g h     Words along the top row and down the second column; nothing else is a word.
// i j k l
// m n o p
class GameBoardTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        WriteBoard("Letters_0", {"abc", "bfjn"}, "abcdefghijklmnop");
        Build({Category("Letters", 1)});
        ASSERT_TRUE(manager->StartLevel("Letters"));
        board->OnWordFound.push_back(
            [this](const std::string& word, const std::vector<GameTile*>& tiles, bool all) {
                found.push_back(word);
                foundTiles = tiles.size();
                foundAll = all;
            });
        Sounds();
    }

    std::vector<std::string> found;
    size_t foundTiles = 0;
    bool foundAll = false;
};

// --- Layout --------------------------------------------------------------------------------------

TEST_F(GameBoardTest, AFullBoardFillsTheWholeSquare) {
    EXPECT_EQ(board->colCount, 4);
    EXPECT_EQ(board->rowCount, 4);
    // 16 x 10 units: margin 0.8; area 14.4 wide, from 5 - 4 - 0.8 = 0.2 down to -5 + 0.5 + 0.8 = -3.7
    // (3.9 high); side (3.9 - 0.3) / 4 = 0.9, the square centred in the area's width.
    const float side = 0.9f;
    EXPECT_NEAR(TileAt(0)->Size(), side, 1e-3);
    EXPECT_NEAR(CentreOf(0).x, -(side * 4 + 0.3f) / 2 + side / 2, 1e-3);
    EXPECT_NEAR(CentreOf(0).y, 0.2f - side / 2, 1e-3);
    EXPECT_NEAR(CentreOf(15).x - CentreOf(0).x, 3 * (side + 0.1f), 1e-3);
    EXPECT_NEAR(CentreOf(0).y - CentreOf(15).y, 3 * (side + 0.1f), 1e-3);
    EXPECT_EQ(TileAt(5)->rowIndex, 1);
    EXPECT_EQ(TileAt(5)->colIndex, 1);
    EXPECT_EQ(TileAt(5)->Letter(), u'f');
    EXPECT_EQ(TileAt(5)->LetterText()->text, "F");
}

TEST_F(GameBoardTest, UsedColumnsAndRowsAreCentred) {
    // Only the top-left 2 x 2 of a 4 x 4 board holds letters.
    WriteBoard("Letters_0", {"ab", "ef"}, "ab..ef..........");
    manager->RestartBoard();
    EXPECT_EQ(board->colCount, 2);
    EXPECT_EQ(board->rowCount, 2);
    EXPECT_EQ(board->boardTiles[2].get(), nullptr);
    EXPECT_NEAR(CentreOf(0).x + CentreOf(1).x, 0, 1e-3); // centred on the board's x
    EXPECT_NEAR((CentreOf(0).y + CentreOf(4).y) / 2, (0.2f - 3.7f) / 2, 1e-3);
}

TEST_F(GameBoardTest, AResizedWindowLaysTheLettersOutAgain) {
    engine->System<ScreenSystem>().SetSize(800, 1280);
    Step();
    // 6.25 x 10 units: margin 0.3125; from 0.6875 down to -4.1875 (4.875 high, under the 5.625 wide).
    EXPECT_NEAR(TileAt(0)->Size(), (4.875f - 0.3f) / 4, 1e-3);
    const float halfWidth = 5.0f * 800 / 1280;
    EXPECT_GT(CentreOf(0).x - TileAt(0)->Size() / 2, -halfWidth);
    EXPECT_LT(CentreOf(3).x + TileAt(3)->Size() / 2, halfWidth);
}

// --- The neighbour rule --------------------------------------------------------------------------

TEST_F(GameBoardTest, AChainGrowsOnlyToTheCellsAroundItsLastLetter) {
    EXPECT_TRUE(board->CheckCanSelectTile(10)); // nothing selected: anywhere
    board->AddSelectedLetter(TileAt(0));
    for (int cell : {0, 1, 4, 5})
        EXPECT_TRUE(board->CheckCanSelectTile(cell)) << cell;
    for (int cell : {2, 3, 8, 15})
        EXPECT_FALSE(board->CheckCanSelectTile(cell)) << cell;
    board->AddSelectedLetter(TileAt(3));
    EXPECT_FALSE(board->CheckCanSelectTile(4)); // end of row 0, start of row 1
}

// --- Dragging and tapping ------------------------------------------------------------------------

TEST_F(GameBoardTest, AWrongDraggedChainIsClearedWithTheWrongWordSound) {
    Drag({4, 5, 6});
    EXPECT_TRUE(Chain().empty());
    EXPECT_EQ(board->selectedWord, "");
    EXPECT_TRUE(Has(SoundNames(), "wrong"));
    EXPECT_EQ(board->state, GameBoard::State::Idle);
}

TEST_F(GameBoardTest, AWrongTappedChainStays) {
    Tap(4);
    Tap(5);
    Tap(6);
    EXPECT_EQ(Chain(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(board->selectedWord, "efg");
    EXPECT_FALSE(Has(SoundNames(), "wrong"));
}

TEST_F(GameBoardTest, TappingTheLastLetterTakesItBackAndAnEarlierOneClearsTheChain) {
    Tap(4);
    Tap(5);
    Tap(6);
    Tap(6);
    EXPECT_EQ(Chain(), (std::vector<int>{4, 5}));
    Tap(6);
    Tap(4);
    EXPECT_TRUE(Chain().empty());
    // A chain of one letter goes when that letter is tapped again.
    Tap(9);
    Tap(9);
    EXPECT_TRUE(Chain().empty());
}

TEST_F(GameBoardTest, TappingALetterAwayFromTheChainStartsANewOne) {
    Tap(4);
    Tap(5);
    Tap(15);
    EXPECT_EQ(Chain(), (std::vector<int>{15}));
}

TEST_F(GameBoardTest, SlidingBackOrOntoAFarLetterChangesNothing) {
    Press(4);
    MoveTo(5);
    MoveTo(4);  // back over a chosen letter
    MoveTo(15); // not a neighbour
    MoveTo(6);
    EXPECT_EQ(Chain(), (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(board->isDragging);
    Release();
    EXPECT_TRUE(Chain().empty());
}

// After a wrong tapped chain, pressing a letter elsewhere begins a chain that can be dragged at once.
TEST_F(GameBoardTest, APressAwayFromATappedChainCanBeDraggedIntoAWord) {
    Tap(10);
    Tap(11);
    Drag({0, 1, 2});
    EXPECT_EQ(found, (std::vector<std::string>{"abc"}));
    EXPECT_TRUE(Chain().empty());
}

TEST_F(GameBoardTest, SpellingAWordByDragOrTapReportsIt) {
    Drag({1, 5, 9, 13});
    EXPECT_EQ(found, (std::vector<std::string>{"bfjn"}));
    EXPECT_EQ(foundTiles, 4u);
    EXPECT_FALSE(foundAll);
    EXPECT_TRUE(TileAt(9)->Found());
    EXPECT_EQ(board->numberOfWordsFound, 1);
    EXPECT_TRUE(Has(SoundNames(), "found"));
    Land();
    // A found letter cannot start or join a chain.
    Tap(5);
    EXPECT_TRUE(Chain().empty());

    Tap(0);
    Tap(1);
    EXPECT_EQ(Chain(), (std::vector<int>{0})); // b is found
    Tap(0);
    // "abc" needs the found b, so tapping spells it no more; a fresh board does.
    manager->RestartBoard();
    found.clear();
    Tap(0);
    Tap(1);
    Tap(2);
    EXPECT_EQ(found, (std::vector<std::string>{"abc"}));
}

TEST_F(GameBoardTest, FindingEveryTileCompletesTheBoard) {
    WriteBoard("Letters_0", {"ab", "dc"}, "abcd");
    manager->RestartBoard();
    found.clear();
    Drag({0, 1});
    EXPECT_FALSE(foundAll);
    Land();
    Drag({3, 2});
    EXPECT_TRUE(foundAll);
    EXPECT_TRUE(board->FoundAllWords());
}

TEST_F(GameBoardTest, InputWaitsWhileADialogIsOpenOrTheGameIsPaused) {
    UIEvents* hub = GameObject::Create("UIEvents")->AddComponent<UIEvents>();
    hub->visibleDialogCount = 1;
    Tap(4);
    EXPECT_TRUE(Chain().empty());
    hub->visibleDialogCount = 0;
    Time::SetTimeScale(0);
    Tap(4);
    EXPECT_TRUE(Chain().empty());
    Time::SetTimeScale(1);
    Tap(4);
    EXPECT_EQ(Chain(), (std::vector<int>{4}));
}

TEST_F(GameBoardTest, APressOnAPanelOverTheBoardLeavesTheLettersAlone) {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* panel = GameObject::Create("NextLevelPanel");
    panel->AddComponent<Canvas>()->modal = true; // a panel that takes all input while it is up
    panel->AddComponent<RectTransform>();
    Step();
    Tap(4);
    EXPECT_TRUE(Chain().empty());
    panel->SetActive(false);
    Tap(4);
    EXPECT_EQ(Chain(), (std::vector<int>{4}));
}

TEST_F(GameBoardTest, TheKeyboardMovesACursorAndBuildsAChainThatReturnOnItsLastLetterChecks) {
    auto key = [this](KeyCode k) {
        Input::State().InjectKey(k, true);
        Step();
        Input::State().InjectKey(k, false);
        Step();
    };
    key(KeyCode::RightArrow); // the first key puts the cursor on the first letter
    EXPECT_EQ(board->cursorIndex, 0);
    key(KeyCode::Return);
    key(KeyCode::RightArrow);
    key(KeyCode::Return);
    key(KeyCode::RightArrow);
    key(KeyCode::Return);
    EXPECT_EQ(Chain(), (std::vector<int>{0, 1, 2})) << "Return adds letters without checking";
    EXPECT_TRUE(found.empty());
    key(KeyCode::Return); // again on the last letter: the chain is checked
    EXPECT_EQ(found, (std::vector<std::string>{"abc"}));
    EXPECT_TRUE(Chain().empty());

    // The cursor goes to the nearest letter left that way, past found ones, and stays when none is.
    key(KeyCode::DownArrow);
    EXPECT_EQ(board->cursorIndex, 6);
    key(KeyCode::UpArrow); // c above is found
    EXPECT_EQ(board->cursorIndex, 6);

    // g then h: no word; Return on h checks and clears the wrong chain with the wrong sound.
    key(KeyCode::Return);
    key(KeyCode::RightArrow);
    key(KeyCode::Return);
    EXPECT_EQ(Chain(), (std::vector<int>{6, 7}));
    Sounds();
    key(KeyCode::Return);
    EXPECT_TRUE(Chain().empty());
    EXPECT_TRUE(Has(SoundNames(), "wrong"));

    // A letter that cannot follow the chain starts a new one; an earlier letter of it clears it.
    key(KeyCode::Return); // h
    key(KeyCode::LeftArrow);
    key(KeyCode::LeftArrow);
    key(KeyCode::LeftArrow); // e, two columns away from h
    key(KeyCode::Return);
    EXPECT_EQ(Chain(), (std::vector<int>{4}));
    key(KeyCode::RightArrow);
    key(KeyCode::Return); // f follows e
    key(KeyCode::LeftArrow);
    key(KeyCode::Return); // back on e, the chain's first letter
    EXPECT_TRUE(Chain().empty());

    TileAt(5)->SetFound(true);
    key(KeyCode::RightArrow);
    EXPECT_EQ(board->cursorIndex, 6) << "past a found letter";
}

TEST_F(GameBoardTest, ABoardThatLeavesItsKeysToTheScreenIgnoresThem) {
    board->readsKeys = false;
    Input::State().InjectKey(KeyCode::RightArrow, true);
    Step();
    Input::State().InjectKey(KeyCode::RightArrow, false);
    Input::State().InjectKey(KeyCode::Return, true);
    Step();
    EXPECT_EQ(board->cursorIndex, -1);
    EXPECT_TRUE(Chain().empty());
}

TEST_F(GameBoardTest, TheDemonstrationFindsLettersThatMayFollowTheChain) {
    EXPECT_EQ(board->FindTileContainingLetter(u'f'), TileAt(5));
    board->AddSelectedLetter(TileAt(15));
    EXPECT_EQ(board->FindTileContainingLetter(u'f'), nullptr); // f is not next to p
    EXPECT_EQ(board->FindTileContainingLetter(u'K'), TileAt(10));

    // A touch on a letter while the demonstration runs ends it.
    int interrupted = 0;
    board->OnDemoInterrupted.push_back([&] { ++interrupted; });
    board->isPlayingDemo = true;
    Tap(0);
    EXPECT_EQ(interrupted, 1);
    EXPECT_FALSE(board->isPlayingDemo);
    EXPECT_TRUE(Chain().empty());
}

TEST_F(GameBoardTest, DeadEndsNeedExactlyOneWordLeftAndLettersInTwoGroups) {
    EXPECT_FALSE(board->HasReachedDeadEnd()); // nothing found yet
    // c a t / d o g / e . f: once cat and dog are found, e and f touch nowhere.
    WriteBoard("Letters_0", {"cat", "dog", "eof"}, "catdoge.f");
    manager->RestartBoard();
    for (int cell : {0, 1, 2})
        TileAt(cell)->SetFound(true);
    board->numberOfWordsFound = 1;
    EXPECT_FALSE(board->HasReachedDeadEnd()); // two words left
    for (int cell : {3, 4, 5})
        TileAt(cell)->SetFound(true);
    board->numberOfWordsFound = 2;
    EXPECT_TRUE(board->HasReachedDeadEnd());
    TileAt(4)->SetFound(false); // with the o back, e-o-f is one group
    EXPECT_FALSE(board->HasReachedDeadEnd());
}

} // namespace
} // namespace wb::test
