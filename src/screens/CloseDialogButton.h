#pragma once

#include "screens/RubberButton.h"

namespace wb {

// A bouncing button that closes its dialog: when the bounce ends the dialog is hidden without
// animation and deactivated, and only then does the handler hear the click.
class CloseDialogButton : public RubberButton {
    WB_COMPONENT(CloseDialogButton, RubberButton)
public:
    static void Describe(ClassInfo<CloseDialogButton>& c);

    Ref<GameObject> dialog;

    void DoneZoomOut() override;
};

} // namespace wb
