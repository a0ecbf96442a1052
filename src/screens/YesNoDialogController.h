#pragma once

#include "screens/MessageDialogController.h"

namespace wb {

// A screen question with a "YesButton" and a "NoButton". Either answer closes it and sends
// dialogClosedFunction, whose receiver reads isYes. Callers set the question with SetText and show it
// with the two-argument Show.
class YesNoDialogController : public MessageDialogController {
    WB_COMPONENT(YesNoDialogController, MessageDialogController)
public:
    static void Describe(ClassInfo<YesNoDialogController>& c);

    bool isYes = false; // the last answer

    using MessageDialogController::Show;
    // Resets the answer when showing; leaves the text alone.
    void Show(bool shouldShow, bool shouldAdjustPosition, const std::string& text) override;

    void HandleButtonClick(GenericButton* button) override;
};

} // namespace wb
