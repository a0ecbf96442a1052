/*
 * Packs a board's words into rows, builds a slot picture for each letter, places the pictures from
 * the main camera's view and brings letter tiles onto them. Initialize has to run before Setup,
 * because it makes the pool the pictures come from. Setup fills rows_, currentWords and
 * wordGridTiles, places the slots, then replays hints and found words; FoundWord and
 * DisplayNextHint work on the same slots afterwards. LateUpdate repeats only the placing when the
 * window size changes and does not pack the words again.
 */
#include "board/WordGrid.h"

#include "board/BoardState.h"
#include "board/GameManager.h"
#include "board/GameTile.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Screen.h"
#include "engine/Slide.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {
constexpr float FLIGHT_MS = 300;
constexpr int FLYING_ORDER = 3;
constexpr int HINT_ORDER = 100;
constexpr const char* GRID_TILE_LAYER = "Default";

// World width divided by world scale: bounds 0.5 wide at scale 0.25 give 2. A zero scale gives 0,
// on which PlaceSlots leaves the scale alone.
float SpriteWidthAtScaleOne(const SpriteRenderer& sprite) {
    const float scale = sprite.transform().lossyScale().x;
    return scale != 0 ? sprite.bounds().size().x / scale : 0.0f;
}
} // namespace

void WordGrid::Describe(ClassInfo<WordGrid>& c) {
    WB_FIELD(c, topPercentage);
    WB_FIELD(c, bottomPercentage);
    WB_FIELD(c, sidePercentage);
    WB_FIELD(c, tilesPerRow);
    WB_FIELD(c, tilesPerCol);
    WB_FIELD(c, rowSpacing);
    WB_FIELD(c, columnSpacing);
    WB_FIELD(c, wordSpacing);
    WB_FIELD(c, gridTilePrefab);
    WB_STATE(c, currentWords);
    WB_STATE(c, wordGridTiles);
    WB_OPERATION(c, Initialize);
    WB_OPERATION(c, Reset);
}

void WordGrid::Initialize() {
    gridTilePool = ObjectPool(gridTilePrefab, gameObject(), std::max(0, tilesPerRow * tilesPerCol), "Slot");
    currentWords.clear();
    wordGridTiles.clear();
    rows_.clear();
}

int WordGrid::CountLetters(const std::vector<std::string>& words) {
    int count = 0;
    for (const std::string& w : words)
        count += static_cast<int>(w.size());
    return count;
}

// Tries every later word that fits as the next one and recurses on the room left, so whole rows
// are compared, not single words. With "cat" in a row of 10, len is 10 - 3 - 1 = 6; of "house" and
// "dogs" it takes "house", 5 letters against 4, and nothing fits behind it. A word longer than the
// row makes len negative and stands alone.
std::vector<std::string> WordGrid::GetLongestRow(const std::string& word,
                                                 const std::vector<std::string>& words, int len,
                                                 size_t index) const {
    std::vector<std::string> best;
    int bestCount = 0;
    for (size_t j = index; j < words.size(); ++j) {
        const std::string& candidate = words[j];
        const int length = static_cast<int>(candidate.size());
        if (length > len)
            continue;
        std::vector<std::string> row = GetLongestRow(candidate, words, len - length - 1, j + 1);
        const int count = CountLetters(row);
        // Strictly greater, so of two equally full rows the one whose next word comes earlier in
        // the list wins.
        if (count > bestCount) {
            bestCount = count;
            best = std::move(row);
        }
    }
    std::vector<std::string> row{word};
    row.insert(row.end(), best.begin(), best.end());
    return row;
}

std::vector<std::vector<std::string>> WordGrid::GetWordGrid(const std::vector<std::string>& words) const {
    std::vector<std::string> remaining = words;
    std::vector<std::vector<std::string>> grid;
    while (!remaining.empty()) {
        const std::string first = remaining.front();
        // The search starts at index 1 because index 0 is the row's own first word. The row
        // includes that word, so each pass removes at least one entry and the loop ends.
        std::vector<std::string> row =
            GetLongestRow(first, remaining, tilesPerRow - static_cast<int>(first.size()) - 1, 1);
        for (const std::string& placed : row) {
            const auto it = std::find(remaining.begin(), remaining.end(), placed);
            if (it != remaining.end())
                remaining.erase(it);
        }
        grid.push_back(std::move(row));
    }
    return grid;
}

