#include "board/WordBoard.h"

#include <gtest/gtest.h>

namespace wb {
namespace {

// A 3 x 3 board: "cat" along the top row, "dog" down the right column's neighbours.
//   c a t
//   . o d
//   . g .
constexpr const char* GOOD = "Pets_0,3,cat_dog,11c11a11t00011o11d00011g000";

TEST(WordBoardTest, ReadsTheFourFieldsAndWritesThemBack) {
    std::string error;
    const auto board = WordBoard::Parse(std::string(GOOD) + "\r\n", error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ(board->id, "Pets_0");
    EXPECT_EQ(board->size, 3);
    EXPECT_EQ(board->words, (std::vector<std::string>{"cat", "dog"}));
    ASSERT_EQ(board->wordTiles.size(), 9u);
    EXPECT_TRUE(board->wordTiles[0].hasLetter);
    EXPECT_EQ(board->wordTiles[0].letter, u'c');
    EXPECT_FALSE(board->wordTiles[3].hasLetter);
    EXPECT_FALSE(board->wordTiles[3].used);
    EXPECT_EQ(board->ToText(), GOOD);
}

TEST(WordBoardTest, KeepsLettersAndWordsLowerCase) {
    std::string error;
    const auto board = WordBoard::Parse("Pets_0,2,Ab,11A11b000000", error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ(board->words.front(), "ab");
    EXPECT_EQ(board->wordTiles[0].letter, u'a');
}

// Damaged files: each is refused with a reason a person can act on.
TEST(WordBoardTest, RefusesDamagedBoardFiles) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "expected 4 fields"},
        {"Pets_0,3,cat", "expected 4 fields"},
        {"Pets_0,3,cat,11c11a11t,extra", "found 5"},
        {",3,cat_dog,11c11a11t00011o11d00011g000", "id (field 1) is empty"},
        {"Pets_0,three,cat,11c11a11t", "not a whole number"},
        {"Pets_0,-3,cat,11c11a11t", "not a whole number"},
        {"Pets_0,0,cat,", "outside 1 to 12"},
        {"Pets_0,13,cat,11c11a11t", "outside 1 to 12"},
        {"Pets_0,3,cat,11c11a11t", "needs 9 cells"},       // short of cells
        {"Pets_0,2,cat,11c11a11t000000", "needs 4 cells"}, // more cells than the size
        {"Pets_0,2,ca,11c11a000000x", "needs 4 cells"},    // not a whole cell
        {"Pets_0,2,ca,11c11a117000", "not a letter"},      // a digit as a letter
        {"Pets_0,2,ca,11c11a11\xc3\xa9"
         "00",
         "not a letter"}, // a two-byte letter
        {"Pets_0,2,ca,11c11a11-000", "not a letter"},
        {"Pets_0,2,c4,11c11a000000", "not a letter"},
        {"Pets_0,2,ca__a,11c11a000000", "empty word"},
        {"Pets_0,2,ca_ca,11c11a000000", "listed twice"},
        {"Pets_0,3,cat_cow,11c11a11t00011o11d00011g000", "\"cow\" cannot be swiped"},
        {"Pets_0,3,tag,11c11a11t00011o11d00011g000", "\"tag\" cannot be swiped"}, // g is not next to a
        {"Pets_0,2,ab,10a10b000000", "\"ab\" cannot be swiped"}, // letters flagged as no letter
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WordBoard::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

// A board of one letter over and over holds more partial paths of a long word than could ever be
// walked: here the "b" at the end sits in a corner fenced off by empty cells. Opening such a board
// must be refused, not hang the game.
TEST(WordBoardTest, RefusesABoardWhoseWordWouldTakeForeverToLookFor) {
    std::string cells;
    for (int i = 0; i < 64; ++i)
        cells += i == 63 ? "11b" : (i == 54 || i == 55 || i == 62) ? "000" : "11a";
    const std::string text = "Maze_0,8," + std::string(20, 'a') + "b," + cells;
    std::string error;
    EXPECT_FALSE(WordBoard::Parse(text, error));
    EXPECT_NE(error.find("too many ways to try"), std::string::npos) << error;
    // The same letters with the corner open are a board like any other.
    std::string open = cells;
    open.replace(62 * 3, 3, "11a");
    EXPECT_TRUE(WordBoard::Parse("Maze_0,8," + std::string(20, 'a') + "b," + open, error)) << error;
}

TEST(WordBoardTest, NeighboursAreTheEightSurroundingCellsAndNeverWrapRows) {
    const struct {
        int a, b;
        bool neighbours;
    } cases[] = {
        {0, 1, true},   {0, 4, true},    {0, 5, true}, {0, 2, false},
        {0, 8, false},  {3, 4, false}, // end of row 0 and start of row 1: their columns differ by 3
        {7, 3, true},   {7, 8, false},   {7, 2, true}, {15, 10, true},
        {15, 11, true}, {15, 12, false}, {5, 5, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordBoard::AreNeighbours(c.a, c.b, 4), c.neighbours) << c.a << " and " << c.b;
}

TEST(WordBoardTest, FindsEveryPathUpToTheLimit) {
    // a b a
    // . a .   "ab" runs from each of the three a's to the b; "aba" twice (either top a first).
    std::string error;
    const auto board = WordBoard::Parse("Abc_0,3,ab_aba,11a11b11a00011a000000000000", error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ(board->CountPaths("ab", 10), 3u);
    EXPECT_EQ(board->CountPaths("ab", 2), 2u);
    EXPECT_EQ(board->CountPaths("aba", 10), 6u); // any of the three a's, the b, then another a
    EXPECT_EQ(board->CountPaths("abb", 10), 0u); // no cell twice
    EXPECT_EQ(board->FindPaths("ab", 1), (std::vector<std::vector<int>>{{0, 1}}));
    EXPECT_EQ(board->CountPaths("AB", 10), 3u);
}

TEST(WordBoardTest, IdsReplaceEverySpace) {
    EXPECT_EQ(WordBoard::IdFor("Big Cats", 3), "Big_Cats_3");
    EXPECT_EQ(WordBoard::IdFor("The Deep Sea", 0), "The_Deep_Sea_0");
}

} // namespace
} // namespace wb
