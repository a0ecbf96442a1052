#pragma once

#include "engine/ui/Selectable.h"

namespace wb {

class GameBoard;

// The letter board as a stop of the screen's keyboard, pad and remote navigation. While it is the
// event system's selection the arrows move the board's cursor over the letters and Return adds the
// letter under it; an arrow with no letter left that way moves the selection on to the screen's
// buttons in that direction, and an arrow from those buttons towards the board comes back to it.
//
// It keeps its rectangle over the board's letters (wherever the layout puts them), so the buttons
// around the board find it in the right direction. It draws nothing and takes no presses: the board's
// cursor shows where the keys are.
class BoardFocus : public Selectable {
    WB_COMPONENT(BoardFocus, Selectable)
public:
    static void Describe(ClassInfo<BoardFocus>& c);

    Ref<GameBoard> gameBoard;

    bool OnMove(MoveDirection direction) override;
    void OnSubmit() override;

    void Start() override;
    void LateUpdate() override;

private:
    void FollowBoard();

    bool wasSelected_ = false;
};

} // namespace wb
