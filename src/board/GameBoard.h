#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wb {

class AudioClip;
class GameTile;
class UIEvents;
struct BoardState;

// The letter board: the active board's letters as a square grid of tiles, and the chain of
// neighbouring letters the player picks on it by dragging across them or by tapping them one by one.
// A chain that spells one of the board's words is reported to the subscribers of OnWordFound (the
// manager), which sends its tiles on to the answer grid.
//
// Dragging: press on a letter, slide over neighbours, release; a wrong chain of two or more letters
// is cleared with the wrong-word sound. Tapping: each tap on a neighbour adds it and each release
// checks the chain, a wrong chain stays; tapping the last letter again takes it back, tapping an
// earlier one clears the chain, and tapping a letter that is not a neighbour starts a new chain
// there. The arrow keys (a pad, a remote) move a cursor over the letters; Return (or the pad's
// confirm button) adds the letter under it to the chain, and Return on the chain's last letter checks
// the chain, as letting go of a drag does.
class GameBoard : public Component {
    WB_COMPONENT(GameBoard, Component)
public:
    static void Describe(ClassInfo<GameBoard>& c);

    enum class State { Idle = 0, Selecting = 1 };

    using WordFoundHandler =
        std::function<void(const std::string& word, const std::vector<GameTile*>& tiles, bool foundAllWords)>;
    using SelectedWordChangedHandler = std::function<void(const std::string& text)>;

    // --- Layout: shares of the visible world height kept above and below the board, and of its
    // width at each side (the vertical margins take the side share of the width too) --------------
    float topPercentage = 0.3f;
    float bottomPercentage = 0.05f;
    float paddingPercentage = 0.05f;
    float tileTouchOffset = 0.8f; // a tile's touch square, as a share of its width
    float tileSpacing = 0.1f;     // world units between neighbouring tiles
    std::shared_ptr<AudioClip> wrongWordSound, wordFoundSound;
    Ref<GameObject> keyboardCursor; // the frame shown on the letter the arrow keys are on
    // The board reads the arrows and Return itself. A screen whose keyboard focus moves between its
    // buttons and the board turns this off and hands the keys over through a BoardFocus.
    bool readsKeys = true;

    // --- Run-time --------------------------------------------------------------------------------
    std::shared_ptr<BoardState> boardState;
    std::vector<WordFoundHandler> OnWordFound;
    std::vector<SelectedWordChangedHandler> OnSelectedWordChanged;
    // Told when a touch on a letter ends the swipe demonstration, so the demonstration can hide itself.
    std::vector<std::function<void()>> OnDemoInterrupted;
    std::vector<Ref<GameTile>> boardTiles; // one per cell, row-major; empty for a cell without a letter
    std::vector<Ref<GameTile>> selectedBoardTiles; // the chain, in order
    std::vector<std::string> currentWords;
    int currentBoardSize = 0;
    State state = State::Idle;
    std::string selectedWord; // the chain's letters, lower case
    int colCount = 0, rowCount = 0;
    bool isDragging = false;  // the pointer has been held across at least two tiles of this chain
    bool hasMousedUp = false; // the pointer was lifted since the chain began (tapping)
    Ref<UIEvents> uiEvents;   // the scene's dialog hub, looked up at start
    bool isPlayingDemo = false;
    std::vector<int> floodFillTempBoard;
    int numberOfWordsFound = 0;
    int cursorIndex = -1; // the cell under the keyboard cursor; -1 until a key moves it

    // --- Called by the manager -------------------------------------------------------------------
    void Initialize();
    void Setup(std::shared_ptr<BoardState> newBoardState);
    void Reset();
    // True when exactly one word is left and the letters still on the board fall into two or more
    // groups that touch nowhere, not even diagonally, so the last word can no longer be swiped.
    bool HasReachedDeadEnd();

    // --- The selection, also driven by the swipe demonstration -----------------------------------
    void TrySelectWord(bool dragging);
    void AddSelectedLetter(GameTile* tile);
    void RemoveLastSelectedLetter(GameTile* tile);
    void UnselectAllTiles(bool isWordFound);
    // The eight cells around the last selected one, and that cell itself; any cell when nothing is
    // selected.
    bool CheckCanSelectTile(int tileIndex) const;
    // Every tile of the board is found, so every letter was used.
    bool FoundAllWords() const;
    // The first free letter in board order that may follow the chain; null when there is none.
    GameTile* FindTileContainingLetter(char16_t letter) const;

    // --- Keyboard, pad and remote ----------------------------------------------------------------
    // Moves the cursor to the nearest letter left on the board that way, past holes and found ones
    // (the first move shows it); false when there is none that way.
    bool MoveCursor(int dRow, int dCol);
    // Return on the letter under the cursor: one that may follow the chain joins it, the chain's last
    // letter checks the chain (a wrong chain is cleared), an earlier one clears it, and any other
    // starts a new chain. Ends the swipe demonstration as a touch does.
    void SubmitCursorLetter();
    void ShowCursor();
    void HideCursor();

    // --- Pointer: the first touch, else the mouse ------------------------------------------------
    static bool MouseDown();
    static bool MouseUp();
    static Vec3 MousePosition();

    // --- Engine ----------------------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    // The board's geometry for the current view: tile side and the first tile's centre.
    struct Geometry {
        float side = 0;
        float x0 = 0, y0 = 0;
    };
    bool ComputeGeometry(Geometry& out);
    void PlaceTile(GameTile& tile, const Geometry& g, int row, int col);
    // One frame of the selection rules, with the pointer's edges and the tile under it.
    void Select(bool pressed, bool released, GameTile* hit);
    GameTile* TileAt(Vec3 worldPoint) const;
    bool IsSelected(const GameTile* tile) const;
    void FoundWord(const std::string& word, const std::vector<GameTile*>& tiles);
    void AnnounceSelectedWord();
    void PlaySound(const std::shared_ptr<AudioClip>& clip) const;
    // Ends the swipe demonstration for a touch or a key on the board; false when none was playing.
    bool InterruptDemo();
    void ReadKeys();

    float lastScreenWidth_ = 0, lastScreenHeight_ = 0;
    float lastAxisH_ = 0, lastAxisV_ = 0;
};

} // namespace wb

WB_ENUM_NAMES(wb::GameBoard::State, {wb::GameBoard::State::Idle, "Idle"},
              {wb::GameBoard::State::Selecting, "Selecting"})