void WordGrid::Reset() {
    gridTilePool.ReturnAllObjectsToPool();
    // Hint tiles do not come from gridTilePool, so they are switched off one by one, before
    // clearing the map drops the slots' pointers to them.
    for (auto& [word, slots] : wordGridTiles) {
        for (GridTile& slot : slots) {
            if (slot.hintTile) {
                Slide::Cancel(slot.hintTile->gameObject());
                slot.hintTile->gameObject()->SetActive(false);
            }
        }
    }
    wordGridTiles.clear();
    currentWords.clear();
    rows_.clear();
}

// With 2 rows, an orthographicSize of 5, an aspect of 0.5 and the default fields, the view is 5 by
// 10, left -2.25, areaWidth 4.5, top 4 and the area height 3. The slot is the smaller of (4.5 - 9
// * 0.05) / 10 = 0.405 and (3 - 2 * 0.1) / 3 = 0.933, and offset is (3 - 0.91) / 2 = 1.045, which
// centres the rows.
bool WordGrid::ComputeGeometry(size_t rows, Geometry& out) {
    Camera* camera = Camera::main();
    if (camera == nullptr)
        return false;
    const float h = 2 * camera->orthographicSize;
    const float w = h * camera->aspect();
    out.left = w * sidePercentage - w / 2;
    out.areaWidth = std::fabs(w / 2 - w * sidePercentage - out.left);
    out.top = h / 2 - h * topPercentage;
    const float areaHeight = std::fabs(out.top - (h * bottomPercentage - h / 2));
    const auto perRow = static_cast<float>(std::max(1, tilesPerRow));
    // The height is shared among at least tilesPerCol rows, so a board with fewer rows keeps its
    // slot size, while more rows can shrink the slots.
    const auto n = static_cast<float>(std::max<size_t>(static_cast<size_t>(std::max(0, tilesPerCol)), rows));
    const auto r = static_cast<float>(rows);
    out.slot = std::min((out.areaWidth - (perRow - 1) * rowSpacing) / perRow,
                        n > 0 ? (areaHeight - columnSpacing * (n - 1)) / n : areaHeight);
    out.offset = (areaHeight - (columnSpacing * (r - 1) + out.slot * r)) / 2;
    lastScreenWidth_ = static_cast<float>(Screen::width());
    lastScreenHeight_ = static_cast<float>(Screen::height());
    return true;
}

bool WordGrid::PlaceSlots() {
    Geometry g;
    if (!ComputeGeometry(rows_.size(), g))
        return false;
    const Vec3 grid = transform().position();
    for (size_t r = 0; r < rows_.size(); ++r) {
        const std::vector<std::string>& row = rows_[r];
        const auto k = static_cast<float>(CountLetters(row));
        const auto m = static_cast<float>(row.size());
        // Centre of the first slot, with the row centred in the area. With a slot of 0.405 and
        // left at -2.25, a row of 3 + 5 letters is 7 * 0.05 + 8 * 0.405 + 0.25 = 3.84 wide, leaves
        // 0.33 on each side and starts at -1.7175.
        const float x0 = g.slot / 2 + g.left +
                         (g.areaWidth - (rowSpacing * (k - 1) + g.slot * k + wordSpacing * (m - 1))) / 2;
        const float y = g.top - g.offset - g.slot / 2 - (g.slot + columnSpacing) * static_cast<float>(r);
        // p runs on across the words of the row while q counts the word gaps before the slot: in
        // that row the second word's first slot (p = 3, q = 1) lies at -1.7175 + 0.25 + 3 * 0.455
        // = -0.1025, before grid.x is added.
        int p = 0;
        for (size_t q = 0; q < row.size(); ++q) {
            for (GridTile& slot : wordGridTiles[row[q]]) {
                if (SpriteRenderer* picture = slot.tileSprite.get()) {
                    Transform& t = picture->transform();
                    t.SetLocalScale(Vec3(1, 1, 1));
                    const float width = SpriteWidthAtScaleOne(*picture);
                    if (width > 0)
                        t.SetLocalScale(Vec3(g.slot / width, g.slot / width, 1));
                    t.SetPosition(Vec3(x0 + static_cast<float>(q) * wordSpacing +
                                           (g.slot + rowSpacing) * static_cast<float>(p) + grid.x,
                                       y, grid.z));
                }
                ++p;
            }
        }
    }
    return true;
}

