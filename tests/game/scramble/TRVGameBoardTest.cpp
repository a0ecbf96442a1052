/*
 * Drives a dealt three-letter row with simulated taps, drags and frames, and checks where the
 * tiles end up, which one is selected and when the row is judged. SetUp builds the round; the
 * tests then send gestures through Tap, Press, MoveTo and Release, and pass time with Step or
 * StepSeconds so that glides and the judging that waits for them can finish. Results are read from
 * the board's layout fields, the controller's selection and score, and the captured log. A
 * tap-swap changes the letter order at once while the tiles follow later, so final positions are
 * compared after settling.
 */
#include "game/scramble/ArcadeFixture.h"

#include "engine/render/ApproximateTextMeasurer.h"
#include "engine/render/RenderSystem.h"
#include "screens/UIEvents.h"

#include <cmath>

namespace wb::test {
namespace {

// A three-letter round on a 1280 x 800 screen: the camera shows 16 x 10 units.
class BoardTest : public ArcadeTest {
protected:
    // With abc alone in the acceptance list, hardly any order besides the dealt word itself ends
    // the round. The size check is fatal because the tests index tiles[0] to tiles[2], and the log
    // is cleared last so that counts of judgements start after the deal.
    void SetUp() override {
        ArcadeTest::SetUp();
        WritePlayable(DistinctWords(3, 12) + DistinctWords(4, 12));
        WriteAcceptance("abc\n");
        Build(4);
        BuildHud();
        controller->tickingSound = {Clip("tickA"), Clip("tickB")};
        StartGame(3);
        ASSERT_EQ(board->tilesList.size(), 3u);
        tiles = Tiles();
        Debug::ClearCapture();
    }

    std::string Row() const { return board->ReadLetters(true); }
    // Neighbours have the same size, so the midpoint falls in the gap. With tiles of 1.76 and a
    // gap of 0.12 it is 0.06 from either edge.
    Vec3 Between(TRVTile* a, TRVTile* b) const { return (CentreOf(a) + CentreOf(b)) * 0.5f; }
    // Moves the held pointer along the row the way a hand does, a little every frame.
    void DragTo(float x) {
        // The drag goes on from wherever the pointer is, so a Press has to come first. The clamp
        // shortens the last step: 0.5 units become moves of 0.2, 0.2 and 0.1. With a fixed step
        // the pointer could swing to and fro around x and the loop would not end.
        Vec2 at = Input::State().mousePosition();
        Vec3 world = camera->ScreenToWorldPoint(at);
        const float step = 0.2f;
        while (std::fabs(world.x - x) > 1e-4f) {
            world.x += std::clamp(x - world.x, -step, step);
            MoveTo({world.x, CentreOf(tiles[0]).y, 0});
        }
    }
    // Long enough for the glides and for the judging that waits on them, but the seconds also come
    // off the round's clock.
    void SettleGlides() { StepSeconds(3); }

