#pragma once

#include "screens/RubberButton.h"

namespace wb {

// The button that opens the options: every release counts as a tap, and the handler acts on the
// pre-click; no click follows the bounce.
class OptionsButton : public RubberButton {
    WB_COMPONENT(OptionsButton, RubberButton)
public:
    static void Describe(ClassInfo<OptionsButton>& c);

    Ref<GameObject> optionsDialog; // else the object named "OptionsDialog"

    void Start() override;
    bool IsValidClick() override { return true; }
    void DoneZoomOut() override;
};

} // namespace wb
