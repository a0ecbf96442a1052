/*
 * Hides the board at start, then answers its keys and its two named buttons by going home or
 * loading the help scene.
 */
#include "screens/HelpBoardController.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "screens/GenericButton.h"
#include "screens/UIEvents.h"

namespace wb {

void HelpBoardController::Start() {
    DroppingBoardController::Start();
    Hide();
}

void HelpBoardController::Update() {
    DroppingBoardController::Update();
    // While a counted dialog is open the board ignores these keys, so one Escape cannot both
    // answer the dialog and leave for home.
    if (UIEvents::VisibleDialogCount() > 0)
        return;
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Home) ||
        Input::GetKeyDown(KeyCode::Menu))
        GoHome();
}

void HelpBoardController::HandleButtonClick(GenericButton* button) {
    if (button == nullptr)
        return;
    Debug::Log("HelpBoardController::HandleButtonClick ", button->name());
    if (button->name() == "HomeButton") {
        GoHome();
    } else if (button->name() == "HowToPlayButton") {
        SceneManager::LoadScene(HELP_SCENE);
    }
}

} // namespace wb
