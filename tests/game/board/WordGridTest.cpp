/*
 * Checks how the grid packs words into rows, places a slot for each letter, takes in found tiles
 * and gives hints. The packing tests call GetWordGrid with a fixed tilesPerRow; the layout and
 * hint tests pass a hand-made BoardState to Setup and then read wordGridTiles, which is looked up
 * by word and then by letter index. The FoundWord tests start a level from a board file instead,
 * since they need real tiles to fly.
 */
#include "game/board/BoardFixture.h"
#include "support/ErrorWatch.h"

#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace wb::test {
namespace {

class WordGridTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Build({Category("Letters", 1)});
    }
    static std::vector<std::vector<size_t>> Lengths(const std::vector<std::vector<std::string>>& rows) {
        std::vector<std::vector<size_t>> out;
        for (const auto& row : rows) {
            out.emplace_back();
            for (const std::string& w : row)
                out.back().push_back(w.size());
        }
        return out;
    }
    // foundWords gets one false for each word, which keeps the two lists parallel; a test that
    // marks words as found has to keep that length.
    std::shared_ptr<BoardState> State(std::vector<std::string> words) {
        auto state = std::make_shared<BoardState>();
        state->words = std::move(words);
        state->foundWords.assign(state->words.size(), false);
        return state;
    }
    Vec3 SlotCentre(const std::string& word, size_t letter) {
        return grid->wordGridTiles[word][letter].tileSprite->transform().position();
    }
};

// --- Row packing ---------------------------------------------------------------------------------

TEST_F(WordGridTest, EachRowTakesTheLaterWordsThatFillItMost) {
    // Ten slots make bear and tiger an exact fit, 4 + 1 + 5 = 10, while cat and ox together would
    // need 3 + 1 + 2 = 6 of the 5 left.
    grid->tilesPerRow = 10;
    // After the 4-letter word 5 slots are left: the 5-letter word fills them better than the 3-letter
    // one, and the 3- and 2-letter words do not fit in together (they need a slot between them).
    EXPECT_EQ(Lengths(grid->GetWordGrid({"bear", "tiger", "cat", "ox"})),
              (std::vector<std::vector<size_t>>{{4, 5}, {3, 2}}));
    // A tie keeps the earlier word; a word that leaves no room stands alone.
    EXPECT_EQ(grid->GetWordGrid({"bear", "cat", "dog"}),
              (std::vector<std::vector<std::string>>{{"bear", "cat"}, {"dog"}}));
    // A nine-letter word leaves 10 - 9 - 1 = 0 slots, so both long words stand alone, while ox and
    // yak share a row with 2 + 1 + 3 = 6.
    EXPECT_EQ(Lengths(grid->GetWordGrid({"hedgehogs", "antelopes", "ox", "yak"})),
              (std::vector<std::vector<size_t>>{{9}, {9}, {2, 3}}));
    EXPECT_EQ(Lengths(grid->GetWordGrid({"abcdefghijkl", "cat"})),
              (std::vector<std::vector<size_t>>{{12}, {3}}));
    // Dog and emu tie for the 6 slots left and cannot both go in, as 3 + 1 + 3 = 7.
    EXPECT_EQ(grid->GetWordGrid({"cat", "dog", "emu"}),
              (std::vector<std::vector<std::string>>{{"cat", "dog"}, {"emu"}}));
    EXPECT_EQ(WordGrid::CountLetters({"bear", "ox"}), 6);
}

TEST_F(WordGridTest, RowsAreCentredInTheArea) {
    grid->tilesPerRow = 10;
    grid->Setup(State({"bear", "tiger", "cat", "ox"}));
    EXPECT_EQ(grid->currentWords, (std::vector<std::string>{"bear", "tiger", "cat", "ox"}));
    // Row 0 runs from the first slot of "bear" to the last of "tiger", centred on the grid's x.
    EXPECT_NEAR(SlotCentre("bear", 0).x + SlotCentre("tiger", 4).x, 0, 1e-3);
    EXPECT_NEAR(SlotCentre("cat", 0).x + SlotCentre("ox", 1).x, 0, 1e-3);
    EXPECT_GT(SlotCentre("bear", 0).y, SlotCentre("cat", 0).y);
    // Words of one row are apart by the word spacing on top of the slot spacing.
    const float slot = SlotCentre("bear", 1).x - SlotCentre("bear", 0).x;
    EXPECT_NEAR(SlotCentre("tiger", 0).x - SlotCentre("bear", 3).x, slot + grid->wordSpacing, 1e-3);
}

// --- Found words and hints -----------------------------------------------------------------------

