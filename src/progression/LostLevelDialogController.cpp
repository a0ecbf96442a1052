/*
 * Shows why the level is lost and carries out the player's choice. Both Show overloads pass
 * through the two-argument one, which lets the base dialog do the showing and then sets the
 * keyboard highlight. A click either restarts the active scene or leaves through the loading
 * scene.
 */
#include "progression/LostLevelDialogController.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/render/TextMesh.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"
#include "screens/LoadingScreenController.h"

namespace wb {

void LostLevelDialogController::Describe(ClassInfo<LostLevelDialogController>& c) {
    WB_STATE(c, explanationText);
}

void LostLevelDialogController::Start() {
    GenericDialogController::Start();
    if (Transform* t = transform().Find("ExplanationText"))
        explanationText = t->gameObject()->GetComponent<TextMesh>();
}

void LostLevelDialogController::Show(bool shouldShow, bool shouldAdjustPosition) {
    GenericDialogController::Show(shouldShow, shouldAdjustPosition);
    if (!shouldShow)
        return;
    ButtonController* navigation = GetComponent<ButtonController>();
    // Puts the highlight back on the dialog's active button at each showing.
    if (navigation != nullptr && activeButton)
        navigation->SetActiveButton(activeButton.get());
}

void LostLevelDialogController::Show(bool shouldShow, bool shouldAdjustPosition, const std::string& message) {
    Show(shouldShow, shouldAdjustPosition);
    // Without the text child the message is dropped and the dialog still shows.
    if (TextMesh* explanation = explanationText.get())
        explanation->text = message;
}

void LostLevelDialogController::HandleButtonClick(GenericButton* button) {
    Debug::Log("LostLevelDialogController HandleButtonClick");
    // A null button gets an empty name, which matches neither choice and returns without a sound.
    const std::string name = button != nullptr ? button->name() : "";
    if (name != "QuitButton" && name != "RestartButton")
        return;
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        sound->PlayClickSound();
    if (name == "QuitButton") {
        // Must be set before the load, because the loading scene takes its destination from it.
        LoadingScreenController::nextSceneName = "TitleScene";
        SceneManager::LoadScene(LoadingScreenController::SCENE);
    } else {
        // A stranded board cannot be saved by playing on: the level starts over, clock and all.
        Show(false, false);
        SceneManager::ReloadActiveScene();
    }
}

} // namespace wb
