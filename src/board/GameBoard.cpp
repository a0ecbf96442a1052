/*
 * Lays a board's letters out as tiles before the camera and turns drags, taps, arrow keys and pad
 * input into words. Setup puts down the tiles of a BoardState; Update then finds the tile under
 * the pointer for Select, or lets ReadKeys move a cursor and submit its letter. Both routes grow
 * one chain, selectedBoardTiles with its text selectedWord, and end in TrySelectWord, where a
 * match goes to FoundWord and its listeners. boardTiles keeps one entry per cell in row-major
 * order, null where no tile lies, so a cell number indexes it directly.
 */
#include "board/GameBoard.h"

#include "audio/SoundFxManager.h"
#include "board/BoardState.h"
#include "board/GameManager.h"
#include "board/GameTile.h"
#include "board/WordBoard.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Slide.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/EventSystem.h"
#include "screens/UIEvents.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {
constexpr float AXIS_EDGE = 0.5f; // a pad stick or d-pad past this counts as one arrow press
}

void GameBoard::Describe(ClassInfo<GameBoard>& c) {
    WB_FIELD(c, topPercentage);
    WB_FIELD(c, bottomPercentage);
    WB_FIELD(c, paddingPercentage);
    WB_FIELD(c, tileTouchOffset);
    WB_FIELD(c, tileSpacing);
    WB_FIELD(c, wrongWordSound);
    WB_FIELD(c, wordFoundSound);
    WB_FIELD(c, keyboardCursor);
    WB_FIELD(c, readsKeys);
    WB_STATE(c, boardState);
    WB_STATE(c, boardTiles);
    WB_STATE(c, selectedBoardTiles);
    WB_STATE(c, currentWords);
    WB_STATE(c, currentBoardSize);
    WB_STATE(c, state);
    WB_STATE(c, selectedWord);
    WB_STATE(c, colCount);
    WB_STATE(c, rowCount);
    WB_STATE(c, isDragging);
    WB_STATE(c, hasMousedUp);
    WB_STATE(c, uiEvents);
    WB_STATE(c, isPlayingDemo);
    WB_STATE(c, numberOfWordsFound);
    WB_STATE(c, cursorIndex);
    WB_OPERATION(c, Initialize);
    WB_OPERATION(c, Reset);
    WB_OPERATION(c, TrySelectWord);
}

// --- Pointer -----------------------------------------------------------------------------------

// Touches press mouse button 0 and move the pointer, so the mouse's edges and position are the first
// touch's while there is one and the mouse's otherwise.
bool GameBoard::MouseDown() {
    return Input::GetMouseButtonDown(0);
}
bool GameBoard::MouseUp() {
    return Input::GetMouseButtonUp(0);
}
Vec3 GameBoard::MousePosition() {
    return Input::mousePosition();
}

// --- Set-up ------------------------------------------------------------------------------------

void GameBoard::Initialize() {
    // Only forgets the tiles; unlike Reset it neither deactivates them nor clears their marks.
    boardTiles.clear();
    selectedBoardTiles.clear();
    currentWords.clear();
    state = State::Idle;
}

void GameBoard::Start() {
    uiEvents = UIEvents::instance.get();
    if (keyboardCursor)
        keyboardCursor->SetActive(false);
}

// Puts the current tiles away but leaves them in boardTiles. Setup therefore calls this before it
// clears that list; the other way round, the old tiles would stay active on screen.
void GameBoard::Reset() {
    for (const Ref<GameTile>& tile : boardTiles) {
        if (!tile)
            continue;
        Slide::Cancel(tile->gameObject()); // a tile still flying to the grid lands nowhere
        tile->SetSelected(false);
        tile->SetFound(false);
        tile->gameObject()->SetActive(false);
    }
    numberOfWordsFound = 0;
    selectedWord.clear();
    AnnounceSelectedWord();
    selectedBoardTiles.clear();
    currentWords.clear();
}

