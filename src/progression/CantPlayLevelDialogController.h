#pragma once

#include "screens/MessageDialogController.h"

namespace wb {

// The message of a world that cannot be played yet: the world before it is not beaten, or the carrots
// do not cover its price. The world buttons show it with the reason. Its buttons are those of a plain
// screen dialog ("ContinueButton" goes on through the loading relay, the closed-notification is sent),
// and "OkButton" closes it: without that the message would stand over the world list for good.
class CantPlayLevelDialogController : public MessageDialogController {
    WB_COMPONENT(CantPlayLevelDialogController, MessageDialogController)
public:
    using MessageDialogController::Show;
    void Show(bool shouldShow, bool shouldAdjustPosition, const std::string& text) override;

    void HandleButtonClick(GenericButton* button) override;
};

} // namespace wb
