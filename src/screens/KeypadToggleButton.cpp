/*
 * Keeps the toggle, the stored "keypadVisible" and the keypad object in step by sending each
 * change through SetIsOn. Awake has to find the keypad before Start makes the first such change.
 */
#include "screens/KeypadToggleButton.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "util/Util.h"

namespace wb {

void KeypadToggleButton::Describe(ClassInfo<KeypadToggleButton>& c) {
    WB_FIELD(c, keypadButtons);
}

void KeypadToggleButton::Awake() {
    ToggleButton::Awake();
    if (keypadButtons)
        return;
    keypadButtons = GameObject::Find("KeypadButtons");
    // A keypad the scene keeps hidden is still the one to show.
    if (!keypadButtons)
        keypadButtons = Util::FindInLoadedScenes("KeypadButtons");
}

void KeypadToggleButton::Start() {
    ToggleButton::Start();
    SetIsOn(Preferences::GetInt("keypadVisible", 0) == 1);
    SetIsOn(true);
}

void KeypadToggleButton::SetIsOn(bool on) {
    ToggleButton::SetIsOn(on);
    Preferences::SetInt("keypadVisible", on ? 1 : 0);
    // With no keypad found, the toggle and the stored value still change.
    if (keypadButtons)
        keypadButtons->SetActive(on);
}

} // namespace wb