// Works out the tile side and the centre of the top left tile in world units, from the camera's
// view less the top and bottom shares and the padding. Returns false, with out untouched, when
// there is no main camera or no board size.
bool GameBoard::ComputeGeometry(Geometry& out) {
    Camera* camera = Camera::main();
    if (camera == nullptr || currentBoardSize <= 0)
        return false;
    // orthographicSize is half the height of the view.
    const float h = 2 * camera->orthographicSize;
    const float w = h * camera->aspect();
    const float margin = w * paddingPercentage;
    const float left = -w / 2 + margin;
    const float areaWidth = std::fabs(w - 2 * margin);
    const float top = h / 2 - h * topPercentage - margin;
    const float bottom = -h / 2 + h * bottomPercentage + margin;
    const float areaHeight = std::fabs(top - bottom);
    const auto size = static_cast<float>(currentBoardSize);
    const auto cols = static_cast<float>(colCount);
    const auto rows = static_cast<float>(rowCount);

    // The side comes from the full board size, not from the used columns and rows, so it leaves
    // room for size tiles and size - 1 gaps along the shorter direction. A 5.4 by 6.4 area, size 4
    // and spacing 0.2 give (5.4 - 0.6) / 4 = 1.2.
    out.side = (std::min(areaWidth, areaHeight) - tileSpacing * (size - 1)) / size;
    // Centres the used columns and rows in the area; the extra side, halved, moves from a tile's
    // edge to its centre. With side 1.2, spacing 0.2, left -2.7 and 4 columns filling 5.4, x0 is
    // -2.7 + 1.2 / 2 = -2.1. With top 3.7 and 3 rows taking 4.0 of 6.4, y0 is 3.7 - 3.6 / 2 = 1.9.
    out.x0 = left + (out.side + areaWidth - (out.side * cols + tileSpacing * (cols - 1))) / 2;
    out.y0 = top - (out.side + areaHeight - (tileSpacing * (rows - 1) + out.side * rows)) / 2;
    // Noted only on success, so after a failed attempt LateUpdate still sees a difference and
    // tries again on the next frame.
    lastScreenWidth_ = static_cast<float>(Screen::width());
    lastScreenHeight_ = static_cast<float>(Screen::height());
    return true;
}

void GameBoard::PlaceTile(GameTile& tile, const Geometry& g, int row, int col) {
    Transform& t = tile.transform();
    // Back to scale 1 before Size() is read, so a scale left from an earlier layout cannot enter
    // the ratio. A side of 1.2 and a size of 2 then give the scale 0.6; a size of 0 keeps scale 1
    // and avoids the division.
    t.SetLocalScale(Vec3(1, 1, 1));
    const float size = tile.Size();
    if (size > 0)
        t.SetLocalScale(Vec3(g.side / size, g.side / size, 1));
    const Vec3 board = transform().position();
    t.SetPosition(Vec3(g.x0 + (g.side + tileSpacing) * static_cast<float>(col) + board.x,
                       g.y0 - (g.side + tileSpacing) * static_cast<float>(row), board.z));
}

// Replaces the board in play: puts the old tiles away, clears the selection and cursor, then takes
// a tile from the manager for each cell still to be found. A null state, or one whose cell count
// does not fit its size, leaves the board without tiles.
void GameBoard::Setup(std::shared_ptr<BoardState> newBoardState) {
    Reset();
    boardState = std::move(newBoardState);
    boardTiles.clear();
    selectedBoardTiles.clear();
    state = State::Idle;
    isDragging = false;
    hasMousedUp = false;
    cursorIndex = -1;
    if (keyboardCursor)
        keyboardCursor->SetActive(false);
    if (!boardState)
        return;
    const int size = boardState->wordBoardSize;
    currentBoardSize = size;
    // The loops below index tileStates with r * size + c, which stays in range only if there are
    // exactly size * size cells.
    if (static_cast<int>(boardState->tileStates.size()) != size * size) {
        Debug::LogError("GameBoard::Setup: board ", boardState->wordBoardId, " has ",
                        boardState->tileStates.size(), " cells for size ", size);
        return;
    }

    // colCount becomes the rightmost used column plus one, while rowCount counts the rows that
    // hold a used cell. A size 3 board using only the top left 2 by 2 cells gets 2 and 2.
    colCount = 0;
    rowCount = 0;
    for (int r = 0; r < size; ++r) {
        bool rowUsed = false;
        for (int c = 0; c < size; ++c) {
            if (boardState->tileStates[static_cast<size_t>(r * size + c)] != TileState::NotUsed) {
                colCount = std::max(colCount, c + 1);
                rowUsed = true;
            }
        }
        rowCount += rowUsed ? 1 : 0;
    }

    Geometry g;
    const bool placed = ComputeGeometry(g);
    if (!placed)
        Debug::LogError("GameBoard::Setup: no main camera to lay the board out for");
    GameManager* manager = GameManager::Instance.get().get();
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            const int i = r * size + c;
            GameTile* tile = nullptr;
            // Cells without a letter and cells already found get no tile, so a board shared with
            // progress in it comes back with only its open letters.
            if (boardState->tileStates[static_cast<size_t>(i)] == TileState::UsedButNotFound &&
                manager != nullptr)
                tile = manager->GetGameTileInstance();
            if (tile != nullptr) {
                tile->SetTileIndex(i);
                tile->SetLetter(boardState->tileLetters[static_cast<size_t>(i)]);
                tile->transform().SetParent(&transform(), false);
                tile->rowIndex = r;
                tile->colIndex = c;
                tile->gameObject()->SetActive(true);
                if (placed)
                    PlaceTile(*tile, g, r, c);
            }
            // Added even when null: the position in boardTiles must equal the cell number, which
            // the cursor and the dead end search rely on.
            boardTiles.emplace_back(tile);
        }
    }
    currentWords = boardState->words;
}

