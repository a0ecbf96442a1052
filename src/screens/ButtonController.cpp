/*
 * Moves a highlight between buttons by arrow keys or joystick and clicks the active one. Start and
 * AddButtons gather the buttons; activeButton is where a move begins and a click lands. Update
 * passes its gates in order: touch, controller flag, dialogs, then the repeat guard on the axes,
 * and only after those handles a move and then a click. A touch suspends navigation, and the first
 * frame without one clears the highlights before reading input.
 */
#include "screens/ButtonController.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/TextMesh.h"
#include "screens/GenericButton.h"
#include "screens/GenericDialogController.h"
#include "screens/UIEvents.h"
#include "util/Util.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace wb {

namespace {
// Zero matches neither sign, so an axis at rest never trips the repeat guard.
bool SameSign(float a, float b) {
    return (a < 0 && b < 0) || (a > 0 && b > 0);
}

bool Usable(const GenericButton* b) {
    return b != nullptr && b->gameObject()->activeInHierarchy() && b->isEnabled;
}
} // namespace

void ButtonController::Describe(ClassInfo<ButtonController>& c) {
    WB_FIELD(c, buttonContainers);
    WB_FIELD(c, activeButton);
    WB_FIELD(c, hTextMesh);
    WB_FIELD(c, vTextMesh);
    WB_STATE(c, listOfButtons);
    WB_STATE(c, previousXAxisValue);
    WB_STATE(c, previousYAxisValue);
    WB_STATE(c, isControllerAvailable);
    WB_STATE(c, isTouchDetected);
    WB_STATE(c, lastJoystickMoveTime);
    WB_OPERATION(c, AddButtons);
    WB_OPERATION(c, UnhighlightAll);
}

void ButtonController::Awake() {
    isControllerAvailable = true;
}

void ButtonController::Start() {
    // A screen may have added buttons of its own (AddButtons) before this start: they stay.
    AppendChildButtons(gameObject());
    for (const Ref<GameObject>& container : buttonContainers) {
        if (container)
            AppendChildButtons(container.get());
    }
    if (!activeButton && !listOfButtons.empty())
        SetActiveButton(listOfButtons.front().get());
}

// Buttons already listed are passed over, so giving the same container twice adds nothing and the
// order of first discovery stays. That order decides which button becomes active by default.
void ButtonController::AppendChildButtons(GameObject* container) {
    for (GameObject* child : container->children()) {
        for (GenericButton* b : child->GetComponents<GenericButton>()) {
            const bool known = std::any_of(listOfButtons.begin(), listOfButtons.end(),
                                           [b](const Ref<GenericButton>& r) { return r.get() == b; });
            if (!known)
                listOfButtons.emplace_back(b);
        }
    }
}

void ButtonController::AddButtons(GameObject* containerGameObject) {
    if (containerGameObject == nullptr)
        return;
    AppendChildButtons(containerGameObject);
    // Made active without a highlight, unlike in Start. When this runs before Start, Start finds
    // an active button and highlights none itself.
    if (!activeButton && !listOfButtons.empty())
        activeButton = listOfButtons.front();
}

void ButtonController::SetActiveButton(GenericButton* newActiveButton) {
    if (isTouchDetected || Util::IsTouchDetected())
        return;
    UnhighlightAll();
    // Null clears the highlights but leaves activeButton as it was, so Enter still acts on the old
    // button.
    if (!isControllerAvailable || newActiveButton == nullptr)
        return;
    activeButton = newActiveButton;
    newActiveButton->Highlight();
    Debug::Log("SetActiveButton ", newActiveButton->name());
}

// Takes the first usable button in list order, or returns null. activeButton is set before
// Highlight, so code run by the highlight already sees the new one.
GenericButton* ButtonController::FindActive(const std::vector<Ref<GenericButton>>& genericButtonsList,
                                            bool shouldSetAsActive) {
    for (const Ref<GenericButton>& ref : genericButtonsList) {
        GenericButton* b = ref.get();
        if (!Usable(b))
            continue;
        if (shouldSetAsActive) {
            activeButton = b;
            b->Highlight();
        }
        return b;
    }
    return nullptr;
}

void ButtonController::UnhighlightAll() {
    for (const Ref<GenericButton>& ref : listOfButtons) {
        if (GenericButton* b = ref.get(); Usable(b))
            b->Unhighlight();
    }
}

void ButtonController::HandleButtonClick(GenericButton* button) {
    Debug::Log("ButtonController::HandleButtonClick ", button != nullptr ? button->name() : "(none)");
}

void ButtonController::OnApplicationQuit() {
    Debug::Log("ButtonController::OnApplicationQuit");
}

bool ButtonController::BlockedByDialog() const {
    // A toolkit dialog of the hub sits over every world button: none of them may move or click.
    if (UIEvents::VisibleDialogCount() > 0)
        return true;
    // Without an active button this dialog blocks nothing here, as there is no button to compare
    // with it.
    if (!GenericDialogController::isDialogVisible.get() || !activeButton)
        return false;
    // While the dialog shows, only buttons that have it as their handler may move or click. Both
    // sides are compared as IButtonHandler pointers.
    return activeButton->handler() !=
           static_cast<IButtonHandler*>(GenericDialogController::CurrentlyVisibleDialog());
}

const std::vector<Ref<GenericButton>>& ButtonController::Neighbours(const GenericButton& button,
                                                                    Direction d) const {
    switch (d) {
    case Direction::Left:
        return button.tabbingLeft;
    case Direction::Right:
        return button.tabbingRight;
    case Direction::Up:
        return button.tabbingUp;
    case Direction::Down:
    case Direction::None:
        break;
    }
    return button.tabbingDown;
}

