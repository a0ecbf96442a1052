#pragma once

#include "screens/ScreenController.h"

namespace wb {

// A board that pops into the middle of the screen quickly (in 0.1 s, also while the game is paused),
// for a wait inside a scene. Hidden when it starts; it has nothing to lay out.
class LoadingBoardController : public ScreenController {
    WB_COMPONENT(LoadingBoardController, ScreenController)
public:
    static constexpr float SHOW_SECONDS = 0.1f;

    void Show() override;
    void Hide() override;

    void Start() override;
};

} // namespace wb