void GameBoard::LateUpdate() {
    // A resized window lays the letters still on the board out again; found ones sit in the grid.
    if (boardTiles.empty() || (lastScreenWidth_ == static_cast<float>(Screen::width()) &&
                               lastScreenHeight_ == static_cast<float>(Screen::height())))
        return;
    Geometry g;
    if (!ComputeGeometry(g))
        return;
    for (const Ref<GameTile>& tile : boardTiles) {
        if (tile && !tile->Found())
            PlaceTile(*tile, g, tile->rowIndex, tile->colIndex);
    }
    if (cursorIndex >= 0)
        ShowCursor();
}

// --- Selection ---------------------------------------------------------------------------------

bool GameBoard::CheckCanSelectTile(int tileIndex) const {
    // An empty chain may start anywhere; otherwise the tile must neighbour the chain's last one.
    // Whether the tile is found or already chosen is not looked at here, so callers test that
    // themselves.
    if (selectedBoardTiles.empty())
        return true;
    const GameTile* last = selectedBoardTiles.back().get();
    return last == nullptr || WordBoard::AreNeighbours(last->TileIndex(), tileIndex, currentBoardSize);
}

bool GameBoard::IsSelected(const GameTile* tile) const {
    return std::any_of(selectedBoardTiles.begin(), selectedBoardTiles.end(),
                       [tile](const Ref<GameTile>& t) { return t.get() == tile; });
}

void GameBoard::AnnounceSelectedWord() {
    for (const auto& handler : OnSelectedWordChanged)
        handler(selectedWord);
}

void GameBoard::PlaySound(const std::shared_ptr<AudioClip>& clip) const {
    if (SoundFxManager* sounds = SoundFxManager::GetInstance())
        sounds->Play(clip);
}

// Extends the tile chain and its text together, one character per tile. Adjacency is not checked
// here; callers ask CheckCanSelectTile first or start from an empty chain.
void GameBoard::AddSelectedLetter(GameTile* tile) {
    if (tile == nullptr)
        return;
    tile->SetSelected(true);
    selectedBoardTiles.emplace_back(tile);
    selectedWord += static_cast<char>(tile->Letter());
    AnnounceSelectedWord();
}

// The tile passed must be the chain's last: the chain drops this very tile, but the text loses its
// final character, and the two would no longer match for a tile further back.
void GameBoard::RemoveLastSelectedLetter(GameTile* tile) {
    if (tile == nullptr || selectedBoardTiles.empty())
        return;
    tile->SetSelected(false);
    const auto it = std::find_if(selectedBoardTiles.begin(), selectedBoardTiles.end(),
                                 [tile](const Ref<GameTile>& t) { return t.get() == tile; });
    if (it != selectedBoardTiles.end())
        selectedBoardTiles.erase(it);
    if (!selectedWord.empty())
        selectedWord.pop_back();
    AnnounceSelectedWord();
}

