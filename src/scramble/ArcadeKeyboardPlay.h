#pragma once

#include "engine/ui/Selectable.h"

#include <vector>

namespace wb::Tarvolin {

class TRVGameBoard;
class TRVTile;

// The arcade round without a pointer. The tile row is a stop of the keyboard, pad and remote focus:
// this control lies over the highlighted tile on the board's panel, drawing nothing but its selection
// mark and taking no taps.
// - Left and Right move the highlight; Up and Down leave the row for the board's buttons.
// - Enter, Space or the pad's confirm button pick the highlighted tile, as a tap on it would: a first
//   pick lifts it, a pick on another tile swaps the two.
// - A typed letter takes the leftmost tile with that letter not yet placed and swaps it into the next
//   slot, so typing a word spells it from the left; a letter the unplaced tiles lack does nothing.
//   Backspace takes the last placed slot back. Once every slot is placed, typing starts again from
//   the left; a move made by the pointer starts it again too.
// Every move goes through the board's taps, so the pointer's rules (and the pointer) are unchanged.
class ArcadeKeyboardPlay : public Selectable {
    WB_COMPONENT(ArcadeKeyboardPlay, Selectable)
public:
    static void Describe(ClassInfo<ArcadeKeyboardPlay>& c);

    Ref<TRVGameBoard> board;
    int highlightIndex = 0; // the highlighted tile, left to right
    int placedCount = 0;    // slots from the left that typing has filled

    // --- The keys --------------------------------------------------------------------------------
    void MoveHighlight(int step);
    void PickHighlighted();
    // True when the letter was on an unplaced tile.
    bool TypeLetter(char letter);
    void TakeBackLetter();

    // --- The UI system ----------------------------------------------------------------------------
    bool OnMove(MoveDirection direction) override;
    void OnSubmit() override;

    // --- Engine ----------------------------------------------------------------------------------
    void Update() override;
    void LateUpdate() override;

private:
    // A round in play that takes moves now (not before its start, paused or over).
    bool InPlay() const;
    std::vector<TRVTile*> Row() const;
    bool RowChangedElsewhere() const;
    void RememberRow();
    // Takes the focus, showing where it is, for a key that plays the row.
    void TakeFocus();
    void FollowRow();

    std::vector<Ref<TRVTile>> lastRow_; // the row as typing left it
};

} // namespace wb::Tarvolin
