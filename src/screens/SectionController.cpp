#include "screens/SectionController.h"

#include "engine/Screen.h"
#include "engine/Tween.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"

namespace wb {

void SectionController::Describe(ClassInfo<SectionController>& c) {
    c.Field("initialAction", &SectionController::initialAction);
    c.Field("activeButton", &SectionController::activeButton);
    c.State("lastScreenWidth", &SectionController::lastScreenWidth);
    c.State("lastScreenHeight", &SectionController::lastScreenHeight);
    c.State("initialPosition", &SectionController::initialPosition);
    c.State("startDisplayTime", &SectionController::startDisplayTime);
    c.State("isVisible", &SectionController::isVisible);
    c.State("isFirstAction", &SectionController::isFirstAction);
    c.State("buttonController", &SectionController::buttonController);
    c.Operation("Hide", &SectionController::Hide);
    c.Operation("Deactivate", &SectionController::Deactivate);
    c.Operation("Show", &SectionController::Show);
    c.Operation("ActivateButtonController", &SectionController::ActivateButtonController);
    c.Operation("AdjustPositions", &SectionController::AdjustPositions);
    c.Operation("onDoneHiding", &SectionController::onDoneHiding);
    c.Operation("onDoneShowing", &SectionController::onDoneShowing);
    c.Operation("ShowTitleBoard", &SectionController::ShowTitleBoard);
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
    lastScreenWidth = Screen::width();
    lastScreenHeight = Screen::height();
}

void SectionController::Show() {
    gameObject()->SetActive(true);
    if (isVisible && !isFirstAction)
        return;
    isVisible = true;
    isFirstAction = false;
    startDisplayTime = Time::time();
    Tween::Stop(gameObject());
    Tween::MoveTo(
        gameObject(),
        {.position = Vec3(0, 0, initialPosition.z), .time = SLIDE_TIME, .onComplete = "onDoneShowing"});
}

void SectionController::Hide() {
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
    if (!buttonController || !activeButton)
        return;
    buttonController->UnhighlightAll();
    buttonController->SetActiveButton(activeButton.get());
}

} // namespace wb