// Empties the chain with a sound: the found sound after a match, the wrong word sound in the other
// cases, including a chain the player simply drops.
void GameBoard::UnselectAllTiles(bool isWordFound) {
    for (const Ref<GameTile>& tile : selectedBoardTiles) {
        if (tile)
            tile->SetSelected(false);
    }
    PlaySound(isWordFound ? wordFoundSound : wrongWordSound);
    selectedBoardTiles.clear();
    selectedWord.clear();
    AnnounceSelectedWord();
}

// Compares the chain's text with the board's words. Without a match, a chain of two or more
// letters is cleared only when dragging is true; after a tap it stays, so the next tap can add to
// it. With the word "cat", a drag let go at "ca" is cleared, while tapping c and then a keeps "ca"
// waiting for t.
void GameBoard::TrySelectWord(bool dragging) {
    Debug::Log("TrySelectWord ", selectedWord);
    bool found = false;
    for (const std::string& word : currentWords) {
        if (word == selectedWord) {
            std::vector<GameTile*> tiles;
            for (const Ref<GameTile>& tile : selectedBoardTiles) {
                if (tile)
                    tiles.push_back(tile.get());
            }
            FoundWord(word, tiles);
            ++numberOfWordsFound;
            found = true;
            break;
        }
    }
    if (found || (dragging && selectedBoardTiles.size() > 1))
        UnselectAllTiles(found);
}

void GameBoard::FoundWord(const std::string& word, const std::vector<GameTile*>& tiles) {
    // The tiles are marked before FoundAllWords is asked, because it reads those marks; otherwise
    // the last word would never report the board as done.
    for (GameTile* tile : tiles)
        tile->SetFound(true);
    const bool all = FoundAllWords();
    // Handlers may run a whole next board; they get their own copies of what they are told.
    const std::vector<WordFoundHandler> handlers = OnWordFound;
    for (const auto& handler : handlers)
        handler(word, tiles, all);
}

// Judges by tiles, not by words: the board is done when no open tile is left. Null entries count
// as done, so a board without tiles gives true.
bool GameBoard::FoundAllWords() const {
    return std::all_of(boardTiles.begin(), boardTiles.end(),
                       [](const Ref<GameTile>& t) { return !t || t->Found(); });
}

// Returns the first open, unchosen tile in row-major order that shows the letter and may follow
// the current chain, or null. Capital A to Z are lowered first, so 'C' looks for 'c'.
GameTile* GameBoard::FindTileContainingLetter(char16_t letter) const {
    const char16_t wanted =
        (letter >= u'A' && letter <= u'Z') ? static_cast<char16_t>(letter - u'A' + u'a') : letter;
    for (const Ref<GameTile>& tile : boardTiles) {
        if (tile && !tile->Found() && tile->Letter() == wanted && !tile->Selected() &&
            CheckCanSelectTile(tile->TileIndex()))
            return tile.get();
    }
    return nullptr;
}

// Tells whether the last word can no longer be traced because its letters lie in separate groups.
// It looks only when one word is left, as with 5 words and 4 found.
bool GameBoard::HasReachedDeadEnd() {
    // With two or more words left the remaining letters may still split between them.
    if (static_cast<int>(currentWords.size()) != numberOfWordsFound + 1 || currentBoardSize <= 0)
        return false;
    const int size = currentBoardSize;
    // Marks per cell: 0 for nothing open, 1 for an open letter not reached yet, 2 for one reached
    // by the fill.
    floodFillTempBoard.assign(static_cast<size_t>(size * size), 0);
    int start = -1;
    for (size_t i = 0; i < boardTiles.size() && i < floodFillTempBoard.size(); ++i) {
        if (boardTiles[i] && !boardTiles[i]->Found()) {
            floodFillTempBoard[i] = 1;
            if (start < 0)
                start = static_cast<int>(i);
        }
    }
    if (start < 0)
        return false;
    // Filling from one open letter reaches every other exactly when they form one group, so one fill
    // answers for every starting letter. The stack holds each cell at most once (it is marked when
    // pushed), so it never outgrows the board.
    std::vector<int> stack{start};
    floodFillTempBoard[static_cast<size_t>(start)] = 2;
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        const int x = cell % size, y = cell / size;
        // Diagonal cells count as touching. The cell itself is visited too, but it already carries
        // a 2 and is passed over.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= size || ny >= size)
                    continue;
                int& mark = floodFillTempBoard[static_cast<size_t>(ny * size + nx)];
                if (mark == 1) {
                    mark = 2;
                    stack.push_back(ny * size + nx);
                }
            }
        }
    }
    // A 1 still standing is an open letter the fill could not reach.
    return std::find(floodFillTempBoard.begin(), floodFillTempBoard.end(), 1) != floodFillTempBoard.end();
}

