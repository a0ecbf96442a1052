#pragma once

#include "engine/Component.h"

#include <string>

namespace wb {

// Shows a stored volume on the slider beside it when the screen starts (a toolkit slider from 0 to 1,
// or the game's slider bar as a share of its maximum): the music volume for the holder name "music",
// the effects volume for "sound". Moving the slider is the UI event hub's
// business (it broadcasts the new value), not this component's.
class UiVolumeSlider : public Component {
    WB_COMPONENT(UiVolumeSlider, Component)
public:
    static void Describe(ClassInfo<UiVolumeSlider>& c);

    std::string audioSourceHolderName; // "music" or "sound"
    int audioSourceIndex = 0;          // not used

    void Start() override;
};

} // namespace wb
