/*
 * Closes the message when OkButton is clicked, then hands that click, like the others, to the
 * generic dialog handling.
 */
#include "progression/CantPlayLevelDialogController.h"

#include "engine/Log.h"
#include "screens/GenericButton.h"

namespace wb {

void CantPlayLevelDialogController::Show(bool shouldShow, bool shouldAdjustPosition,
                                         const std::string& text) {
    // The text is logged too, so the log tells which reason the player was given.
    Debug::Log("CantPlayLevelDialogController Show ", shouldShow ? "true " : "false ", text);
    MessageDialogController::Show(shouldShow, shouldAdjustPosition, text);
}

void CantPlayLevelDialogController::HandleButtonClick(GenericButton* button) {
    if (button != nullptr && button->name() == "OkButton")
        Show(false, false);
    GenericDialogController::HandleButtonClick(button);
}

} // namespace wb