    // An index stays with the same tile however the row is reordered. For the tile now in a given
    // slot, ask Tiles() again.
    std::vector<TRVTile*> tiles; // the row as dealt
};

// --- Layout ---------------------------------------------------------------------------------------

TEST_F(BoardTest, RowFitsTheCameraAtTwoScreenSizes) {
    // Both sizes rest on a gap of 0.12: 2 - 2 * 0.12 = 1.76 on the wide screen, while on the tall
    // one the two gaps between three tiles take 0.24 off the 5.625.
    const struct {
        int width, height;
        float tileSize;
    } cases[] = {
        // 16 x 10 units: margin 0.8, available 14.4, board height min(4.7 - 1.2, 2) = 2; a tile from the
        // available width would be 4.72, above maxHeight, so it is the board height less two gaps.
        {1280, 800, 1.76f},
        // 6.25 x 10 units: margin 0.3125, available 5.625; (5.625 - 0.24) / 3 = 1.795 fits under 2.
        {800, 1280, 1.795f},
    };
    for (const auto& c : cases) {
        engine->System<ScreenSystem>().SetSize(c.width, c.height);
        // Placing the tiles directly gets round the frame of delay that a size change otherwise
        // goes through.
        board->PlaceTiles();
        EXPECT_NEAR(board->tileSize, c.tileSize, 1e-4) << c.width << "x" << c.height;
        // The camera is 10 units high at either size, so only the width follows the screen: 16
        // units, then 6.25.
        const float worldWidth = 10.0f * static_cast<float>(c.width) / static_cast<float>(c.height);
        const float rowWidth = 3 * board->tileSize + 2 * board->tileSpacing;
        ASSERT_EQ(board->columnsList.size(), 3u);
        // Centred on the camera, spaced by a tile and a gap, all inside the margins.
        EXPECT_NEAR(board->columnsList[1], 0, 1e-4);
        EXPECT_NEAR(board->columnsList[2] - board->columnsList[1], board->tileSize + board->tileSpacing,
                    1e-4);
        // On the tall screen the row fills the available width exactly, 3 * 1.795 + 0.24 = 5.625,
        // so the strict comparison needs its small slack.
        EXPECT_LT(rowWidth, worldWidth * (1 - 2 * board->paddingPercentage) + 1e-4);
        for (size_t i = 0; i < 3; ++i) {
            TRVTile* tile = board->tilesList[i].get();
            EXPECT_NEAR(tile->transform().position().x, board->columnsList[i], 1e-4);
            EXPECT_NEAR(tile->transform().position().y, -1, 1e-4) << "the board's own height";
            EXPECT_NEAR(tile->GetSize(), board->tileSize, 1e-4) << "scaled to the tile size";
        }
    }
    EXPECT_TRUE(Debug::Contains("boardHeight=2 height=10"));
}

// The first frame after a change only raises the count and keeps the old layout. The second lays
// the row out, puts the count back to 0 and has the new width on record, so a single Step is not
// enough to see new positions.
TEST_F(BoardTest, AScreenSizeChangeLaysTheRowOutAgainOnItsSecondFrame) {
    const float before = board->tileSize;
    engine->System<ScreenSystem>().SetSize(800, 1280);
    Step();
    EXPECT_FLOAT_EQ(board->tileSize, before);
    EXPECT_EQ(board->screenDimensionChangeLoopCount, 1);
    Step();
    EXPECT_NEAR(board->tileSize, 1.795f, 1e-4);
    EXPECT_EQ(board->screenDimensionChangeLoopCount, 0);
    EXPECT_FLOAT_EQ(board->lastScreenWidth, 800);
}

// --- Tap and drag ---------------------------------------------------------------------------------

TEST_F(BoardTest, TappingTwoTilesSwapsThemAndJudgesTheNewOrderOnceTheyHaveArrived) {
    const std::string dealt = Row();
    // Two tiles whose swap does not spell the word, so the judging shows in the log.
    size_t a = 0, b = 1;
    // At most one of the three swaps can spell the word, so a pair is found by the second try.
    // With CAT dealt as ACT, swapping the first two would solve it, so the loop moves on to the
    // last two, which give ATC.
    for (auto [i, j] : {std::pair<size_t, size_t>{0, 1}, {1, 2}, {0, 2}}) {
        std::string swapped = dealt;
        std::swap(swapped[i], swapped[j]);
        if (swapped != controller->currentWord) {
            a = i;
            b = j;
            break;
        }
    }
    std::string expected = dealt;
    std::swap(expected[a], expected[b]);
    const float xA = CentreOf(tiles[a]).x, xB = CentreOf(tiles[b]).x;
    // Selecting a tile already costs one judgement, made on release, so the count after the swap
    // is 2 and not 1.
    Tap(CentreOf(tiles[a]));
    EXPECT_EQ(controller->letterCurrent.get(), tiles[a]);
    EXPECT_EQ(CountLog("isInDictionary="), 1) << "the release judges the row";
    // Pressing without letting go shows that the swap belongs to the press: the letters have
    // changed places and the selection is gone before any release.
    Press(CentreOf(tiles[b]));
    EXPECT_EQ(Row(), expected);
    EXPECT_EQ(CountLog("isInDictionary="), 1) << "not judged while the tiles are on their way";
    EXPECT_TRUE(Debug::Contains("swapping tile "));
    EXPECT_EQ(controller->letterCurrent.get(), nullptr);
    // Each tile is bound for the spot the other one held, which is why both positions were read
    // before the first tap.
    EXPECT_FLOAT_EQ(tiles[a]->targetXPos, xB);
    EXPECT_FLOAT_EQ(tiles[b]->targetXPos, xA);
    Release();
    SettleGlides();
    EXPECT_EQ(CountLog("isInDictionary="), 2) << "the swap judges the row once it has settled";
    EXPECT_FLOAT_EQ(CentreOf(tiles[a]).x, xB);
    EXPECT_FLOAT_EQ(CentreOf(tiles[b]).x, xA);
    // Arrival clears the target as well as the swapping flag. Were either left set, the row would
    // still count as being on the move.
    EXPECT_FALSE(tiles[a]->HasTarget());
    EXPECT_FALSE(controller->isSwapping);
}

// The second tap on the same tile takes the selection back instead of pairing the tile with
// itself. It adds no judgement, so the count stays at the one from the first release.
TEST_F(BoardTest, TappingOneTileTwiceDeselectsItWithoutASwap) {
    const std::string dealt = Row();
    Tap(CentreOf(tiles[0]));
    EXPECT_EQ(controller->letterCurrent.get(), tiles[0]);
    EXPECT_TRUE(tiles[0]->GetComponent<Animation>()->IsPlaying("LetterSelect"));
    Tap(CentreOf(tiles[0]));
    EXPECT_EQ(controller->letterCurrent.get(), nullptr);
    EXPECT_EQ(controller->draggedTile.get(), nullptr);
    EXPECT_TRUE(tiles[0]->GetComponent<Animation>()->IsPlaying("LetterIdle"));
    EXPECT_EQ(Row(), dealt);
    EXPECT_EQ(CountLog("isInDictionary="), 1) << "only the first release judges";
    EXPECT_FALSE(Debug::Contains("swapping tile "));
}

// A move of 0.6 units does not count as a drag, so the tile never leaves its slot and the release
// acts like that of a tap. The selection then serves as the first half of a tap-swap: ABC becomes
// CBA once the third tile is tapped.
TEST_F(BoardTest, AShortDragLeavesTheTileSelectedAndALaterTapSwaps) {
    const std::string dealt = Row();
    const Vec3 start = CentreOf(tiles[0]);
    Press(start);
    MoveTo(start + Vec3{0.6f, 0, 0}); // under the 1-unit tolerance
    EXPECT_FLOAT_EQ(CentreOf(tiles[0]).x, start.x);
    Release();
    EXPECT_FALSE(board->hasPassedDraggingTolerance);
    EXPECT_EQ(controller->letterCurrent.get(), tiles[0]);
    EXPECT_EQ(controller->draggedTile.get(), nullptr);
    EXPECT_EQ(Row(), dealt);
    Tap(CentreOf(tiles[2]));
    EXPECT_EQ(Row(), (std::string{dealt[2], dealt[1], dealt[0]}));
}

// With tiles of 1.76 and gaps of 0.12 the slots lie at -1.88, 0 and 1.88. The first drag target is
// 0 - 0.88 + 0.05 = -0.83, which is 1.05 units from the start and so just past the 1-unit
// tolerance.
TEST_F(BoardTest, DraggingPastTheNextSlotReordersTheRowAndStopsAQuarterTileBeyondTheEnd) {
    const std::string dealt = Row();
    const Vec3 start = CentreOf(tiles[0]);
    const float tile = board->tileSize;
    Press(start);
    // Under the tolerance the tile stays in its slot.
    MoveTo(start + Vec3{0.9f, 0, 0});
    EXPECT_FALSE(board->hasPassedDraggingTolerance);
    EXPECT_FLOAT_EQ(CentreOf(tiles[0]).x, start.x);
    EXPECT_EQ(Row(), dealt);
    // Past it the tile follows the pointer; within half a tile of the second slot the second tile
    // makes room.
    DragTo(board->columnsList[1] - tile / 2 + 0.05f);
    EXPECT_TRUE(board->hasPassedDraggingTolerance);
    EXPECT_EQ(Row(), (std::string{dealt[1], dealt[0], dealt[2]}));
    EXPECT_TRUE(board->hasSwappedWhileDragging);
    // The neighbour is sent to the slot the dragged tile came from, so no slot is left without a
    // tile bound for it while the drag goes on.
    EXPECT_FLOAT_EQ(tiles[1]->targetXPos, board->columnsList[0]);
    // Far past the last slot the tile is held a quarter tile beyond it.
    DragTo(board->columnsList[2] + 5);
    // The pointer is 5 units past the last slot, but the tile stops at 1.88 + 0.44 = 2.32. The
    // order changes on the way, one neighbour at a time.
    EXPECT_NEAR(CentreOf(tiles[0]).x, board->columnsList[2] + tile / 4, 1e-4);
    EXPECT_EQ(Row(), (std::string{dealt[1], dealt[2], dealt[0]}));
    Release();
    EXPECT_EQ(controller->letterCurrent.get(), nullptr) << "a drag that reordered lets go of the tile";
    EXPECT_EQ(controller->draggedTile.get(), nullptr);
    SettleGlides();
    EXPECT_EQ(CountLog("isInDictionary=") + (controller->score > 0 ? 1 : 0), 1) << "judged once";
    // Slots are compared only if the new order did not happen to solve the word, since a solved
    // row has been replaced by the next deal by now.
    if (controller->score == 0) {
        EXPECT_FLOAT_EQ(CentreOf(tiles[0]).x, board->columnsList[2]);
        EXPECT_FLOAT_EQ(CentreOf(tiles[1]).x, board->columnsList[0]);
    }
}

// Going past the tolerance makes the press a drag, and a drag lets go of its tile on release even
// when the row ends as it was dealt. The short drag above, which stays under the tolerance, keeps
// its tile selected instead.
TEST_F(BoardTest, ADragThatGoesBackWithoutReorderingEndsDeselected) {
    const std::string dealt = Row();
    const Vec3 start = CentreOf(tiles[1]);
    Press(start);
    MoveTo(start + Vec3{0, 0, 0} + Vec3{-0.4f - board->draggingTolerance, 0, 0}); // not yet half a tile
    MoveTo(start);
    Release();
    EXPECT_EQ(Row(), dealt);
    EXPECT_EQ(controller->letterCurrent.get(), nullptr);
    SettleGlides();
    // The tile has to find its way back to the middle slot by itself, as no swap gave it a new
    // one.
    EXPECT_FLOAT_EQ(CentreOf(tiles[1]).x, board->columnsList[1]);
}

// The points lie in a gap, above the row and to its left. A full tile size from a centre is well
// clear of the tile, whose edge is half a size away. A miss must not even trigger a judgement,
// hence the count of 0.
TEST_F(BoardTest, PressesThatHitNoTileChangeNothing) {
    const std::string dealt = Row();
    const struct {
        const char* where;
        Vec3 point;
    } cases[] = {
        {"between two tiles", Between(tiles[0], tiles[1])},
        {"above the row", CentreOf(tiles[1]) + Vec3{0, board->tileSize, 0}},
        {"left of the row", CentreOf(tiles[0]) - Vec3{board->tileSize, 0, 0}},
    };
    for (const auto& c : cases) {
        Tap(c.point);
        EXPECT_EQ(controller->letterCurrent.get(), nullptr) << c.where;
        EXPECT_EQ(Row(), dealt) << c.where;
    }
    EXPECT_EQ(CountLog("isInDictionary="), 0);
}

// With a tile selected, a tap beside the row lets go of it; a tap in a gap of the row only misses.
TEST_F(BoardTest, ATapBesideTheRowLetsGoOfTheSelectedTileAndAGapInItDoesNot) {
    const std::string dealt = Row();
    const struct {
        const char* where;
        Vec3 point;
        bool letsGo;
    } cases[] = {
        {"between two tiles", Between(tiles[0], tiles[1]), false},
        {"above the row", CentreOf(tiles[1]) + Vec3{0, board->tileSize, 0}, true},
        {"right of the row", CentreOf(tiles[2]) + Vec3{board->tileSize, 0, 0}, true},
    };
    for (const auto& c : cases) {
        // Every pass has to begin with nothing selected, because a tap on a selected tile would
        // deselect it and the assertion below would fail. The extra tap at the end of the loop
        // sees to that for the case that keeps its selection.
        Tap(CentreOf(tiles[0]));
        ASSERT_EQ(controller->letterCurrent.get(), tiles[0]) << c.where;
        Sounds();
        Tap(c.point);
        // Comparing two truth values covers both outcomes in one line: the tile is let go of when
        // expected, and kept when not.
        EXPECT_EQ(controller->letterCurrent.get() == nullptr, c.letsGo) << c.where;
        EXPECT_EQ(tiles[0]->GetComponent<Animation>()->IsPlaying("LetterIdle"), c.letsGo) << c.where;
        EXPECT_EQ(Row(), dealt) << c.where;
        if (!c.letsGo)
            Tap(CentreOf(tiles[0])); // lets go by a second tap
    }
}

// The first tile of a tap-swap passes over the second instead of through it, and both end in the row.
TEST_F(BoardTest, TheFirstTileOfASwapArcsOverTheSecond) {
    const float rowY = CentreOf(tiles[0]).y;
    Tap(CentreOf(tiles[0]));
    Tap(CentreOf(tiles[2]));
    float highest = rowY, lowestOther = rowY;
    // The arc exists only in flight, so the height is sampled on every frame. The end positions
    // checked afterwards would look the same if the tile had slid straight through the other.
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        highest = std::max(highest, CentreOf(tiles[0]).y);
        lowestOther = std::min(lowestOther, CentreOf(tiles[2]).y);
        EXPECT_NEAR(CentreOf(tiles[2]).y, rowY, 1e-4) << "the second slides along the row";
    }
    EXPECT_GT(highest, rowY + board->tileSize / 3) << "the first rises over the second";
    SettleGlides();
    EXPECT_NEAR(CentreOf(tiles[0]).y, rowY, 1e-4);
    EXPECT_NEAR(CentreOf(tiles[0]).x, board->columnsList[2], 1e-4);
    EXPECT_NEAR(CentreOf(tiles[2]).x, board->columnsList[0], 1e-4);
}

// A tile still gliding when the screen changes was bound for a slot of the old layout.
TEST_F(BoardTest, AScreenChangeDuringASwapSendsEveryTileToItsNewSlot) {
    // The old slots lie 1.88 from the centre and the new ones 1.795 + 0.12 = 1.915, so a tile that
    // kept its old destination would miss by 0.035, far more than the tolerance allows.
    Tap(CentreOf(tiles[0]));
    Tap(CentreOf(tiles[2]));
    ASSERT_TRUE(tiles[0]->HasTarget());
    engine->System<ScreenSystem>().SetSize(800, 1280);
    SettleGlides();
    // The swap has changed the order, so the row is read afresh to match each tile with its
    // column.
    const std::vector<TRVTile*> row = Tiles();
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_NEAR(CentreOf(row[i]).x, board->columnsList[i], 1e-4) << i;
        EXPECT_NEAR(CentreOf(row[i]).y, board->tilesYPos, 1e-4) << i;
    }
}

