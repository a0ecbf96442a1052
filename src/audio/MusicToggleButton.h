#pragma once

#include "screens/ToggleButton.h"

namespace wb {

// The music on/off toggle. It shows the music switch when it starts and switches (and stores) the
// music whenever it is set, so a tap is heard at once and remembered.
class MusicToggleButton : public ToggleButton {
    WB_COMPONENT(MusicToggleButton, ToggleButton)
public:
    static void Describe(ClassInfo<MusicToggleButton>& c);

    void Start() override;
    void SetIsOn(bool on) override;
    void TurnOnMusic(bool on);
};

} // namespace wb
