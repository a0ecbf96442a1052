#include "progression/CantPlayLevelDialogController.h"

#include "engine/Log.h"

namespace wb {

void CantPlayLevelDialogController::Show(bool shouldShow, bool shouldAdjustPosition,
                                         const std::string& text) {
    Debug::Log("CantPlayLevelDialogController Show ", shouldShow ? "true " : "false ", text);
    MessageDialogController::Show(shouldShow, shouldAdjustPosition, text);
}

} // namespace wb
