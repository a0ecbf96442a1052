#pragma once

#include "screens/DroppingBoardController.h"

namespace wb {

// A pause board for a game scene, of the help board's family: shown and hidden by its game screen
// (screenController), with no buttons or keys of its own.
class PauseBoardController : public DroppingBoardController {
    WB_COMPONENT(PauseBoardController, DroppingBoardController)
};

} // namespace wb
