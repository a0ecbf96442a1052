#pragma once

#include "screens/DroppingBoardController.h"

namespace wb {

// The title's help board: the three ways to play in a few lines, a way on to the help scene's pages
// ("HowToPlayButton") and home ("HomeButton"). Escape, Home and Menu go home too. It hides itself at
// start and drops 120 units when hidden.
class HelpBoardController : public DroppingBoardController {
    WB_COMPONENT(HelpBoardController, DroppingBoardController)
public:
    static constexpr const char* HELP_SCENE = "HelpScene";

    HelpBoardController() { dropOnHide = 120; }

    void HandleButtonClick(GenericButton* button) override;

    void Start() override;
    void Update() override;
};

} // namespace wb
