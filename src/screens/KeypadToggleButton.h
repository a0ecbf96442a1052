#pragma once

#include "screens/ToggleButton.h"

namespace wb {

// The toggle that shows or hides the on-screen keypad and remembers the choice under
// "keypadVisible" (int 0 or 1). It sets itself from the stored choice when it starts and then shows
// the keypad, so the keypad is up whenever its screen starts.
class KeypadToggleButton : public ToggleButton {
    WB_COMPONENT(KeypadToggleButton, ToggleButton)
public:
    static void Describe(ClassInfo<KeypadToggleButton>& c);

    Ref<GameObject> keypadButtons; // else the object named "KeypadButtons"

    void Awake() override;
    void Start() override;
    void SetIsOn(bool on) override;
};

} // namespace wb
