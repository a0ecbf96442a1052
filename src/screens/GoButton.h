#pragma once

#include "screens/RubberButton.h"

namespace wb {

// A bouncing button that takes itself away when its bounce ends instead of clicking.
class GoButton : public RubberButton {
    WB_COMPONENT(GoButton, RubberButton)
public:
    void DoneZoomOut() override;
};

} // namespace wb
