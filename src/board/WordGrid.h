#pragma once

#include "board/GridTile.h"
#include "board/ObjectPool.h"
#include "engine/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wb {

class GameTile;
struct BoardState;
struct Prefab;

// The answer grid: the words of the board in play as rows of empty letter slots. Words are packed
// into rows so each row holds as many letters as fit; a found word's tiles fly from the letter board
// into its slots, and a hint shows one slot's letter.
class WordGrid : public Component {
    WB_COMPONENT(WordGrid, Component)
public:
    static void Describe(ClassInfo<WordGrid>& c);

    // --- Layout: shares of the visible world height kept free above and below, of its width at
    // each side ----------------------------------------------------------------------------------
    float topPercentage = 0.1f;
    float bottomPercentage = 0.6f;
    float sidePercentage = 0.05f;
    int tilesPerRow = 10;                         // slots of one row
    int tilesPerCol = 3;                          // rows the layout makes room for at least
    float rowSpacing = 0.05f;                     // world units between the slots of a row
    float columnSpacing = 0.1f;                   // world units between rows
    float wordSpacing = 0.25f;                    // extra world units between two words of a row
    std::shared_ptr<const Prefab> gridTilePrefab; // the slot picture

    // --- Run-time --------------------------------------------------------------------------------
    ObjectPool gridTilePool;
    std::vector<std::string> currentWords;                      // in layout order
    std::map<std::string, std::vector<GridTile>> wordGridTiles; // each word's slots, in letter order

    // --- Called by the manager -------------------------------------------------------------------
    void Initialize();
    // Lays out the board's words, then shows again what its state says was found or hinted.
    void Setup(const std::shared_ptr<BoardState>& boardState);
    // Sends the tiles into the word's slots (300 ms, easing out) and calls onTweenFinished once they
    // are there. With no tiles the word's letters simply show. A word the grid does not have is an
    // error: its tiles are hidden and onTweenFinished is not called.
    void FoundWord(const std::string& word, const std::vector<GameTile*>& gameTiles,
                   const std::function<void()>& onTweenFinished);
    // Shows the first hidden letter of the first word from nextHintIndex on (going round) that has
    // one, and moves nextHintIndex past that word. False, with -1 and -1, when every letter shows.
    bool DisplayNextHint(int& nextHintIndex, int& wordIndex, int& letterIndex);
    void Reset();

    // --- Parts of the above ----------------------------------------------------------------------
    void DisplayLetter(GridTile& gridTile);
    // Rows of words: each starts with the first word not yet placed and adds, in list order, the
    // later words that fill the row with the most letters, one slot of room kept between words.
    std::vector<std::vector<std::string>> GetWordGrid(const std::vector<std::string>& words) const;
    std::vector<std::string> GetLongestRow(const std::string& word, const std::vector<std::string>& words,
                                           int len, size_t index) const;
    static int CountLetters(const std::vector<std::string>& words);

    // --- Engine ----------------------------------------------------------------------------------
    void LateUpdate() override;

private:
    struct Geometry {
        float slot = 0; // slot side
        float left = 0, areaWidth = 0, top = 0, offset = 0;
    };
    bool ComputeGeometry(size_t rows, Geometry& out);
    // Places every slot of the current words for the view; returns false without a camera.
    bool PlaceSlots();
    // Puts the tile exactly onto the slot: same place, scaled to the slot's width.
    void SnapOnto(GameTile& tile, const GridTile& slot) const;
    static float WidthAtScaleOne(const GameTile& tile);

    std::vector<std::vector<std::string>> rows_;
    float lastScreenWidth_ = 0, lastScreenHeight_ = 0;
};

} // namespace wb
