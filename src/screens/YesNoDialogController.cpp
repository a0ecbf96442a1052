/*
 * Turns a button click into isYes before dialogClosedFunction goes out, so its receiver can rely
 * on the value.
 */
#include "screens/YesNoDialogController.h"

#include "screens/GenericButton.h"

namespace wb {

void YesNoDialogController::Describe(ClassInfo<YesNoDialogController>& c) {
    WB_STATE(c, isYes);
}

void YesNoDialogController::Show(bool shouldShow, bool shouldAdjustPosition, const std::string&) {
    // Hiding keeps the answer, so it can still be read once the dialog has closed.
    if (shouldShow)
        isYes = false;
    Show(shouldShow, shouldAdjustPosition);
}

void YesNoDialogController::HandleButtonClick(GenericButton* button) {
    const std::string name = button != nullptr ? button->name() : "";
    isYes = name == "YesButton";
    if (!CloseOnOk(button) && (name == "YesButton" || name == "NoButton"))
        Show(false, false);
    dialogClosedFunction.Send();
}

} // namespace wb
