#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {
struct Prefab;
class UIEvents;
} // namespace wb

namespace wb::Tarvolin {

class TRVGameController;
class TRVTile;

// The arcade's row of letter tiles in world space. Builds the row for a dealt word, lays it out to fit
// the camera, and turns the pointer into tile moves: tap one tile and then another to swap them, or
// drag a tile along the row while the others make room. The row read from left to right is the
// arrangement the round controller judges.
class TRVGameBoard : public Component {
    WB_COMPONENT(TRVGameBoard, Component)
public:
    static void Describe(ClassInfo<TRVGameBoard>& c);

    // Margins: top and bottom as shares of the visible world height, the sides of its width.
    float topPercentage = 0.3f;
    float bottomPercentage = 0.2f;
    float paddingPercentage = 0.05f;
    float tileSpacing = 0.12f;   // world units between tiles
    float maxHeight = 2;         // upper bound of the board height and of a tile, world units
    float draggingTolerance = 1; // world distance the pointer travels before a drag moves the tile
    std::shared_ptr<const Prefab> tilePrefab;
    Ref<TRVGameController> gameController;
    Ref<UIEvents> uiEvents; // the scene's dialog hub: while it counts an open dialog, the row is still

    std::vector<Ref<TRVTile>> tilesList; // left to right: the arrangement
    std::string word;                    // what the row was built from
    std::vector<float> columnsList;      // world x of each slot
    float tilesYPos = 0;
    float tileSize = 0;
    float lastScreenWidth = 0, lastScreenHeight = 0;
    int screenDimensionChangeLoopCount = 0;
    float dragStartXPos = -1;
    bool hasPassedDraggingTolerance = false;
    bool hasSwappedWhileDragging = false;

    // --- Called by the round controller and the screens ----------------------------------------
    // A fresh row for the word, in the player's stored look, roughly shuffled; not yet laid out.
    void Setup(const std::string& newWord);
    // Sizes and places the row to fit the main camera's view.
    void PlaceTiles();
    // Swaps the two tiles' places in the row (not on screen).
    void SwapTiles(TRVTile* tile1, TRVTile* tile2);
    // Re-sorts the row around the dragged tile and sends the others gliding to their slots.
    void MoveTilesWhileDragging();
    // Where the tile sorts in the row while `draggedTile` is dragged.
    float GetMinX(TRVTile* tile, TRVTile* draggedTile) const;
    void MoveToTargetPosNow();
    void ResetTileAnimation();

    // Whether the row takes a move now: a round in play, no dialog open, no solved word being cheered,
    // the game clock running.
    bool AcceptsInput();
    // A tap on the tile, as the pointer makes it (pressed and let go in place): the keyboard plays
    // through it, so its moves are the pointer's.
    void TapTile(TRVTile* tile);

    // The row's letters left to right; only tiles on active objects with `activeOnly`.
    std::string ReadLetters(bool activeOnly) const;
    bool AreAllTilesOnTarget() const;
    void HideTiles();

    // --- Engine ----------------------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The pointer, for the board's input step: mouse button 0 (touches press it too) and the first
    // touch's position, else the mouse's.
    static bool MouseDown();
    static bool MouseHeld();
    static Vec3 MousePosition();

private:
    TRVTile* TileAt(Vec3 worldPoint);
    // Within the row's band, from the first tile's left edge to the last one's right.
    bool IsInRow(Vec3 worldPoint) const;
    void HandlePointer();
    TRVGameController* Controller();

    int tilesMade_ = 0; // names new tiles uniquely, so each one can be found by path
};

} // namespace wb::Tarvolin