void WordGrid::Setup(const std::shared_ptr<BoardState>& boardState) {
    Reset();
    if (!boardState)
        return;
    rows_ = GetWordGrid(boardState->words);
    for (const std::vector<std::string>& row : rows_) {
        for (const std::string& word : row) {
            std::vector<GridTile> slots;
            for (char letter : word) {
                GridTile slot;
                slot.letter = static_cast<char16_t>(letter);
                if (GameObject* picture = gridTilePool.GetObject()) {
                    picture->transform().SetParent(&transform(), false);
                    picture->SetActive(true);
                    slot.tileSprite = picture->GetComponent<SpriteRenderer>();
                }
                slots.push_back(slot);
            }
            wordGridTiles[word] = std::move(slots);
            currentWords.push_back(word);
        }
    }
    // The slots must be in place before the two loops below, because SnapOnto copies a picture's
    // current position and width.
    if (!PlaceSlots())
        Debug::LogError("WordGrid::Setup: no main camera to lay the answer grid out for");

    // These word indices count in currentWords, the layout order DisplayNextHint reports, whereas
    // foundWords further down follows boardState->words. Pairs out of range are skipped.
    for (const auto& [wordIndex, letterIndex] : boardState->hintLettersShown) {
        if (wordIndex < 0 || wordIndex >= static_cast<int>(currentWords.size()))
            continue;
        std::vector<GridTile>& slots = wordGridTiles[currentWords[static_cast<size_t>(wordIndex)]];
        if (letterIndex >= 0 && letterIndex < static_cast<int>(slots.size()))
            DisplayLetter(slots[static_cast<size_t>(letterIndex)]);
    }
    for (size_t i = 0; i < boardState->words.size() && i < boardState->foundWords.size(); ++i) {
        if (boardState->foundWords[i])
            FoundWord(boardState->words[i], {}, nullptr);
    }
}

float WordGrid::WidthAtScaleOne(const GameTile& tile) {
    const float scale = tile.transform().lossyScale().x;
    return scale != 0 ? tile.Size() / scale : 0.0f;
}

// The slot's world width over the tile's width at scale one gives the local scale, for example
// 0.405 / 1.62 = 0.25; this holds while the grid itself is at scale one. The tile keeps its own z.
void WordGrid::SnapOnto(GameTile& tile, const GridTile& slot) const {
    const SpriteRenderer* picture = slot.tileSprite.get();
    if (picture == nullptr)
        return;
    const float own = WidthAtScaleOne(tile);
    const float width = picture->bounds().size().x;
    if (own > 0)
        tile.transform().SetLocalScale(Vec3(width / own, width / own, 1));
    const Vec3 at = picture->transform().position();
    tile.transform().SetPosition(Vec3(at.x, at.y, tile.transform().position().z));
}

