/*
 * Sets the message when the dialog is shown and closes it on "OkButton". CloseOnOk reports whether
 * it closed.
 */
#include "screens/MessageDialogController.h"

#include "engine/Log.h"
#include "screens/GenericButton.h"

namespace wb {

void MessageDialogController::Show(bool shouldShow, bool shouldAdjustPosition, const std::string& text) {
    Show(shouldShow, shouldAdjustPosition);
    // Hiding leaves the old text alone, so callers may pass any text then.
    if (shouldShow)
        SetText(text);
}

bool MessageDialogController::CloseOnOk(GenericButton* button) {
    // A null button gets an empty name, which closes nothing.
    const std::string name = button != nullptr ? button->name() : "";
    Debug::Log("YesNoDialogController::HandleButtonClick ", name);
    if (name != "OkButton")
        return false;
    // Closing clears the visibility record too, so the screen behind navigates again.
    Show(false, false);
    return true;
}

void MessageDialogController::HandleButtonClick(GenericButton* button) {
    CloseOnOk(button);
    dialogClosedFunction.Send();
}

} // namespace wb