// Up pairs with Left and Down with Right, so in a plain row of buttons, pushing up still steps
// backward and pushing down forward.
ButtonController::Direction ButtonController::Fallback(Direction d) {
    switch (d) {
    case Direction::Up:
        return Direction::Left;
    case Direction::Left:
        return Direction::Up;
    case Direction::Down:
        return Direction::Right;
    case Direction::Right:
    case Direction::None:
        break;
    }
    return Direction::Down;
}

bool ButtonController::AskHandler(GenericButton& button, Direction d) {
    switch (d) {
    case Direction::Left:
        return button.HandleTabbingLeft();
    case Direction::Right:
        return button.HandleTabbingRight();
    case Direction::Up:
        return button.HandleTabbingUp();
    case Direction::Down:
    case Direction::None:
        break;
    }
    return button.HandleTabbingDown();
}

void ButtonController::Move(Direction first, Direction second) {
    // Held apart from activeButton, which the handler or FindActive may change during the move.
    Ref<GenericButton> from = activeButton;
    from->Unhighlight();
    // A true answer means the button's handler dealt with the move, so the neighbour lists are
    // skipped. The reference is tested again because the handler may have left it empty.
    if (!AskHandler(*from, first) && from) {
        // Copies: highlighting may run code that edits the lists.
        const std::vector<Ref<GenericButton>> firstList = Neighbours(*from, first);
        const std::vector<Ref<GenericButton>> secondList = Neighbours(*from, second);
        // The second list is tried only when the first holds no usable button.
        if (FindActive(firstList, true) == nullptr && FindActive(secondList, true) == nullptr) {
            // Nowhere to go: the highlight stays where Enter would act.
            from->Highlight();
        }
    }
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        sound->Play(sound->joystickNavSound);
    Debug::Log("Active button is now ", activeButton ? activeButton->name() : "(none)");
}

void ButtonController::Update() {
    if (Util::IsTouchDetected()) {
        isTouchDetected = true;
        return;
    }
    if (isTouchDetected) {
        UnhighlightAll();
        isTouchDetected = false;
    }
    if (!isControllerAvailable)
        return;
    if (BlockedByDialog())
        return;

    float h = Input::GetAxis("Horizontal");
    float v = Input::GetAxis("Vertical");
    // Real time: a dialog over a paused game stops the game clock, and on that clock every move after
    // the first in one direction would count as a held key for as long as the pause lasts.
    const float now = Time::unscaledTime();
    const float dt = now - lastJoystickMoveTime;
    if (TextMesh* readout = hTextMesh.get()) {
        std::ostringstream text;
        text << "H=" << h << " V=" << v << " DT=" << dt;
        readout->text = text.str();
    }

    // A push in the same direction within the guard time ends the whole frame, the Enter check
    // included. After h = 0.6, a quick 0.8 stops here while -0.8 goes on.
    if (dt < REPEAT_GUARD_SECONDS && SameSign(h, previousXAxisValue))
        return;
    if (dt < REPEAT_GUARD_SECONDS && SameSign(v, previousYAxisValue))
        return;

    // Only the stronger axis counts, so a slanted push gives one direction: h = 0.7 and v = 0.4
    // leaves v at 0. The weaker axis is also remembered as 0 and cannot trip its guard next time.
    if (std::fabs(h) > std::fabs(v)) {
        v = 0;
    } else if (std::fabs(h) < std::fabs(v)) {
        h = 0;
    }
    previousXAxisValue = h;
    previousYAxisValue = v;

    const bool upKey = Input::GetKeyDown(KeyCode::UpArrow);
    const bool downKey = Input::GetKeyDown(KeyCode::DownArrow);
    const bool leftKey = Input::GetKeyDown(KeyCode::LeftArrow);
    const bool rightKey = Input::GetKeyDown(KeyCode::RightArrow);
    const bool backward = leftKey || upKey || v > AXIS_THRESHOLD || h < -AXIS_THRESHOLD;
    const bool forward = rightKey || downKey || v < -AXIS_THRESHOLD || h > AXIS_THRESHOLD;
    if (backward || forward) {
        // Backward wins when both are set: left and right pressed in the same frame move left.
        // Within each pair the vertical direction is tested first.
        const Direction first = backward ? (upKey || v > 0 ? Direction::Up : Direction::Left)
                                         : (downKey || v < 0 ? Direction::Down : Direction::Right);
        // The axis guard above cannot see a key let go and pressed again between two frames (a
        // bouncing key, a remote repeating): the same direction again this soon is the same push.
        if (first != lastMoveDirection_ || dt >= REPEAT_GUARD_SECONDS) {
            // Noted before the move and even without an active button, so the guard counts from
            // the accepted push, whether or not it led anywhere.
            lastJoystickMoveTime = now;
            lastMoveDirection_ = first;
            if (activeButton)
                Move(first, Fallback(first));
        }
    }

    const bool activate = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
                          Input::GetPadButtonDown(0);
    if (activate && !Util::IsTouchDetected()) {
        if (GenericButton* b = activeButton.get()) {
            // Asked again because the move above may have run code that opened a dialog or changed
            // the active button.
            if (BlockedByDialog())
                return;
            b->HandleKeyDownFromNonTouch();
        } else {
            Debug::Log("ButtonController click detected but there's no active button");
        }
        // A click restarts the axis guard, so a stick still held the same way does not move on at
        // once. None equals no real direction, so the next arrow press is not dropped as a repeat
        // of the last move.
        lastJoystickMoveTime = Time::unscaledTime();
        lastMoveDirection_ = Direction::None;
    }
}

} // namespace wb