// However fast and wherever the player taps, drags and lets go, and however the screen changes
// meanwhile, every tile ends in a slot of its own.
TEST_F(BoardTest, FastTapsAndDragsNeverStackTilesOnOneSpot) {
    // A fixed seed replays the same gestures on every run, so a failing burst can be reproduced.
    Random::InitState(99);
    // The upper end is left out: pick(3) gives 0, 1 or 2, which makes it usable as an index, and
    // pick(4) == 0 holds about one time in four.
    const auto pick = [](int n) { return Random::Range(0, n); };
    const std::pair<int, int> screens[] = {{1280, 800}, {800, 1280}, {2560, 1080}};
    float solvedBefore = controller->score;
    for (int burst = 0; burst < 30; ++burst) {
        for (int op = 0; op < 8; ++op) {
            // Read again for each gesture, because the one before may have reordered the row.
            const std::vector<TRVTile*> row = Tiles();
            Vec3 at = CentreOf(row[static_cast<size_t>(pick(3))]);
            if (pick(4) == 0)
                at.x += board->tileSize * 0.6f; // a gap, or beside the row
            Press(at);
            // One press in three turns into a move of 1.2 tiles. At a tile size of 1.76 that is
            // 2.1 units, beyond both the 1-unit tolerance and the next slot 1.88 away.
            if (pick(3) == 0)
                MoveTo(at + Vec3{(pick(2) == 0 ? -1.0f : 1.0f) * board->tileSize * 1.2f, 0, 0});
            Release();
            if (pick(10) == 0) {
                const auto [w, h] = screens[pick(3)];
                engine->System<ScreenSystem>().SetSize(w, h);
            }
            // Glides in flight never share a destination.
            std::vector<float> bound;
            for (TRVTile* tile : Tiles()) {
                if (tile->HasTarget())
                    bound.push_back(tile->targetXPos);
            }
            // Sorting puts equal destinations side by side, so adjacent_find reports any two tiles
            // heading for the same spot.
            std::sort(bound.begin(), bound.end());
            EXPECT_EQ(std::adjacent_find(bound.begin(), bound.end()), bound.end()) << "burst " << burst;
        }
        StepSeconds(3);
        if (controller->score > solvedBefore) {
            // The row spelled the word: it was cleared and the next dealt.
            solvedBefore = controller->score;
            continue;
        }
        const std::vector<TRVTile*> row = Tiles();
        // Fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(row.size(), board->columnsList.size());
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_NEAR(CentreOf(row[i]).x, board->columnsList[i], 1e-3)
                << "burst " << burst << " tile " << i;
            EXPECT_NEAR(CentreOf(row[i]).y, board->tilesYPos, 1e-3) << "burst " << burst << " tile " << i;
        }
    }
}

