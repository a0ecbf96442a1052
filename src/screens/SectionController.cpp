/*
 * Slides a board between its created position and the centre, and runs a first operation named in
 * the scene. Awake records the hidden position that Hide later returns to, so it has to run before
 * the object is moved. Show and Hide each start a tween whose end calls onDoneShowing or
 * onDoneHiding; the latter switches the object off. Update watches the screen size and calls
 * AdjustPositions on a change.
 */
#include "screens/SectionController.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"

namespace wb {

void SectionController::Describe(ClassInfo<SectionController>& c) {
    WB_FIELD(c, initialAction);
    WB_FIELD(c, activeButton);
    WB_STATE(c, lastScreenWidth);
    WB_STATE(c, lastScreenHeight);
    WB_STATE(c, initialPosition);
    WB_STATE(c, startDisplayTime);
    WB_STATE(c, isVisible);
    WB_STATE(c, isFirstAction);
    WB_STATE(c, buttonController);
    WB_OPERATION(c, Hide);
    WB_OPERATION(c, Deactivate);
    WB_OPERATION(c, Show);
    WB_OPERATION(c, ActivateButtonController);
    WB_OPERATION(c, AdjustPositions);
    WB_OPERATION(c, onDoneHiding);
    WB_OPERATION(c, onDoneShowing);
    WB_OPERATION(c, ShowTitleBoard);
}

void SectionController::HandleButtonPreClick(GenericButton* button) {
    Debug::Log("SectionController::HandleButtonPreClick ", button != nullptr ? button->name() : "(none)");
}

void SectionController::HandleButtonClick(GenericButton* button) {
    Debug::Log("SectionController::HandleButtonClick ", button != nullptr ? button->name() : "(none)");
}

void SectionController::Awake() {
    initialPosition = transform().position();
}

void SectionController::Start() {
    if (initialAction.empty())
        return;
    // An unknown name is logged and otherwise ignored, so a typing error in the scene doesn't stop
    // the screen.
    if (!CallOperation(initialAction)) {
        Debug::LogError("SectionController ", gameObject()->path(), ": initialAction \"", initialAction,
                        "\" is not one of its operations");
    }
}

void SectionController::Update() {
    if (Screen::width() != lastScreenWidth || Screen::height() != lastScreenHeight)
        AdjustPositions();
}

void SectionController::AdjustPositions() {
    // The recorded size starts at 0 by 0, so the first Update lays out too. An override that
    // doesn't call this version would be run again every frame.
    lastScreenWidth = Screen::width();
    lastScreenHeight = Screen::height();
}

void SectionController::Show() {
    gameObject()->SetActive(true);
    // isVisible starts as true although the board may still be at its hidden place, so
    // isFirstAction lets the first Show slide. Later calls while visible don't restart the slide.
    if (isVisible && !isFirstAction)
        return;
    isVisible = true;
    isFirstAction = false;
    startDisplayTime = Time::time();
    // A hide still under way has to be stopped, or its onDoneHiding would switch off the board
    // that was just shown.
    Tween::Stop(gameObject());
    Tween::MoveTo(
        gameObject(),
        {.position = Vec3(0, 0, initialPosition.z), .time = SLIDE_TIME, .onComplete = "onDoneShowing"});
}

void SectionController::Hide() {
    // A Hide before any Show still goes through, so the object is switched off once SLIDE_TIME has
    // passed.
    if (!isVisible && !isFirstAction)
        return;
    isVisible = false;
    isFirstAction = false;
    Tween::Stop(gameObject());
    Tween::MoveTo(gameObject(),
                  {.position = initialPosition, .time = SLIDE_TIME, .onComplete = "onDoneHiding"});
}

void SectionController::Deactivate() {
    gameObject()->SetActive(false);
}

void SectionController::onDoneHiding() {
    Deactivate();
}

void SectionController::onDoneShowing() {}

bool SectionController::IsVisible() {
    return isVisible;
}

void SectionController::ActivateButtonController() {
    buttonController = GetComponent<ButtonController>();
    // Without a ButtonController on this object or a first button, the current highlight stays as
    // it is.
    if (!buttonController || !activeButton)
        return;
    buttonController->UnhighlightAll();
    buttonController->SetActiveButton(activeButton.get());
}

} // namespace wb
