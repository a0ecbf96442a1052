#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// On a bar with "TV" and "NonTV" hint children: keeps the one shown that suits how the player plays
// now (keys and remote, or touch and mouse), switching as soon as the touch flag changes. A press of
// the pointer sets the flag (the game's bouncing buttons do not), so the screen's key highlight
// steps aside for a player who taps; the arrow keys clear it again (Util).
class InputHints : public Component {
    WB_COMPONENT(InputHints, Component)
public:
    void OnEnable() override;
    void Update() override;

private:
    bool shownForTouch_ = false;
};

} // namespace wb
