#pragma once

#include "screens/ScreenController.h"

namespace wb {

// A short relay to "LevelSelectScene": a screen (with the usual screen start) that loads the level
// select on its 4th frame.
class LoadingLevelSelectorScreenController : public ScreenController {
    WB_COMPONENT(LoadingLevelSelectorScreenController, ScreenController)
public:
    static void Describe(ClassInfo<LoadingLevelSelectorScreenController>& c);

    static constexpr const char* DESTINATION = "LevelSelectScene";

    int counter = 4; // frames left

    void Update() override;
};

} // namespace wb
