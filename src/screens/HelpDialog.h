#pragma once

#include "screens/ToolkitPanel.h"

namespace wb {

// The hub's help panel (not counted among the open dialogs): pages of how to play in a title and a body
// text.
class HelpDialog : public ToolkitPanel {
    WB_COMPONENT(HelpDialog, ToolkitPanel)
};

} // namespace wb
