#pragma once

#include "screens/IButtonHandler.h"

#include <vector>

namespace wb {

class SliderBar;

// The handler of the developers' button showcase: logs every pre-click and click by the button's
// name, and, like a screen's volume handlers, passes the volume sliders' values (0 to 100) on to the
// sound-effects and music services. A click of "ResetButton" brings back what other buttons took
// away (the go button, the closed dialog).
class DemoButtonHandler : public IButtonHandler {
    WB_COMPONENT(DemoButtonHandler, IButtonHandler)
public:
    static void Describe(ClassInfo<DemoButtonHandler>& c);

    // Set to the services' volumes when the showcase starts.
    Ref<SliderBar> soundSlider;
    Ref<SliderBar> musicSlider;
    std::vector<Ref<GameObject>> resetTargets; // activated again by "ResetButton"
    int clickCount = 0;
    std::string lastClicked;

    void HandleButtonPreClick(GenericButton* button) override;
    void HandleButtonClick(GenericButton* button) override;

    void OnSoundVolumeChanged(float percent);
    void OnMusicVolumeChanged(float percent);

    void Start() override;
};

} // namespace wb
