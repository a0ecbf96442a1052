#pragma once

#include "screens/ScreenController.h"

namespace wb {

// A closing screen with a bottom bar of buttons ("ScrollingPlaneBottomBar") pinned to the screen's
// bottom edge. Any back key (Escape, the pad's back button, Home, Menu) and its "BackButton" go to the
// title. It clears the screen dialogs' record as it starts, so its buttons navigate at once.
class WinGameScreenController : public ScreenController {
    WB_COMPONENT(WinGameScreenController, ScreenController)
public:
    static void Describe(ClassInfo<WinGameScreenController>& c);

    static constexpr const char* BOTTOM_BAR = "ScrollingPlaneBottomBar";

    void HandleButtonClick(GenericButton* button) override;

    void Start() override;
    void Update() override;
};

} // namespace wb
