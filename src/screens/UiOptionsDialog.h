#pragma once

#include "screens/ToolkitPanel.h"

namespace wb {

// The hub's toolkit options panel (not counted among the open dialogs): its sliders send the volume
// broadcasts through the hub (ChangeEffectsLevel, ChangeMusicLevel).
class UiOptionsDialog : public ToolkitPanel {
    WB_COMPONENT(UiOptionsDialog, ToolkitPanel)
};

} // namespace wb