// A letter wider than its share of the face (a wide face, a fall-back font) is drawn smaller; a
// narrow one keeps its size.
TEST_F(BoardTest, ALetterNeverRunsToTheTilesEdges) {
    // Shrinking is in proportion to the excess: 2 * 0.8 and 4 * 0.4 both come to 1.6. By the same
    // sum a letter of 0.55 could grow almost threefold, but the scale stops at 1.
    const struct {
        float advance; // of the measurer, per pixel of size
        float scale;   // the letter then gets
    } cases[] = {{0.55f, 1}, {2, 0.8f}, {4, 0.4f}};
    for (const auto& c : cases) {
        auto measurer = std::make_shared<ApproximateTextMeasurer>();
        measurer->advance = c.advance;
        RenderSystem::Current().SetTextMeasurer(measurer);
        controller->UpdateLevel(); // a new row, measured by the new measurer
        for (TRVTile* tile : Tiles()) {
            // Every mesh in texts is checked and not just activeText, so that a change of font
            // cannot bring up a letter that is too wide.
            for (const auto& mesh : tile->texts) {
                EXPECT_NEAR(mesh->transform().localScale().x, c.scale, 1e-4) << c.advance;
                EXPECT_LE(mesh->bounds().size().x, tile->letterRoom * tile->GetSize() + 1e-4) << c.advance;
            }
        }
    }
}