// Finds the active tile whose touch square holds the point, or null. tileTouchOffset scales that
// square: a size of 2 and an offset of 0.8 give a half width of 0.8. The bounds are strict, so a
// point exactly on the edge misses.
GameTile* GameBoard::TileAt(Vec3 worldPoint) const {
    for (const Ref<GameTile>& tile : boardTiles) {
        if (!tile || !tile->gameObject()->activeInHierarchy())
            continue;
        const float half = tile->Size() * tileTouchOffset * 0.5f;
        const Vec3 centre = tile->transform().position();
        if (std::fabs(worldPoint.x - centre.x) < half && std::fabs(worldPoint.y - centre.y) < half)
            return tile.get();
    }
    return nullptr;
}

// Runs the pointer's part of the selection, for drags and for single taps. hasMousedUp remembers a
// release since the chain began; isDragging means the chain reached two letters without one. Press
// c and slide to a: isDragging turns true, and the release calls TrySelectWord(true). Tap c, then
// tap a: the first release sets hasMousedUp, so isDragging stays false and "ca" is tried but kept.
void GameBoard::Select(bool pressed, bool released, GameTile* hit) {
    const bool startPress = state == State::Idle && pressed;
    if (!hasMousedUp)
        hasMousedUp = released;
    // A release ends the gesture before hit is looked at, so a tile first reached in that very
    // frame is not added.
    if (state == State::Selecting && released) {
        state = State::Idle;
        TrySelectWord(isDragging);
        isDragging = false;
        return;
    }
    if (state != State::Selecting && !pressed)
        return;
    // A new chain forgets earlier releases; a flag left from the last word would make its drag
    // count as taps.
    if (selectedBoardTiles.empty()) {
        isDragging = false;
        hasMousedUp = false;
    }
    if (hit != nullptr) {
        const int i = hit->TileIndex();
        const bool selected = IsSelected(hit);
        const GameTile* first = selectedBoardTiles.empty() ? nullptr : selectedBoardTiles.front().get();
        const GameTile* last = selectedBoardTiles.empty() ? nullptr : selectedBoardTiles.back().get();
        // During a demo a press on a tile only stops the demo; it does not choose the letter as
        // well.
        if (InterruptDemo())
            return;
        if (!selected && !hit->Found() && CheckCanSelectTile(i)) {
            AddSelectedLetter(hit);
            if (startPress)
                state = State::Selecting;
        } else if (isDragging || selectedBoardTiles.empty()) {
            // sliding back over the chain, or onto a letter that cannot follow it, changes nothing
        } else if (hasMousedUp && selected && hit != last) {
            // A tap on an earlier letter of the chain drops the whole chain.
            hasMousedUp = false;
            UnselectAllTiles(false);
        } else if (hasMousedUp && hit == first && selectedBoardTiles.size() == 1) {
            UnselectAllTiles(false);
        } else if (hasMousedUp && pressed && hit == last) {
            // A new press is required here: while the button is still held after a tap added this
            // letter, the later frames also hit the last tile and would take it straight off
            // again.
            RemoveLastSelectedLetter(hit);
        } else if (selected && !hit->Found() && !CheckCanSelectTile(i)) {
            UnselectAllTiles(false);
        } else if (CheckCanSelectTile(i) || hit->Found()) {
            // the last letter held, or a found one
        } else {
            // A free letter away from the chain starts a new one. A press there begins it as any first
            // letter does, so the player can go on to drag it.
            UnselectAllTiles(false);
            AddSelectedLetter(hit);
            if (startPress) {
                state = State::Selecting;
                hasMousedUp = false;
            }
        }
    }
    // hasMousedUp is false only while the press that began the chain is still held, so two letters
    // by now mean a slide.
    if (!hasMousedUp && selectedBoardTiles.size() >= 2)
        isDragging = true;
}

