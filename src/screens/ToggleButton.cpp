/*
 * Turns a click into a change of state. A release in OnMouseUp and a key activation both end in
 * Flip, which changes isOn, tells the handler and then goes through SetIsOn to bring the on and
 * off objects in line. ShowState alone switches those objects and skips one that is missing.
 */
#include "screens/ToggleButton.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "screens/IButtonHandler.h"

namespace wb {

void ToggleButton::Describe(ClassInfo<ToggleButton>& c) {
    WB_FIELD(c, isOn);
    WB_FIELD(c, onState);
    WB_FIELD(c, offState);
    WB_OPERATION(c, SetIsOn);
}

void ToggleButton::Awake() {
    GenericButton::Awake();
    if (!onState) {
        if (Transform* t = transform().Find("On"))
            onState = t->gameObject();
    }
    if (!offState) {
        if (Transform* t = transform().Find("Off"))
            offState = t->gameObject();
    }
    if (!onState || !offState) {
        Debug::LogError("ToggleButton ", gameObject()->path(), " has no \"On\" and \"Off\" objects to show");
    }
}

void ToggleButton::Start() {
    GenericButton::Start();
    ShowState();
}

void ToggleButton::ShowState() {
    if (onState)
        onState->SetActive(isOn);
    if (offState)
        offState->SetActive(!isOn);
}

void ToggleButton::SetIsOn(bool on) {
    isOn = on;
    ShowState();
}

void ToggleButton::OnMouseUp() {
    if (!TakeRelease())
        return;
    // Cleared here too, or the next press would count as one still under way.
    isMouseDown = false;
    Flip(true);
}

void ToggleButton::HandleKeyDownFromNonTouch() {
    Flip(false);
}

void ToggleButton::Flip(bool fromTouch) {
    isOn = !isOn;
    TellPlaneOfRelease();
    if (IButtonHandler* h = handler())
        h->HandleButtonClick(this);
    if (fromTouch)
        mIsClicked = IsValidClick();
    // isOn is read again here, so a handler that set it back during the click decides the final
    // state. The call is virtual: a subclass's override runs even though isOn already holds the
    // value.
    SetIsOn(isOn);
    PlayClickSound();
    if (fromTouch)
        HideDownState();
}

} // namespace wb