TEST_F(WordGridTest, FoundTilesFlyIntoTheirSlots) {
    WriteBoard("Letters_0", {"cat", "dog"}, "cat......dog....");
    ASSERT_TRUE(manager->StartLevel("Letters"));
    int landed = 0;
    std::vector<GameTile*> tiles = {TileAt(0), TileAt(1), TileAt(2)};
    for (GameTile* t : tiles)
        t->SetFound(true);
    grid->FoundWord("cat", tiles, [&] { ++landed; });
    Step(3);
    // Three frames in, the tiles are still flying, yet the slot already counts as displayed: the
    // flag marks the letter as taken in, not as landed.
    EXPECT_EQ(landed, 0);
    EXPECT_TRUE(grid->wordGridTiles["cat"][2].displayed);
    Land();
    EXPECT_EQ(landed, 1);
    for (size_t i = 0; i < 3; ++i) {
        const Vec3 at = tiles[i]->transform().position();
        EXPECT_NEAR(at.x, SlotCentre("cat", i).x, 1e-3) << i;
        EXPECT_NEAR(at.y, SlotCentre("cat", i).y, 1e-3) << i;
        EXPECT_NEAR(tiles[i]->Size(), grid->wordGridTiles["cat"][i].tileSprite->bounds().size().x, 1e-3) << i;
    }
    EXPECT_FALSE(grid->wordGridTiles["dog"][0].displayed);
}

TEST_F(WordGridTest, AWordTheGridDoesNotHaveHidesItsTiles) {
    ExpectError("There is no word \"cow\" on the WordGrid");
    WriteBoard("Letters_0", {"cat", "dog"}, "cat......dog....");
    ASSERT_TRUE(manager->StartLevel("Letters"));
    bool called = false;
    grid->FoundWord("cow", {TileAt(0)}, [&] { called = true; });
    Land();
    EXPECT_FALSE(called);
    EXPECT_FALSE(TileAt(0)->gameObject()->activeSelf());
    EXPECT_EQ(CountLog(LogLevel::Error, "There is no word \"cow\" on the WordGrid. Hidding the GameTiles."),
              1);
}

TEST_F(WordGridTest, HintsShowTheLeftmostHiddenLetterOfTheNextWordWithOne) {
    grid->Setup(State({"ox", "cat"}));
    // -9 is neither an index nor the -1 of a grid without hints left, so the checks can pass only
    // if the call wrote both outputs.
    int next = 0, word = -9, letter = -9;
    // Two hints on the two-letter word show both; a third moves on.
    for (const auto& expected : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) {
        // Starting from word 0 each time shows that the third hint moves on because ox is fully
        // shown, not because the cursor had already advanced.
        next = 0;
        ASSERT_TRUE(grid->DisplayNextHint(next, word, letter));
        EXPECT_EQ(std::pair(word, letter), expected);
    }
    EXPECT_EQ(next, 0); // past the last word, round to the first
    const GridTile& shown = grid->wordGridTiles["ox"][1];
    ASSERT_TRUE(shown.hintTile);
    EXPECT_EQ(shown.hintTile->LetterText()->text, "X");
    EXPECT_NEAR(shown.hintTile->transform().position().x, shown.tileSprite->transform().position().x, 1e-3);
    // Cat already shows its first letter, so two more hints complete it and the call after them
    // finds nothing: it returns false and sets both outputs to -1.
    ASSERT_TRUE(grid->DisplayNextHint(next, word, letter));
    ASSERT_TRUE(grid->DisplayNextHint(next, word, letter));
    EXPECT_FALSE(grid->DisplayNextHint(next, word, letter));
    EXPECT_EQ(std::pair(word, letter), std::pair(-1, -1));
}

TEST_F(WordGridTest, SetupShowsWhatTheStateFoundOrHinted) {
    auto state = State({"cat", "dog", "emu"});
    state->foundWords = {false, true, false};
    // A word index and a letter index: word 2 is emu and letter 1 its m.
    state->hintLettersShown = {{2, 1}};
    grid->Setup(state);
    for (const GridTile& slot : grid->wordGridTiles["dog"])
        EXPECT_TRUE(slot.displayed);
    EXPECT_TRUE(grid->wordGridTiles["emu"][1].displayed);
    EXPECT_FALSE(grid->wordGridTiles["emu"][0].displayed);
    EXPECT_FALSE(grid->wordGridTiles["cat"][0].displayed);
    grid->Reset();
    EXPECT_TRUE(grid->currentWords.empty());
    for (const auto& slot : grid->gridTilePool.objects())
        EXPECT_FALSE(slot->activeSelf());
}

} // namespace
} // namespace wb::test
