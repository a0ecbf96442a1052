#pragma once

#include "screens/GenericDialogController.h"

namespace wb {

// A screen dialog with a message and an "OkButton", which closes it.
class MessageDialogController : public GenericDialogController {
    WB_COMPONENT(MessageDialogController, GenericDialogController)
public:
    using GenericDialogController::Show;
    // The two-argument Show, and the message as its text when showing.
    virtual void Show(bool shouldShow, bool shouldAdjustPosition, const std::string& text);

    void HandleButtonClick(GenericButton* button) override;

protected:
    // Logs the press and closes the dialog for "OkButton"; true when it did.
    bool CloseOnOk(GenericButton* button);
};

} // namespace wb
