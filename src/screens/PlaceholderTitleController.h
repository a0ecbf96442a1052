#pragma once

#include "screens/ScreenController.h"

namespace wb {

// The title scene's screen until the real title screen arrives: a way into the arcade round, the word
// puzzles and the developers' showcase, a rewarded video, and the privacy settings. It shows how a screen
// answers its buttons: by the button's object name, changing scene through the loading relay.
class PlaceholderTitleController : public ScreenController {
    WB_COMPONENT(PlaceholderTitleController, ScreenController)
public:
    static void Describe(ClassInfo<PlaceholderTitleController>& c);

    static constexpr const char* ARCADE_SCENE = "ArcadeGameScene";
    static constexpr const char* PUZZLES_SCENE = "GameScene";
    static constexpr const char* DEMO_SCENE = "Demo";

    void HandleButtonClick(GenericButton* button) override;
    void Start() override;
    // With a consent choice the rewarded video is asked for, so the video button has one to show.
    void OnGDPRChanged();
};

} // namespace wb