// --- Keyboard ----------------------------------------------------------------------------------

bool GameBoard::InterruptDemo() {
    if (!isPlayingDemo)
        return false;
    // Lowered before the handlers run, so a call back into this method returns false. The handlers
    // are copied because one of them may change the list. The demo's letters are cleared last.
    isPlayingDemo = false;
    const std::vector<std::function<void()>> handlers = OnDemoInterrupted;
    for (const auto& handler : handlers)
        handler();
    UnselectAllTiles(false);
    return true;
}

// Puts the cursor on its tile at the tile's own scale. Does nothing when the index is out of range
// or its cell has no tile.
void GameBoard::ShowCursor() {
    if (!keyboardCursor || cursorIndex < 0 || cursorIndex >= static_cast<int>(boardTiles.size()))
        return;
    GameTile* tile = boardTiles[static_cast<size_t>(cursorIndex)].get();
    if (tile == nullptr)
        return;
    keyboardCursor->SetActive(true);
    Transform& t = keyboardCursor->transform();
    t.SetPosition(tile->transform().position());
    t.SetLocalScale(tile->transform().localScale());
}

void GameBoard::HideCursor() {
    // cursorIndex is kept, which lets MoveCursor bring the cursor back to the same letter.
    if (keyboardCursor)
        keyboardCursor->SetActive(false);
}

// Moves the cursor to an open letter, or shows it again if it was hidden. Returns false if it had
// nowhere to go. A step of (0, 0) serves to find a starting place.
bool GameBoard::MoveCursor(int dRow, int dCol) {
    const int size = currentBoardSize;
    if (size <= 0 || boardTiles.empty())
        return false;
    auto open = [this](int cell) {
        const GameTile* t = boardTiles[static_cast<size_t>(cell)].get();
        return t != nullptr && !t->Found();
    };
    const bool shown = keyboardCursor && keyboardCursor->activeSelf();
    if (cursorIndex >= 0 && cursorIndex < static_cast<int>(boardTiles.size()) && open(cursorIndex) &&
        !shown && keyboardCursor) {
        // A cursor put away (a touch, the focus elsewhere) comes back where it was before it moves.
        ShowCursor();
        return true;
    }
    if (cursorIndex >= 0 && cursorIndex < static_cast<int>(boardTiles.size())) {
        // The nearest open letter that way, past holes and found letters.
        int r = cursorIndex / size, c = cursorIndex % size;
        // Row and column are checked separately, so a move cannot wrap into the next row. On size
        // 4 from cell 5, a step right tries 6 and then 7; if 6 is found already, it lands on 7.
        for (int step = 0; step < size; ++step) {
            r += dRow;
            c += dCol;
            if (r < 0 || c < 0 || r >= size || c >= size)
                break;
            if (open(r * size + c)) {
                cursorIndex = r * size + c;
                ShowCursor();
                return true;
            }
        }
        // Nothing open that way: a cursor on an open letter stays put, and only one on a closed
        // cell goes on to the search below.
        if (open(cursorIndex))
            return false;
    }
    // The first key, or a cursor left on a found letter: the last chosen letter, else the first one
    // left on the board.
    cursorIndex = -1;
    if (!selectedBoardTiles.empty() && selectedBoardTiles.back())
        cursorIndex = selectedBoardTiles.back()->TileIndex();
    for (int cell = 0; cursorIndex < 0 && cell < static_cast<int>(boardTiles.size()); ++cell) {
        if (open(cell))
            cursorIndex = cell;
    }
    ShowCursor();
    return cursorIndex >= 0;
}

