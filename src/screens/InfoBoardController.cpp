/*
 * Logs a click and goes back to the title when it comes from "HomeButton"; a null button is
 * ignored.
 */
#include "screens/InfoBoardController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/GenericButton.h"

namespace wb {

void InfoBoardController::HandleButtonClick(GenericButton* button) {
    if (button == nullptr)
        return;
    Debug::Log("InfoBoardController::HandleButtonClick ", button->name());
    if (button->name() == "HomeButton")
        GoHome();
}

} // namespace wb
