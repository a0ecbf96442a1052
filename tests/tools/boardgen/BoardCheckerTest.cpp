/*
 * Checks the board generator from four sides: CheckBoard's reports on hand-written boards,
 * PackBoard's layouts, PickWords' choices and BuildCategory's finished categories. The faulty
 * boards each carry one known flaw, so a problem list can be matched by its text. The tests that
 * need randomness seed their own Rng with a constant, which makes a failure repeat on the next
 * run.
 */
#include "boardgen/BoardChecker.h"
#include "board/WordBoard.h"
#include "boardgen/BoardPacker.h"
#include "boardgen/PackBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace boardgen {
namespace {

// A text that does not parse fails the test here with the parser's message, and the empty board
// returned lets the rest of the test run on.
wb::WordBoard Board(const std::string& text) {
    std::string error;
    auto board = wb::WordBoard::Parse(text, error);
    EXPECT_TRUE(board) << error;
    return board ? *board : wb::WordBoard();
}

// Matches part of a message, so the list may hold further problems and wording around the expected
// text.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems) {
        if (p.find(text) != std::string::npos)
            return true;
    }
    return false;
}

TEST(BoardCheckerTest, ASoundBoardPasses) {
    // c a t / d o g / e m u: each word along its own row.
    EXPECT_TRUE(CheckBoard(Board("Rows_0,3,cat_dog_emu,11c11a11t11d11o11g11e11m11u")).empty());
}

TEST(BoardCheckerTest, FaultsAreNamed) {
    const struct {
        const char* board;
        const char* problem;
    } cases[] = {
        // t a t / o . . / . . .: "at" runs from the a to either t.
        {"Two_0,3,at_o,11t11a11t11o000000000000000", "\"at\" has more than one path"},
        // The same cell in two words: "ca" and "at" share the a.
        {"Share_0,2,ca_at,11c11a11t000", "cell 1 belongs to \"ca\" and \"at\""},
        // A letter no word uses.
        {"Spare_0,2,ca,11c11a11x000", "cell 2 belongs to no word"},
    };
    // Cells are numbered from 0 along the rows, so in the 2 x 2 cases cell 1 is the a and cell 2
    // starts the second row.
    for (const auto& c : cases) {
        const auto problems = CheckBoard(Board(c.board));
        EXPECT_TRUE(Mentions(problems, c.problem)) << c.board;
    }
}

TEST(BoardCheckerTest, PackedBoardsCoverEveryCellWithTheirWords) {
    Rng rng(7);
    const std::vector<std::string> words = {"otter", "hare", "lion", "emu"};
    std::optional<wb::WordBoard> board;
    // PackBoard may come back empty for one attempt, so up to 50 are made with the same generator.
    for (int attempt = 0; attempt < 50 && !board; ++attempt)
        board = PackBoard("Test_0", words, 4, rng, 4000);
    ASSERT_TRUE(board);
    // The lengths 5 + 4 + 4 + 3 give exactly the 16 cells of a 4 x 4.
    EXPECT_EQ(board->words, words);
    EXPECT_EQ(board->wordTiles.size(), 16u);
    for (const std::string& word : words)
        EXPECT_EQ(board->FindPaths(word, 2).size(), 1u) << word;
    // Words whose lengths do not fill the board exactly are refused.
    EXPECT_FALSE(PackBoard("Test_0", {"cat", "dog"}, 3, rng, 1000));
}

TEST(BoardCheckerTest, PickedWordsFillTheBoardExactly) {
    const std::vector<std::string> pool = {"cat", "dog", "emu", "bear", "tiger", "otter", "hare", "ox"};
    Rng rng(3);
    // Size 5 needs 25 of the pool's 29 letters, so without repeats just "bear" or "hare" can stay
    // out, leaving seven words, the upper bound of size + 2.
    for (int size : {3, 4, 5}) {
        const auto words = PickWords(pool, {}, size, rng, true);
        ASSERT_TRUE(words) << size;
        size_t letters = 0;
        for (const std::string& w : *words)
            letters += w.size();
        EXPECT_EQ(letters, static_cast<size_t>(size * size));
        EXPECT_GE(words->size(), static_cast<size_t>(size - 1));
        EXPECT_LE(words->size(), static_cast<size_t>(size + 2));
    }
    // Least used first: with every word but "tiger" and "bear" used, a 3 x 3 takes those two.
    std::map<std::string, int> uses;
    for (const std::string& w : pool)
        uses[w] = (w == "tiger" || w == "bear") ? 0 : 3;
    auto least = PickWords(pool, uses, 3, rng, true);
    ASSERT_TRUE(least);
    // Sorted because the order of the picked words is not what is tested; 4 + 5 letters fill the
    // nine cells.
    std::sort(least->begin(), least->end());
    EXPECT_EQ(*least, (std::vector<std::string>{"bear", "tiger"}));
}

TEST(BoardCheckerTest, ACategoryBuildsTheSameBoardsEveryTime) {
    Theme theme;
    theme.file = "test";
    theme.name = "Test Pets";
    theme.hint = "Find {count} pets";
    theme.sizes = {3, 4, 4};
    theme.words = {"cat",  "dog",  "emu",  "bear", "tiger", "otter",
                   "hare", "lion", "seal", "mole", "wolf",  "duck"};
    std::string error;
    const auto first = BuildCategory(theme, error);
    ASSERT_TRUE(first) << error;
    // No generator is passed in, so two calls with the same theme must agree to the letter in
    // their board texts.
    const auto second = BuildCategory(theme, error);
    ASSERT_TRUE(second) << error;
    ASSERT_EQ(first->boards.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(first->boards[i].ToText(), second->boards[i].ToText());
        EXPECT_TRUE(CheckBoard(first->boards[i]).empty());
    }
    // The id is the theme's name with the space turned into an underscore, then the board's index
    // from 0.
    EXPECT_EQ(first->boards[1].id, "Test_Pets_1");
    EXPECT_EQ(first->hints[0], "Find " + std::to_string(first->boards[0].words.size()) + " pets");
}

} // namespace
} // namespace boardgen