// Return or the pad button on the cursor's letter. A letter that may follow is added; the last
// letter again ends the word, so c, a, t and t once more submits "cat". It keeps out while a
// dialog is up or the pointer is selecting.
void GameBoard::SubmitCursorLetter() {
    if (UIEvents::VisibleDialogCount() > 0 || state == State::Selecting)
        return;
    GameTile* tile = cursorIndex >= 0 && cursorIndex < static_cast<int>(boardTiles.size())
                         ? boardTiles[static_cast<size_t>(cursorIndex)].get()
                         : nullptr;
    if (tile == nullptr || tile->Found() || !tile->gameObject()->activeInHierarchy()) {
        MoveCursor(0, 0);
        return;
    }
    if (keyboardCursor && !keyboardCursor->activeSelf()) {
        ShowCursor(); // the first Return shows where the cursor is
        return;
    }
    if (InterruptDemo())
        return;
    const GameTile* last = selectedBoardTiles.empty() ? nullptr : selectedBoardTiles.back().get();
    if (tile == last) {
        // A lone letter is simply dropped. For longer chains true is passed, so a wrong word is
        // cleared as after a drag.
        if (selectedBoardTiles.size() == 1)
            UnselectAllTiles(false);
        else
            TrySelectWord(true);
    } else if (!IsSelected(tile) && CheckCanSelectTile(tile->TileIndex())) {
        AddSelectedLetter(tile);
    } else {
        // Read before the chain is emptied, since IsSelected would be false afterwards. A letter
        // inside the chain only clears it; one away from it starts a new chain.
        const bool inChain = IsSelected(tile);
        UnselectAllTiles(false);
        if (!inChain)
            AddSelectedLetter(tile);
    }
    // The chain is the keyboard's own: a press on the letters later starts afresh.
    isDragging = false;
    // With this set, Select treats the next press on a chain still standing as a tap and does not
    // raise isDragging.
    hasMousedUp = true;
}

void GameBoard::ReadKeys() {
    const float h = Input::GetAxisRaw("Horizontal"), v = Input::GetAxisRaw("Vertical");
    // A held stick moves the cursor once: both axes must have been below the edge at the previous
    // reading. Vertical readings of 0, 0.8, 0.8, 0.1, 0.8 move it at the second and the fifth.
    const bool axisWasIdle = std::fabs(lastAxisH_) < AXIS_EDGE && std::fabs(lastAxisV_) < AXIS_EDGE;
    lastAxisH_ = h;
    lastAxisV_ = v;
    if (Input::GetKeyDown(KeyCode::UpArrow) || (axisWasIdle && v > AXIS_EDGE)) {
        MoveCursor(-1, 0);
    } else if (Input::GetKeyDown(KeyCode::DownArrow) || (axisWasIdle && v < -AXIS_EDGE)) {
        MoveCursor(1, 0);
    } else if (Input::GetKeyDown(KeyCode::LeftArrow) || (axisWasIdle && h < -AXIS_EDGE)) {
        MoveCursor(0, -1);
    } else if (Input::GetKeyDown(KeyCode::RightArrow) || (axisWasIdle && h > AXIS_EDGE)) {
        MoveCursor(0, 1);
    } else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
               Input::GetPadButtonDown(0)) {
        SubmitCursorLetter();
    }
}

// --- Every frame -------------------------------------------------------------------------------

void GameBoard::Update() {
    // Read before the pause test below; after it, F2 could not start time again once F1 had
    // stopped it.
    if (Input::GetKeyDown(KeyCode::F1)) {
        Time::SetTimeScale(0);
    } else if (Input::GetKeyDown(KeyCode::F2)) {
        Time::SetTimeScale(1);
    }
    if (Time::timeScale() == 0 || UIEvents::VisibleDialogCount() > 0)
        return;

    // A press on a panel or button over the board belongs to it, not to the letters below.
    const EventSystem* ui = EventSystem::current();
    // Only the press is held back by the interface. A release counts anywhere, so a drag that ends
    // over a panel still finishes its word.
    const bool pressed = MouseDown() && (ui == nullptr || !ui->IsPointerOverGameObject());
    const bool released = MouseUp();
    GameTile* hit = nullptr;
    if (pressed || released || state == State::Selecting) {
        if (Camera* camera = Camera::main())
            hit = TileAt(camera->ScreenToWorldPoint(MousePosition()));
    }
    if (pressed)
        HideCursor();
    // Keys wait until the pointer is idle, so both cannot change the chain in the same frame.
    if (readsKeys && !pressed && !released && !Input::GetMouseButton(0))
        ReadKeys();
    // Called without a press too, because a drag picks up letters in the frames between press and
    // release.
    Select(pressed, released, hit);
}

} // namespace wb
