/*
 * Moves the board to x 0, y 0 on Show and switches it off on Hide, without a closing move.
 */
#include "progression/LoadingBoardController.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace wb {

void LoadingBoardController::Start() {
    Hide();
}

void LoadingBoardController::Show() {
    gameObject()->SetActive(true);
    // The board must be active first; its own z is kept so its depth does not change.
    Tween::MoveTo(gameObject(), {.position = Vec3(0, 0, transform().position().z),
                                 .time = SHOW_SECONDS,
                                 .delay = 0,
                                 .ease = Ease::InOutBack,
                                 .ignoreTimeScale = true});
}

void LoadingBoardController::Hide() {
    gameObject()->SetActive(false);
}

} // namespace wb
