#pragma once

#include "screens/GenericButton.h"

namespace wb {

// A button that flips between on and off. A release or a key activation flips isOn, sends the click
// (the handler reads the new isOn while the on and off objects still show the old state), then calls
// SetIsOn, which subclasses extend to switch what the toggle controls, and then plays the click
// sound; so a toggle that switches the sound effects on is heard, one that switches them off is not.
//
// onState and offState default to the children "On" and "Off"; a toggle without them logs an error
// and only keeps isOn.
class ToggleButton : public GenericButton {
    WB_COMPONENT(ToggleButton, GenericButton)
public:
    static void Describe(ClassInfo<ToggleButton>& c);

    bool isOn = false;
    Ref<GameObject> onState;
    Ref<GameObject> offState;

    void Awake() override;
    // Shows the on or off object for isOn without calling SetIsOn, so a subclass's Start can set
    // itself from its service before anything is switched.
    void Start() override;
    void OnMouseUp() override;
    void HandleKeyDownFromNonTouch() override;

    // Stores isOn and shows onState (hiding offState) when on, the reverse when off.
    virtual void SetIsOn(bool on);
    bool IsOn() const { return isOn; }

private:
    void Flip(bool fromTouch);
    void ShowState();
};

} // namespace wb
