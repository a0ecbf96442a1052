#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wb {

class ButtonController;
class GameBoard;
class GenericButton;

// The keys of a board screen whose bar holds world buttons. The board reads the arrows and Return
// until an arrow leads up past its top row; then the bar's buttons take them, the one last used
// highlighted (at first `firstButton`). A move from the bar down reaches `boardStop`, a button of the bar's
// controller that stands for the board: the board takes the keys back, its cursor where it was.
// A remote can so reach the bar's hint, options and help buttons as well as the letters.
class BoardBarKeys : public Component {
    WB_COMPONENT(BoardBarKeys, Component)
public:
    static void Describe(ClassInfo<BoardBarKeys>& c);

    Ref<GameBoard> gameBoard;
    Ref<ButtonController> bar;
    Ref<GenericButton> boardStop;
    Ref<GenericButton> firstButton;
    bool barHasKeys = false;

    void GiveKeysToBar();
    void GiveKeysToBoard();

    void Start() override;
    void LateUpdate() override;

private:
    bool UpPressed();

    Ref<GenericButton> lastBarButton_;
    bool settled_ = false; // the bar's controller has been put to rest once, after every start
    int lastCursor_ = -1;  // the board's cursor cell at the end of the last frame
    bool cursorWasShown_ = false;
    float lastVertical_ = 0;
};

} // namespace wb
