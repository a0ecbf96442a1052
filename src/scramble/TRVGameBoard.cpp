/*
 * Keeps the arcade row as an ordered list of tiles next to a list of slot positions. Setup fills
 * the tiles and PlaceTiles then measures the slots, which dragging and hit tests need. From there
 * Update turns the pointer into selections and drags: the controller holds the selected and the
 * dragged tile, while the board reorders tilesList and sends tiles gliding to columnsList. When a
 * tile is let go, the controller is asked to judge the row. LateUpdate repeats the layout after a
 * change of screen size.
 */
#include "scramble/TRVGameBoard.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/UiSystem.h"
#include "scramble/ArcadeSound.h"
#include "scramble/ClipPlayer.h"
#include "scramble/TRVGameController.h"
#include "scramble/TRVTile.h"
#include "scramble/TextFormat.h"
#include "screens/UIEvents.h"

#include <algorithm>
#include <cmath>

namespace wb::Tarvolin {

void TRVGameBoard::Describe(ClassInfo<TRVGameBoard>& c) {
    WB_FIELD(c, topPercentage);
    WB_FIELD(c, bottomPercentage);
    WB_FIELD(c, paddingPercentage);
    WB_FIELD(c, tileSpacing);
    WB_FIELD(c, maxHeight);
    WB_FIELD(c, draggingTolerance);
    WB_FIELD(c, tilePrefab);
    WB_FIELD(c, gameController);
    WB_FIELD(c, uiEvents);
    WB_STATE(c, tilesList);
    WB_STATE(c, word);
    WB_STATE(c, columnsList);
    WB_STATE(c, tilesYPos);
    WB_STATE(c, tileSize);
    WB_STATE(c, lastScreenWidth);
    WB_STATE(c, lastScreenHeight);
    WB_STATE(c, screenDimensionChangeLoopCount);
    WB_STATE(c, dragStartXPos);
    WB_STATE(c, hasPassedDraggingTolerance);
    WB_STATE(c, hasSwappedWhileDragging);
    WB_OPERATION(c, PlaceTiles);
    WB_OPERATION(c, MoveToTargetPosNow);
    WB_OPERATION(c, ResetTileAnimation);
}

TRVGameController* TRVGameBoard::Controller() {
    if (!gameController)
        gameController = FindObjectOfType<TRVGameController>();
    return gameController.get();
}

void TRVGameBoard::Start() {
    Controller();
    if (!uiEvents)
        uiEvents = UIEvents::instance.get();
}

// --- Building and laying out the row --------------------------------------------------------------

void TRVGameBoard::Setup(const std::string& newWord) {
    word = newWord;
    for (const auto& tile : tilesList) {
        if (tile)
            Destroy(tile->gameObject());
    }
    tilesList.clear();
    if (!tilePrefab) {
        Debug::LogError("TRVGameBoard::Setup ", gameObject()->path(),
                        " has no tilePrefab; the row stays empty");
        return;
    }
    // The word is decoded into char16_t letters first, so the row gets a tile per letter and not
    // per byte of the string.
    for (char16_t letter : TextFormat::Decode(newWord)) {
        GameObject* object = SceneManager::Instantiate(*tilePrefab, gameObject());
        TRVTile* tile = object != nullptr ? object->GetComponent<TRVTile>() : nullptr;
        if (tile == nullptr) {
            Debug::LogError("TRVGameBoard::Setup the tile prefab ", tilePrefab->path, " holds no TRVTile");
            if (object != nullptr)
                Destroy(object);
            continue;
        }
        object->SetName("Tile" + std::to_string(tilesMade_++));
        tile->SetText(letter);
        tile->RefeshTileAppearance();
        tilesList.emplace_back(tile);
    }
    // A rough shuffle: each position's tile swaps with the front or the back tile, as a coin toss
    // decides. With A B C and the tosses front, back, front, A swaps with itself, B with C (A C
    // B), then B with A (B C A). The result may still spell a word; the controller scrambles
    // further and checks.
    for (size_t i = 0; i < tilesList.size(); ++i) {
        TRVTile* tile = tilesList[i].get();
        ClipPlayer::Stop(tile->gameObject());
        tile->SetSortingLayerToOriginal();
        tile->transform().SetLocalScale(Vec3::One());
        if (tile->transform().childCount() > 0)
            tile->transform().GetChild(0)->SetLocalScale(Vec3::One());
        TRVTile* end = Random::value() > 0.5f ? tilesList.front().get() : tilesList.back().get();
        SwapTiles(end, tile);
    }
}

void TRVGameBoard::PlaceTiles() {
    // LateUpdate compares the screen with this recorded size, so the layout is not repeated until
    // the size changes.
    lastScreenWidth = static_cast<float>(wb::Screen::width());
    lastScreenHeight = static_cast<float>(wb::Screen::height());
    screenDimensionChangeLoopCount = 0;
    std::erase_if(tilesList, [](const Ref<TRVTile>& t) { return !t; });
    if (tilesList.empty())
        return;
    const int count = static_cast<int>(tilesList.size());
    const auto letters = static_cast<float>(count);
    columnsList.assign(tilesList.size(), 0.0f);

    Camera* camera = Camera::main();
    // An orthographic camera's size is half the height it shows, hence the doubling. Without a
    // main camera a view 14 wide and 10 high is assumed.
    const float height = camera != nullptr ? 2 * camera->orthographicSize : 10.0f;
    const float width = camera != nullptr ? height * camera->aspect() : 14.0f;

    const float margin = width * paddingPercentage;
    const float leftEdge = -width / 2 + margin;
    const float available = width - 2 * margin;
    // With the default shares and a view of 14 by 10, the margin is 0.7, the top edge 5 - 3 - 0.7
    // = 1.3 and the bottom edge -5 + 2 + 0.7 = -2.3. The 3.6 between them is then cut to
    // maxHeight, 2.
    const float topEdge = height / 2 - height * topPercentage - margin;
    const float bottomEdge = -height / 2 + height * bottomPercentage + margin;
    const float boardHeight = std::min(std::fabs(topEdge - bottomEdge), maxHeight);
    Debug::Log("boardHeight=", boardHeight, " height=", height);

    // The tiles share the width left after the gaps. In that same view 12.6 is available: seven
    // letters get (12.6 - 0.72) / 7, about 1.70, and keep it. Five would get 2.42, more than
    // maxHeight, so they take the board height less two gaps, 2 - 0.24 = 1.76.
    tileSize = (std::max(available, boardHeight) - tileSpacing * (letters - 1)) / letters;
    if (tileSize > maxHeight)
        tileSize = boardHeight - 2 * tileSpacing;

    const float rowWidth = tileSpacing * (letters - 1) + tileSize * letters;
    // This is the first tile's centre, not its left edge, which is why a tile size joins the free
    // width before halving. For five tiles of 1.76 the row is 9.28 wide and firstX is -6.3 + (12.6
    // - 9.28 + 1.76) / 2 = -3.76; the last tile lands at +3.76.
    const float firstX = leftEdge + (available - rowWidth + tileSize) / 2;
    const Vec3 boardPosition = transform().position();
    tilesYPos = boardPosition.y;

    TRVTile* first = tilesList.front().get();
    // Scale goes back to one before measuring, or the factor of an earlier layout would be counted
    // into the natural size. The first tile's factor then serves the whole row.
    first->transform().SetLocalScale(Vec3::One());
    const float naturalSize = first->GetSize();
    float factor = 1;
    if (naturalSize > 0) {
        factor = tileSize / naturalSize;
    } else {
        Debug::LogError("TRVGameBoard::PlaceTiles the tile has no face to measure; tiles keep their size");
    }

    for (int i = 0; i < count; ++i) {
        TRVTile* tile = tilesList[static_cast<size_t>(i)].get();
        // A glide under way was bound for a slot of the old layout; every tile goes to its new one.
        tile->MoveToTargetPosNow();
        tile->transform().SetParent(&transform());
        tile->transform().SetLocalScale({factor, factor, 1});
        const float x = firstX + static_cast<float>(i) * (tileSize + tileSpacing) + boardPosition.x;
        tile->transform().SetPosition({x, tilesYPos, 0});
        // The same x is kept as the slot's position; MoveTilesWhileDragging tests tiles against it
        // for equality.
        columnsList[static_cast<size_t>(i)] = x;
    }
}

// Finds both tiles by identity and exchanges only their list entries. If either is not in the row,
// nothing happens. Callers move the tiles on screen themselves, through PlaceTiles or new targets.
void TRVGameBoard::SwapTiles(TRVTile* tile1, TRVTile* tile2) {
    auto find = [this](TRVTile* t) {
        return std::find_if(tilesList.begin(), tilesList.end(),
                            [t](const Ref<TRVTile>& r) { return r.get() == t; });
    };
    auto a = find(tile1);
    auto b = find(tile2);
    if (a == tilesList.end() || b == tilesList.end())
        return;
    Debug::Log("swapping tile ", tile1->GetText(), " with ", tile2->GetText());
    std::iter_swap(a, b);
}

void TRVGameBoard::MoveToTargetPosNow() {
    for (const auto& tile : tilesList) {
        if (tile)
            tile->MoveToTargetPosNow();
    }
}

void TRVGameBoard::ResetTileAnimation() {
    for (const auto& tile : tilesList) {
        if (tile)
            ClipPlayer::Play(tile->gameObject(), "LetterIdle");
    }
}

// With activeOnly, a row put away by HideTiles contributes no letters, so a hidden word cannot be
// read as the current arrangement.
std::string TRVGameBoard::ReadLetters(bool activeOnly) const {
    std::string letters;
    for (const auto& tile : tilesList) {
        if (!tile || (activeOnly && !tile->gameObject()->activeInHierarchy()))
            continue;
        letters += tile->GetText();
    }
    return letters;
}

// Missing tiles count as settled, so a caller waiting for the row does not wait on a tile that is
// gone.
bool TRVGameBoard::AreAllTilesOnTarget() const {
    return std::all_of(tilesList.begin(), tilesList.end(),
                       [](const Ref<TRVTile>& t) { return !t || t->IsOnTargetPosition(); });
}

void TRVGameBoard::HideTiles() {
    for (const auto& tile : tilesList) {
        if (tile)
            tile->gameObject()->SetActive(false);
    }
}

// --- Dragging -------------------------------------------------------------------------------------

float TRVGameBoard::GetMinX(TRVTile* tile, TRVTile* draggedTile) const {
    const float p = tile->GetTargetXPos();
    if (draggedTile == nullptr || tile == draggedTile)
        return p;
    const float d = draggedTile->transform().position().x;
    // A dragged tile that comes within half a tile of another's place pushes that one to its far
    // side. With tileSize 2, a tile at 0 and the dragged one at 0.6, the key becomes 2.6, right of
    // the dragged tile; with the dragged one at -0.6 it becomes -2.6. At a distance of half a tile
    // or more the key stays the tile's own target.
    const float half = tileSize / 2;
    if (d - p > 0 && d - p < half)
        return d + tileSize;
    if (p - d > 0 && p - d < half)
        return d - tileSize;
    return p;
}

void TRVGameBoard::MoveTilesWhileDragging() {
    std::erase_if(tilesList, [](const Ref<TRVTile>& t) { return !t; });
    TRVGameController* controller = Controller();
    TRVTile* dragged = controller != nullptr ? controller->draggedTile.get() : nullptr;
    const size_t count = tilesList.size();
    // An exchange sort on the keys. The comparison is strict, so equal keys and a row already in
    // order cause no swap and leave hasSwappedWhileDragging alone. HandlePointer reads that flag
    // on release to tell whether the drag changed the order.
    for (size_t i = 0; i < count; ++i) {
        float key = GetMinX(tilesList[i].get(), dragged);
        for (size_t j = i + 1; j < count; ++j) {
            const float later = GetMinX(tilesList[j].get(), dragged);
            if (later < key) {
                std::swap(tilesList[i], tilesList[j]);
                key = later;
                hasSwappedWhileDragging = true;
            }
        }
    }
    // The dragged tile follows the pointer and is not sent anywhere. The second bound covers a row
    // that has more tiles than measured slots, as after Setup and before PlaceTiles.
    for (size_t i = 0; i < count && i < columnsList.size(); ++i) {
        TRVTile* tile = tilesList[i].get();
        if (tile == dragged || tile->transform().position().x == columnsList[i])
            continue;
        tile->SetTargetXPos(columnsList[i]);
        tile->shouldSignalHasReachedTarget = true;
    }
    // Making each tile the last sibling in turn leaves the sibling order equal to the row order.
    for (const auto& tile : tilesList)
        tile->transform().SetAsLastSibling();
}

// --- Every frame ----------------------------------------------------------------------------------

bool TRVGameBoard::MouseDown() {
    return Input::GetMouseButtonDown(0);
}
bool TRVGameBoard::MouseHeld() {
    return Input::GetMouseButton(0);
}
Vec3 TRVGameBoard::MousePosition() {
    return Input::mousePosition();
}

TRVTile* TRVGameBoard::TileAt(Vec3 worldPoint) {
    for (const auto& ref : tilesList) {
        TRVTile* tile = ref.get();
        if (tile == nullptr || !tile->gameObject()->activeInHierarchy())
            continue;
        // tileSize is refreshed here as a side effect; GetMinX, IsInRow and the drag limits read
        // it afterwards.
        tileSize = tile->GetSize();
        const Vec3 centre = tile->transform().position();
        const float half = tileSize / 2;
        if (worldPoint.x > centre.x - half && worldPoint.x < centre.x + half &&
            worldPoint.y > centre.y - half && worldPoint.y < centre.y + half) {
            return tile;
        }
    }
    return nullptr;
}

// Measures from the slots and not the tiles, so the gaps belong to the row. With tiles of 1.76 and
// a spacing of 0.12, a point 0.94 right of the first slot's centre misses the tile, which ends at
// 0.88, but is still in the row.
bool TRVGameBoard::IsInRow(Vec3 worldPoint) const {
    if (columnsList.empty())
        return false;
    const float half = tileSize / 2;
    return worldPoint.x > columnsList.front() - half && worldPoint.x < columnsList.back() + half &&
           worldPoint.y > tilesYPos - half && worldPoint.y < tilesYPos + half;
}

void TRVGameBoard::Update() {
    // AcceptsInput refuses moves while the time scale is 0, so F1 also stills the row until F2.
    if (Input::GetKeyDown(KeyCode::F1))
        Time::SetTimeScale(0);
    if (Input::GetKeyDown(KeyCode::F2))
        Time::SetTimeScale(1);
    HandlePointer();
}

// A missing dialog hub counts as no open dialog, while a missing controller refuses everything.
// Game over is not tested here; the controller's SelectTile turns tiles down then.
bool TRVGameBoard::AcceptsInput() {
    TRVGameController* controller = Controller();
    if (controller == nullptr || Time::timeScale() == 0 || controller->isInWinningSequence)
        return false;
    if (!uiEvents)
        uiEvents = UIEvents::instance.get();
    return !uiEvents || uiEvents->visibleDialogCount == 0;
}

void TRVGameBoard::TapTile(TRVTile* tile) {
    TRVGameController* controller = Controller();
    if (tile == nullptr || controller == nullptr || controller->draggedTile || !AcceptsInput())
        return;
    // Glides are finished first, because SelectTile drops a press while a swap is still moving.
    // HandlePointer does the same before it selects.
    MoveToTargetPosNow();
    controller->SelectTile(tile);
    hasSwappedWhileDragging = false;
    hasPassedDraggingTolerance = false;
    // Let go where it was pressed: it stays selected, or the swap it made goes on.
    controller->draggedTile = nullptr;
    MoveTilesWhileDragging();
    controller->CallCheckWordCouroutine();
}

// The controller's draggedTile tells two states apart: without one the method waits for a press,
// with one it follows the held button or ends the drag. While input is refused a drag stays as it
// is and is picked up or ended on the first frame that accepts input again.
void TRVGameBoard::HandlePointer() {
    TRVGameController* controller = Controller();
    if (!AcceptsInput())
        return;
    Camera* camera = Camera::main();
    if (camera == nullptr)
        return;
    const Vec3 screenPointer = MousePosition();
    const Vec3 pointer = camera->ScreenToWorldPoint(screenPointer);
    // AcceptsInput returned true, so the controller is known not to be null.
    TRVTile* dragged = controller->draggedTile.get();

    if (dragged == nullptr) {
        // A press on a UI control (a panel's button over the row) is the control's, not a tile's.
        if (!MouseDown() || UiSystem::Current().ClaimsPointer(screenPointer.xy()))
            return;
        TRVTile* hit = TileAt(pointer);
        if (hit == nullptr) {
            // Beside the row the player is letting go of the selected tile; in a gap of the row
            // they only missed a tile.
            if (!IsInRow(pointer))
                controller->DeselectTile();
            return;
        }
        MoveToTargetPosNow();
        controller->SelectTile(hit);
        dragStartXPos = pointer.x;
        hasSwappedWhileDragging = false;
        // SelectTile starts a drag only if no tile was selected before. After a swap or a
        // deselection there is nothing to raise.
        if (TRVTile* nowDragged = controller->draggedTile.get())
            nowDragged->SetSortingLayerForDragging();
        hasPassedDraggingTolerance = false;
        return;
    }

    if (MouseHeld()) {
        // Once passed, the tolerance stays passed for this press, so the tile keeps following even
        // when the pointer returns to where it started.
        if (hasPassedDraggingTolerance || std::fabs(pointer.x - dragStartXPos) > draggingTolerance) {
            hasPassedDraggingTolerance = true;
            float low = pointer.x, high = pointer.x;
            if (!columnsList.empty()) {
                // The tile may overshoot the end slots by a quarter of its size: with a last slot
                // at 3.76 and tiles of 1.76, a pointer at 5 holds the tile at 4.20.
                low = columnsList.front() - tileSize / 4;
                high = columnsList.back() + tileSize / 4;
            }
            dragged->transform().SetPosition({std::clamp(pointer.x, low, high), tilesYPos, 0});
        }
        MoveTilesWhileDragging();
        dragged->SetSortingLayerForDragging();
        return;
    }

    // Let go: also when the press and the release fell between the same two frames.
    if (hasSwappedWhileDragging) {
        ArcadeSound::Play(*this, dragged->GetReleaseSound());
        ClipPlayer::Play(dragged->gameObject(), "LetterIdle");
        controller->SelectTile(dragged);
        // SelectTile returns early when the game is over or the clock has stopped; the selection
        // must go in that case too.
        controller->letterCurrent = nullptr;
    } else if (hasPassedDraggingTolerance) {
        controller->SelectTile(dragged);
    }
    // Cleared before the re-sort, which skips a dragged tile and would not send it to its slot.
    // CheckWord also waits for as long as a tile is held.
    controller->draggedTile = nullptr;
    MoveTilesWhileDragging();
    controller->CallCheckWordCouroutine();
}

void TRVGameBoard::LateUpdate() {
    const auto width = static_cast<float>(wb::Screen::width());
    const auto height = static_cast<float>(wb::Screen::height());
    if ((width == lastScreenWidth && height == lastScreenHeight) || tilesList.empty())
        return;
    // The layout waits for the second frame that sees the changed size: the first brings the count
    // to 1, the next to 2, and PlaceTiles sets it back to 0.
    screenDimensionChangeLoopCount += 1;
    if (screenDimensionChangeLoopCount >= 2)
        PlaceTiles();
}

} // namespace wb::Tarvolin