TEST_F(BoardTest, AfterTheDialogClosesTheRowTakesInputAgain) {
    // One visible dialog is enough to make the row ignore a tap. The same tap after the count is
    // back at 0 shows that nothing stays blocked.
    UIEvents* hub = GameObject::Create("Hub")->AddComponent<UIEvents>();
    hub->visibleDialogCount = 1;
    Tap(CentreOf(tiles[0]));
    EXPECT_EQ(controller->letterCurrent.get(), nullptr);
    hub->visibleDialogCount = 0;
    Tap(CentreOf(tiles[0]));
    EXPECT_EQ(controller->letterCurrent.get(), tiles[0]);
}

// Each case sets one obstacle and then tries a whole tap-swap, which would change both the
// selection and the order if it got through. The flags are saved before and put back after, so
// that a case is blocked by its own obstacle and not by the previous one.
TEST_F(BoardTest, TilesRefuseInputWhenTheRoundDoes) {
    const std::string dealt = Row();
    const struct {
        const char* when;
        void (*set)(TRVGameController&);
    } cases[] = {
        {"during a celebration", [](TRVGameController& c) { c.isInWinningSequence = true; }},
        {"after game over", [](TRVGameController& c) { c.isGameOver = true; }},
        {"while the clock stands", [](TRVGameController& c) { c.timeRunning = false; }},
        {"while the game is paused", [](TRVGameController&) { Time::SetTimeScale(0); }},
        {"while a dialog is open",
         [](TRVGameController&) {
             GameObject::Create("Hub")->AddComponent<UIEvents>()->visibleDialogCount = 1;
         }},
    };
    for (const auto& c : cases) {
        const bool winning = controller->isInWinningSequence, over = controller->isGameOver;
        const bool running = controller->timeRunning;
        c.set(*controller);
        Tap(CentreOf(tiles[0]));
        Tap(CentreOf(tiles[1]));
        EXPECT_EQ(controller->letterCurrent.get(), nullptr) << c.when;
        EXPECT_EQ(Row(), dealt) << c.when;
        controller->isInWinningSequence = winning;
        controller->isGameOver = over;
        controller->timeRunning = running;
        Time::SetTimeScale(1);
        // Only the last case creates a hub, so the instance may still be null here.
        if (UIEvents* hub = UIEvents::instance.get().get())
            hub->visibleDialogCount = 0;
    }
}

