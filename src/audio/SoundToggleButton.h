#pragma once

#include "screens/ToggleButton.h"

namespace wb {

// The sound-effects on/off toggle. It shows the effects switch when it starts and switches (and
// stores) the effects whenever it is set; the toggle's own click then sounds only when the effects
// have just been switched on.
class SoundToggleButton : public ToggleButton {
    WB_COMPONENT(SoundToggleButton, ToggleButton)
public:
    static void Describe(ClassInfo<SoundToggleButton>& c);

    void Start() override;
    void SetIsOn(bool on) override;
    void TurnOnSound(bool on);
};

} // namespace wb
