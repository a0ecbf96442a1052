#pragma once

#include "screens/DroppingBoardController.h"

namespace wb {

// The title's info board: what the game is and who made it, the privacy page and the ad choices, and
// a "HomeButton" back to the title.
class InfoBoardController : public DroppingBoardController {
    WB_COMPONENT(InfoBoardController, DroppingBoardController)
public:
    void HandleButtonClick(GenericButton* button) override;
};

} // namespace wb