// The tile is held while the last 0.01 s runs out, and the row is then put in the right order.
// Letting go is what normally has the row judged, so this is the moment when a finished game could
// still score.
TEST_F(BoardTest, AWordLetGoOfAfterTheClockRanOutDoesNotCount) {
    Press(CentreOf(tiles[0]));
    ASSERT_TRUE(controller->draggedTile);
    controller->timeLeft = 0.01f;
    StepSeconds(0.1);
    ASSERT_TRUE(controller->isGameOver);
    Arrange(controller->currentWord);
    Release();
    StepSeconds(3);
    EXPECT_FLOAT_EQ(controller->score, 0);
    EXPECT_FALSE(controller->isInWinningSequence);
    EXPECT_TRUE(controller->isGameOver);
}

TEST_F(BoardTest, TheFunctionKeysStopAndRestartTheGameClock) {
    // The key is held for exactly one frame, since the board has to see it down during a Step. F2
    // also leaves the time scale at 1 again.
    Input::State().InjectKey(KeyCode::F1, true);
    Step();
    Input::State().InjectKey(KeyCode::F1, false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    Input::State().InjectKey(KeyCode::F2, true);
    Step();
    Input::State().InjectKey(KeyCode::F2, false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(BoardTest, SpellingTheWordByTapsScoresAndDealsTheNext) {
    // Works like a selection sort: each pass brings the right letter into one slot and leaves the
    // earlier slots alone. TCA becomes CTA and then CAT, so three letters need two swaps at most.
    const std::string word = controller->currentWord;
    // Tap-swap the row into the dealt word, one slot at a time.
    for (size_t slot = 0; slot < word.size(); ++slot) {
        std::vector<TRVTile*> row = Tiles();
        if (row[slot]->GetText()[0] == word[slot])
            continue;
        TRVTile* wanted = nullptr;
        // Searching starts behind the current slot, so a letter already placed is never taken away
        // again.
        for (size_t k = slot + 1; k < row.size(); ++k) {
            if (row[k]->GetText()[0] == word[slot])
                wanted = row[k];
        }
        ASSERT_NE(wanted, nullptr);
        Tap(CentreOf(row[slot]));
        Tap(CentreOf(wanted));
        SettleGlides();
        // Once the word is solved the row is cleared and dealt anew, and its letters no longer
        // have to occur in `word`.
        if (controller->isInWinningSequence || controller->score > 0)
            break;
    }
    EXPECT_TRUE(controller->isInWinningSequence || controller->score > 0);
    // The tiles glide home, the word is scored, and a second later the next one is dealt.
    StepSeconds(3);
    EXPECT_FLOAT_EQ(controller->score, 1);
    EXPECT_NE(controller->currentWord, word);
}

// --- Tiles ----------------------------------------------------------------------------------------

TEST_F(BoardTest, StoredLookPicksTheStyleAndFontWithTheFirstForIndicesOutOfRange) {
    const struct {
        int style, font;
        const char* face;
        const char* letters;
    } cases[] = {{1, 1, "Wood", "F2"}, {2, 0, "Leaf", "F1"}, {5, 3, "Cream", "F1"}, {-1, -1, "Cream", "F1"}};
    for (const auto& c : cases) {
        // The two indices are shared settings. A tile takes them up when its appearance is
        // refreshed, so both are set before that call.
        TRVTile::SetSelectedTileSettingsIndex(c.style);
        TRVTile::SetSelectedFontIndex(c.font);
        TRVTile* tile = tiles[0];
        tile->RefeshTileAppearance();
        EXPECT_EQ(tile->activeTileSettings->gameObject()->name(), c.face) << c.style;
        EXPECT_EQ(tile->activeText->gameObject()->name(), c.letters) << c.font;
        // The tile is reused from case to case, so a count of one also proves that the style shown
        // before has been hidden.
        int shownStyles = 0;
        for (const auto& style : tile->tileSettings)
            shownStyles += style->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shownStyles, 1);
        EXPECT_EQ(tile->tileSprite->sprite, tile->activeTileSettings->sprite);
        EXPECT_EQ(tile->tileSprite->color, tile->activeTileSettings->normalColor)
            << "tiles keep the normal look";
        EXPECT_EQ(tile->activeText->color, tile->activeTileSettings->normalTextColor);
        EXPECT_EQ(tile->activeText->text, tile->GetText());
    }
}

// With no target a tile reports its own position as the target and counts as arrived, so snapping
// the whole board must not move it. Once a target is set, snapping puts the tile right on it and
// raises the flag that signals arrival.
TEST_F(BoardTest, ATileWithoutATargetStaysPutWhenSnapped) {
    const Vec3 before = CentreOf(tiles[0]);
    EXPECT_FALSE(tiles[0]->HasTarget());
    EXPECT_FLOAT_EQ(tiles[0]->GetTargetXPos(), before.x);
    EXPECT_TRUE(tiles[0]->IsOnTargetPosition());
    board->MoveToTargetPosNow();
    EXPECT_EQ(CentreOf(tiles[0]), before);

    tiles[0]->SetTargetXPos(before.x + 0.05f);
    EXPECT_TRUE(tiles[0]->IsOnTargetPosition()) << "within 0.1 counts as there";
    tiles[0]->SetTargetXPos(before.x + 1);
    EXPECT_FALSE(tiles[0]->IsOnTargetPosition());
    tiles[0]->MoveToTargetPosNow();
    EXPECT_FLOAT_EQ(CentreOf(tiles[0]).x, before.x + 1);
    EXPECT_TRUE(tiles[0]->shouldSignalHasReachedTarget);
}

// Sprite and letter are compared as a pair because they have to change together; a letter left at
// its old order could end up behind a tile face. Swapping has two pairs of orders, chosen by the
// argument.
TEST_F(BoardTest, DrawingOrdersFollowTheTilesState) {
    TRVTile* tile = tiles[0];
    auto orders = [tile] {
        return std::pair{tile->tileSprite->sortingOrder, tile->activeText->sortingOrder};
    };
    tile->SetSortingLayerForDragging();
    EXPECT_EQ(orders(), (std::pair{tile->spriteDragLayerIndex, tile->letterDragLayerIndex}));
    tile->SetSortingLayerForSwapping(1);
    EXPECT_EQ(orders(), (std::pair{tile->spriteSwapLayerIndex, tile->letterSwapLayerIndex}));
    tile->SetSortingLayerForSwapping(2);
    EXPECT_EQ(orders(), (std::pair{tile->spriteSwapLayerIndex2, tile->letterSwapLayerIndex2}));
    tile->SetSortingLayerToOriginal();
    EXPECT_EQ(orders(), (std::pair{tile->spriteLayerIndex, tile->letterLayerIndex}));
}

} // namespace
} // namespace wb::test
