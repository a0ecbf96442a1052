/*
 * Passes the arrow keys back and forth between the letter board and the bar's button controller.
 * LateUpdate makes the decision each frame: while the bar has the keys it watches for the stop
 * button that stands for the board, and otherwise it watches for an Up press that left the board's
 * cursor in place. The two Give methods carry out the change by flipping the readers' flags and
 * barHasKeys together, and they can also be called as operations.
 */
#include "board/BoardBarKeys.h"

#include "board/GameBoard.h"
#include "board/GameTile.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"
#include "screens/GenericDialogController.h"
#include "screens/UIEvents.h"

namespace wb {

void BoardBarKeys::Describe(ClassInfo<BoardBarKeys>& c) {
    WB_FIELD(c, gameBoard);
    WB_FIELD(c, bar);
    WB_FIELD(c, boardStop);
    WB_FIELD(c, firstButton);
    WB_STATE(c, barHasKeys);
    WB_OPERATION(c, GiveKeysToBar);
    WB_OPERATION(c, GiveKeysToBoard);
}

void BoardBarKeys::Start() {
    if (ButtonController* keys = bar.get())
        keys->isControllerAvailable = barHasKeys;
}

bool BoardBarKeys::UpPressed() {
    const float v = Input::GetAxisRaw("Vertical");
    // A held stick counts once: the axis must have been at or below the threshold at the last call
    // and be above it now. A second call in the same frame would miss the edge, because the first
    // has already stored the new value.
    const bool edge =
        lastVertical_ <= ButtonController::AXIS_THRESHOLD && v > ButtonController::AXIS_THRESHOLD;
    lastVertical_ = v;
    return Input::GetKeyDown(KeyCode::UpArrow) || edge;
}

void BoardBarKeys::GiveKeysToBar() {
    GameBoard* board = gameBoard.get();
    ButtonController* keys = bar.get();
    // Both sides must exist before anything changes, otherwise the board would stop reading keys
    // with no bar to take them.
    if (board == nullptr || keys == nullptr)
        return;
    board->readsKeys = false;
    board->HideCursor();
    // Back to the button last used, else the bar's first choice, else any it has.
    auto usable = [this](GenericButton* b) {
        return b != nullptr && b != boardStop.get() && b->gameObject()->activeInHierarchy() && b->isEnabled;
    };
    GenericButton* target = usable(lastBarButton_.get()) ? lastBarButton_.get() : firstButton.get();
    for (size_t i = 0; !usable(target) && i < keys->listOfButtons.size(); ++i)
        target = keys->listOfButtons[i].get();
    keys->isControllerAvailable = true;
    // The press that brought the keys here is not a move of the bar's own as well.
    keys->lastJoystickMoveTime = Time::unscaledTime();
    keys->previousYAxisValue = 1;
    // The search can end on an unusable last button or on null, so the target is tested once more;
    // with nothing usable the bar gets the keys with no active button.
    keys->SetActiveButton(usable(target) ? target : nullptr);
    barHasKeys = true;
    Debug::Log("BoardBarKeys: the bar has the keys");
}

void BoardBarKeys::GiveKeysToBoard() {
    GameBoard* board = gameBoard.get();
    ButtonController* keys = bar.get();
    if (keys != nullptr) {
        keys->UnhighlightAll();
        keys->isControllerAvailable = false;
    }
    barHasKeys = false;
    // Without a board the bar still gives up the keys.
    if (board == nullptr)
        return;
    board->readsKeys = true;
    board->ShowCursor();
    // A fresh baseline for LateUpdate, which does not record the cursor while the bar has the
    // keys.
    lastCursor_ = board->cursorIndex;
    cursorWasShown_ = board->keyboardCursor && board->keyboardCursor->activeSelf();
    Debug::Log("BoardBarKeys: the board has the keys");
}

void BoardBarKeys::LateUpdate() {
    GameBoard* board = gameBoard.get();
    ButtonController* keys = bar.get();
    if (board == nullptr || keys == nullptr)
        return;
    if (!settled_) {
        // Its own start highlights its first button; the board has the keys until an arrow says not.
        settled_ = true;
        if (!barHasKeys) {
            keys->UnhighlightAll();
            keys->isControllerAvailable = false;
        }
    }
    // Read before the branches so that the stored axis value stays current while the bar has the
    // keys; a stick still held up on the return to the board is then not a new press.
    const bool up = UpPressed();
    if (barHasKeys) {
        GenericButton* active = keys->activeButton.get();
        if (boardStop && active == boardStop.get()) {
            GiveKeysToBoard();
        } else if (active != nullptr) {
            // The board's stop never gets here, so the remembered button is one to come back to.
            lastBarButton_ = active;
        }
        return;
    }
    const bool shown = board->keyboardCursor && board->keyboardCursor->activeSelf();
    const bool blocked = UIEvents::VisibleDialogCount() > 0 ||
                         GenericDialogController::isDialogVisible.get() || Time::timeScale() == 0 ||
                         !board->isActiveAndEnabled();
    // Up left the cursor on the letter it was on: there is none above it.
    if (up && !blocked && board->readsKeys && cursorWasShown_ && shown && board->cursorIndex == lastCursor_)
        GiveKeysToBar();
    // The next frame compares against this cell. If Up moves the cursor from cell 7 to cell 2, the
    // indices differ and the board keeps the keys; another Up that leaves it on 2 hands them to
    // the bar. A cursor that was hidden last frame does not count as having stayed.
    lastCursor_ = board->cursorIndex;
    cursorWasShown_ = shown;
}

} // namespace wb
