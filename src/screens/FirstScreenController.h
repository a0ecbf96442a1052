#pragma once

#include "screens/ScreenController.h"

namespace wb {

// The splash screen's controller, the first screen of a run: it runs the screen start (so a first
// launch asks the consent question here), switches the application to full screen, and loads "Game"
// (the title) on its 30th frame. While the consent dialog is fetching its texts or on screen the
// count holds, so the dialog is not swept away by the move to the title.
class FirstScreenController : public ScreenController {
    WB_COMPONENT(FirstScreenController, ScreenController)
public:
    static void Describe(ClassInfo<FirstScreenController>& c);

    static constexpr const char* NEXT_SCENE = "Game";

    int counter = 30; // frames left until "Game" loads

    void Start() override;
    void Update() override;
};

} // namespace wb
