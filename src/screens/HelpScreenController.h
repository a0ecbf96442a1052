#pragma once

#include "screens/ScreenController.h"

namespace wb {

// The screen of "HelpScene", reached from the title's help board: a title bar at the top, a bar at
// the bottom, and between them the help pages on a carousel ("HelpScrollingPlane"), paged by swiping,
// the arrow keys, a pad or a remote, or its "PrevButton" and "NextButton". Each page (a child of the
// carousel tagged "Item") has a "TV" picture for remote play and a "NonTV" one for touch, of which
// only the one for this device shows. The carousel starts on the page named "1".
//
// The back key, the pad's back button, Home and Menu and its "BackButton" return to the title, and so
// does "HomeButton", the back button the carousel's keys move the focus to.
class HelpScreenController : public ScreenController {
    WB_COMPONENT(HelpScreenController, ScreenController)
public:
    static void Describe(ClassInfo<HelpScreenController>& c);

    static constexpr const char* TITLE_SCENE = "TitleScene";
    static constexpr const char* FIRST_PAGE = "1";

    Ref<GameObject> thanksDialog; // shown by "ThanksButton"

    void HandleButtonClick(GenericButton* button) override;

    void Start() override;
    void Update() override;

private:
    void LayOut();
    void PageBy(int step);
};

} // namespace wb