void WordGrid::FoundWord(const std::string& word, const std::vector<GameTile*>& gameTiles,
                         const std::function<void()>& onTweenFinished) {
    const auto it = wordGridTiles.find(word);
    if (it == wordGridTiles.end()) {
        Debug::LogError("There is no word \"", word, "\" on the WordGrid. Hidding the GameTiles.");
        for (GameTile* tile : gameTiles)
            tile->gameObject()->SetActive(false);
        return;
    }
    std::vector<GridTile>& slots = it->second;
    if (gameTiles.empty()) {
        for (GridTile& slot : slots)
            DisplayLetter(slot);
        return;
    }
    for (size_t i = 0; i < gameTiles.size(); ++i) {
        GameTile& tile = *gameTiles[i];
        if (i >= slots.size() || !slots[i].tileSprite) {
            tile.gameObject()->SetActive(false);
            continue;
        }
        GridTile& slot = slots[i];
        tile.SetSortingOrder(GRID_TILE_LAYER, FLYING_ORDER);
        // Marked at take-off, so a hint asked for during the flight passes over this slot.
        // foundTile lets LateUpdate wait for the landing and move the tile later.
        slot.displayed = true;
        slot.foundTile = &tile;

        // The tile flies in the grid's space from where it is now, shrinking to the slot as it goes.
        GameObject* object = tile.gameObject();
        object->transform().SetParent(&transform(), true);
        const SpriteRenderer& picture = *slot.tileSprite;
        const float own = WidthAtScaleOne(tile);
        const float scale = own > 0 ? picture.bounds().size().x / own : 1.0f;
        // The slot pictures are children of this same transform, so their localPosition is already
        // in the space the tile has just joined.
        const Vec3 target = picture.transform().localPosition();
        // Cancelling has to come before the two new slides, or it would stop them as well.
        Slide::Cancel(object);
        Slide::ScaleTo(object, Vec2(scale, scale), FLIGHT_MS, SlideEase::Out);
        Slide::Done done;
        // The first tile alone carries the callback, so it runs once for the word and not once per
        // tile; the flights share one duration.
        if (i == 0 && onTweenFinished)
            done = onTweenFinished;
        Slide::MoveTo(object, Vec2(target.x, target.y), FLIGHT_MS, SlideEase::Out, std::move(done));
    }
}

void WordGrid::DisplayLetter(GridTile& gridTile) {
    // A repeat call does nothing, so Setup can replay the hints and then a found word over the
    // same slots without taking a second tile for a letter.
    if (gridTile.displayed)
        return;
    gridTile.displayed = true;
    GameManager* manager = GameManager::Instance.get().get();
    GameTile* tile = manager != nullptr ? manager->GetGameTileInstance() : nullptr;
    if (tile == nullptr)
        return;
    tile->SetLetter(gridTile.letter);
    gridTile.hintTile = tile;
    gridTile.hintTileLetter = gridTile.letter;
    tile->gameObject()->SetActive(true);
    tile->transform().SetParent(&transform(), false);
    tile->SetSortingOrder(GRID_TILE_LAYER, HINT_ORDER);
    SnapOnto(*tile, gridTile);
}

bool WordGrid::DisplayNextHint(int& nextHintIndex, int& wordIndex, int& letterIndex) {
    const int n = static_cast<int>(currentWords.size());
    for (int i = 0; i < n; ++i) {
        // The double remainder also brings a negative index into range: with 5 words, -1 % 5 is
        // -1, plus 5 is 4, the last word. With no words the loop is not entered, so there is no
        // division by zero.
        const int w = (((nextHintIndex + i) % n) + n) % n;
        std::vector<GridTile>& slots = wordGridTiles[currentWords[static_cast<size_t>(w)]];
        for (size_t j = 0; j < slots.size(); ++j) {
            if (!slots[j].displayed) {
                DisplayLetter(slots[j]);
                nextHintIndex = (w + 1) % n;
                wordIndex = w;
                letterIndex = static_cast<int>(j);
                return true;
            }
        }
    }
    wordIndex = -1;
    letterIndex = -1;
    return false;
}

void WordGrid::LateUpdate() {
    if (rows_.empty() || (lastScreenWidth_ == static_cast<float>(Screen::width()) &&
                          lastScreenHeight_ == static_cast<float>(Screen::height())))
        return;
    // A resized window lays the slots out again once no tile is in flight, so a landing (and what
    // runs when it ends) is never cut short.
    for (const auto& [word, slots] : wordGridTiles) {
        for (const GridTile& slot : slots) {
            // The noted screen size stays as it was on this return, so the next frame finds the
            // same difference and tries again.
            if (slot.foundTile && Slide::Count(slot.foundTile->gameObject()) > 0)
                return;
        }
    }
    if (!PlaceSlots())
        return;
    // PlaceSlots moves the slot pictures alone; the tiles lying on them are separate objects and
    // have to be snapped on afterwards.
    for (const auto& [word, slots] : wordGridTiles) {
        for (const GridTile& slot : slots) {
            if (slot.foundTile && slot.foundTile->Found())
                SnapOnto(*slot.foundTile, slot);
            if (slot.hintTile)
                SnapOnto(*slot.hintTile, slot);
        }
    }
}

} // namespace wb
