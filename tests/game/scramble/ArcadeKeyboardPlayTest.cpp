/*
 * Plays a three-letter round from the keyboard and checks how typing, the arrow highlight and
 * Backspace act on the row of tiles. Some tests inject real keys through Press, others call the
 * component's methods directly; both lead to the same board, whose letters Row reads back. Tiles
 * take several steps to slide, so Settle has to run before a test relies on where they stand. Most
 * tests call NothingCounts first, so that their moves cannot finish the word and change the round
 * under them.
 */
#include "scramble/ArcadeKeyboardPlay.h"

#include "engine/Input.h"
#include "game/scramble/ArcadeFixture.h"

namespace wb::test {
namespace {

using Tarvolin::ArcadeKeyboardPlay;

// A three-letter round over words of distinct letters, played with the keys.
class KeyboardPlayTest : public ArcadeTest {
protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        // Both lists have to exist before StartGame, and hold the same twelve words, the
        // acceptance list in lower case. As no word repeats a letter, a typed letter can mean only
        // one tile.
        WritePlayable(DistinctWords(3, 12));
        WriteAcceptance(Lower(DistinctWords(3, 12)));
        Build(3);
        BuildHud();
        keys = GameObject::Create("TileRowFocus")->AddComponent<ArcadeKeyboardPlay>();
        keys->board = board;
        StartGame(3);
        Settle();
        // Kept as a copy because NothingCounts overwrites the controller's current word, while the
        // tests go on typing from the dealt one.
        word = controller->currentWord;
        ASSERT_EQ(word.size(), 3u);
        ASSERT_NE(Row(), word) << "the deal is scrambled";
    }

    std::string Row() const { return board->ReadLetters(true); }
    // No arrangement counts any more, so moves made for a test never end in a solved word.
    void NothingCounts() {
        // No tile carries this character, so no order of the row can spell it.
        controller->currentWord = "#";
        controller->anagrams.clear();
    }
    // Gives up after 90 steps without failing the test. The last step always runs, so whatever
    // reacts to the tiles' arrival gets a frame to do so.
    void Settle() {
        for (int i = 0; i < 90 && !board->AreAllTilesOnTarget(); ++i)
            Step();
        Step();
    }
    // Key down and key up get a step each, so pressing the same key again counts as a new press.
    // This overload hides the fixture's pointer Press inside this class.
    void Press(KeyCode key) {
        Input::State().InjectKey(key, true);
        Step();
        Input::State().InjectKey(key, false);
        Step();
    }
    // Relies on the letter key codes being consecutive and on a capital letter: 'C' gives the code
    // of A plus 2.
    static KeyCode KeyOf(char letter) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (letter - 'A'));
    }
    // A capital letter on none of the row's tiles.
    char MissingLetter() const {
        for (char c = 'A'; c <= 'Z'; ++c) {
            if (word.find(c) == std::string::npos)
                return c;
        }
        return '?';
    }

    ArcadeKeyboardPlay* keys = nullptr;
    std::string word;
};

TEST_F(KeyboardPlayTest, TypingTheWordPlacesEachLetterFromTheLeftAndSolvesIt) {
    for (size_t i = 0; i < word.size(); ++i) {
        Press(KeyOf(word[i]));
        EXPECT_EQ(Row().substr(0, i + 1), word.substr(0, i + 1)) << "after typing " << word.substr(0, i + 1);
        EXPECT_EQ(keys->placedCount, static_cast<int>(i + 1));
    }
    // The score does not have to be there at once, so the loop waits up to 90 steps and stops as
    // soon as it changes.
    for (int i = 0; i < 90 && controller->score == 0; ++i)
        Step();
    EXPECT_FLOAT_EQ(controller->score, 1) << "the typed word was judged and scored";
}

TEST_F(KeyboardPlayTest, ALetterTheUnplacedTilesLackDoesNothing) {
    NothingCounts();
    const std::string before = Row();
    Press(KeyOf(MissingLetter()));
    EXPECT_EQ(Row(), before);
    EXPECT_EQ(keys->placedCount, 0);

    // A letter already placed is not taken from its slot again; lower case types the same.
    EXPECT_TRUE(keys->TypeLetter(static_cast<char>(word[0] - 'A' + 'a')));
    Settle();
    const std::string placed = Row();
    // The only tile with this letter is already placed, so the call has nothing left to take and
    // reports false.
    EXPECT_FALSE(keys->TypeLetter(word[0]));
    Settle();
    EXPECT_EQ(Row(), placed);
    EXPECT_EQ(keys->placedCount, 1);
}

TEST_F(KeyboardPlayTest, ArrowsMoveTheHighlightAndTwoPicksSwapLikeTwoTaps) {
    NothingCounts();
    const std::string before = Row();
    keys->MoveHighlight(-1);
    EXPECT_EQ(keys->highlightIndex, 0) << "the highlight stops at the ends";
    // Five steps right from index 0 would pass the end of a three-tile row, so the highlight stops
    // at index 2.
    keys->MoveHighlight(5);
    EXPECT_EQ(keys->highlightIndex, 2);
    Press(KeyCode::Space);
    EXPECT_EQ(controller->letterCurrent.get(), board->tilesList[2].get()) << "a first pick lifts the tile";
    // Back from index 2 to 0, so the second pick swaps the outer tiles: a row BCA would become
    // ACB.
    keys->MoveHighlight(-2);
    keys->PickHighlighted();
    Settle();
    const std::string after = Row();
    EXPECT_EQ(after[0], before[2]);
    EXPECT_EQ(after[2], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(controller->letterCurrent.get(), nullptr);
}

TEST_F(KeyboardPlayTest, TypingStartsAgainFromTheLeftAfterAPointerMoveAndBackspaceTakesASlotBack) {
    NothingCounts();
    ASSERT_TRUE(keys->TypeLetter(word[0]));
    Settle();
    // The pointer swaps the first two tiles: what typing placed is no longer in place.
    board->TapTile(board->tilesList[0].get());
    board->TapTile(board->tilesList[1].get());
    Settle();
    ASSERT_TRUE(keys->TypeLetter(word[0]));
    Settle();
    EXPECT_EQ(Row()[0], word[0]) << "the letter went to the first slot again";
    EXPECT_EQ(keys->placedCount, 1);

    // Takes back the count but leaves the tile where it is, so typing the letter again finds it
    // already in the first slot.
    Press(KeyCode::Backspace);
    EXPECT_EQ(keys->placedCount, 0);
    ASSERT_TRUE(keys->TypeLetter(word[0]));
    EXPECT_EQ(keys->placedCount, 1) << "its own slot again: nothing moved";
}

TEST_F(KeyboardPlayTest, TheKeysWaitWhileTheRoundCannotBePlayed) {
    NothingCounts();
    const std::string before = Row();
    controller->Pause(false);
    EXPECT_FALSE(keys->TypeLetter(word[0]));
    keys->PickHighlighted();
    controller->Unpause();
    EXPECT_EQ(controller->letterCurrent.get(), nullptr);

    // The flag is set by hand and put back, so each refusal is checked for one cause at a time.
    controller->isInWinningSequence = true;
    EXPECT_FALSE(keys->TypeLetter(word[0]));
    controller->isInWinningSequence = false;

    // Comes last because nothing in this test starts the round again.
    controller->StopGame();
    EXPECT_FALSE(keys->TypeLetter(word[0]));
    // Gives a tile that was wrongly sent moving time to arrive, so the comparison would show it.
    Settle();
    EXPECT_EQ(Row(), before);
}

} // namespace
} // namespace wb::test
