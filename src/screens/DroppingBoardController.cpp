/*
 * Moves a board between the middle of the screen and a parking place below, with tweens that
 * ignore the time scale. Show and ShowWithoutTween both switch the object on, mark the board
 * visible and activate its button controller; they differ in whether the move takes time. Hide
 * switches the object off before it starts its own move, and isVisible and isFirstAction together
 * decide whether it moves at all.
 */
#include "screens/DroppingBoardController.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "screens/GenericButton.h"
#include "screens/TitleScreenController.h"

namespace wb {

void DroppingBoardController::Describe(ClassInfo<DroppingBoardController>& c) {
    WB_FIELD(c, dropOnHide);
    WB_FIELD(c, screenController);
    WB_OPERATION(c, ShowWithoutTween);
}

void DroppingBoardController::Awake() {
    // Names SectionController instead of the direct base ScreenController, so that class's own
    // step is passed over; Start does the same.
    SectionController::Awake();
    if (!screenController) {
        if (GameObject* o = GameObject::Find("ScreenController"))
            screenController = o->GetComponent<ScreenController>();
    }
}

void DroppingBoardController::GoHome() {
    GenericButton::PlayClickSound();
    if (auto* title = dynamic_cast<TitleScreenController*>(screenController.get()))
        title->GotoMainMenu();
}

void DroppingBoardController::Start() {
    SectionController::Start();
}

void DroppingBoardController::Show() {
    gameObject()->SetActive(true);
    isVisible = true;
    isFirstAction = false;
    startDisplayTime = Time::time();
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        sound->Play(sound->menuSlidingSound);
    // Only z is taken from the current position: the board goes to x 0 and y 0 but keeps its
    // depth.
    const Vec3 at = transform().position();
    Tween::MoveTo(gameObject(), {.position = Vec3(0, 0, at.z),
                                 .time = SHOW_SECONDS,
                                 .ease = Ease::InOutBack,
                                 .ignoreTimeScale = true});
    ActivateButtonController();
}

void DroppingBoardController::Hide() {
    gameObject()->SetActive(false);
    // Hidden already: it stays parked where it is rather than dropping further at every hiding.
    if (!isVisible && !isFirstAction)
        return;
    isVisible = false;
    // While this flag is set, a board that has not been shown yet is parked too. Once it is
    // cleared, a further Hide without a showing in between returns early.
    isFirstAction = false;
    const Vec3 at = transform().position();
    // The target is relative to the current height. With dropOnHide at 220 a board at y 0 goes to
    // -220, while one hidden during its rise at y -100 goes to -320.
    Tween::MoveTo(gameObject(), {.position = Vec3(0, at.y - dropOnHide, at.z),
                                 .time = HIDE_SECONDS,
                                 .ease = Ease::OutElastic,
                                 .ignoreTimeScale = true});
}

void DroppingBoardController::ShowWithoutTween() {
    gameObject()->SetActive(true);
    isVisible = true;
    isFirstAction = false;
    // A move still running from Show or Hide would otherwise carry the board away from the middle
    // again.
    Tween::Stop(gameObject());
    transform().SetPosition(Vec3(0, 0, transform().position().z));
    ActivateButtonController();
}

} // namespace wb
