#pragma once

#include "screens/MessageDialogController.h"

namespace wb {

// The message of a world that cannot be played yet: the world before it is not beaten, or the carrots
// do not cover its price. The world buttons show it with the reason; "OkButton" closes it.
class CantPlayLevelDialogController : public MessageDialogController {
    WB_COMPONENT(CantPlayLevelDialogController, MessageDialogController)
public:
    using MessageDialogController::Show;
    void Show(bool shouldShow, bool shouldAdjustPosition, const std::string& text) override;
};

} // namespace wb
