/*
 * Handles a level button from press to scene change. Start takes the label and level number from
 * the object's name, OnMouseDown counts presses, and DoneZoomOut either loads the level or shakes
 * the dialog for a locked one.
 */
#include "progression/LevelButton.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/RunStatic.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/render/TextMesh.h"
#include "progression/LevelLabels.h"
#include "progression/LevelManager.h"
#include "progression/ListLayout.h"
#include "screens/GenericDialogController.h"
#include "screens/LoadingScreenController.h"
#include "screens/PassThroughPlane.h"

namespace wb {

RunStatic<Ref<GameObject>> LevelButton::cantPlayLevelDialog;

void LevelButton::Describe(ClassInfo<LevelButton>& c) {
    WB_FIELD(c, isLocked);
    WB_STATE(c, levelNo);
    WB_STATE(c, clickCount);
}

void LevelButton::Awake() {
    RubberButton::Awake();
    if (!mContainerPlane)
        mContainerPlane = ListLayout::EnclosingPlane(*gameObject());
}

void LevelButton::Start() {
    RubberButton::Start();
    const std::string& label = name();
    if (Transform* t = transform().Find("Text")) {
        if (auto* mesh = t->gameObject()->GetComponent<TextMesh>())
            mesh->text = label;
    }
    // A name that is not a number gives level 0.
    levelNo = LevelNumberFromName(label);
}

void LevelButton::OnMouseDown() {
    ++clickCount;
    GenericButton::OnMouseDown();
}

void LevelButton::DoneZoomOut() {
    HideDownState();
    // The press was already counted in OnMouseDown, so on a locked level presses 1 to 5 bring up
    // the dialog and the sixth itself opens the level.
    if (!isLocked || clickCount >= FREE_PRESS) {
        LevelManager::levelNo = levelNo;
        const std::string scene = LevelManager::GetGameSceneName(levelNo);
        Debug::Log("LevelButton ", scene, " through the loading relay");
        LoadingScreenController::nextSceneName = scene;
        SceneManager::LoadScene(LoadingScreenController::SCENE);
        return;
    }
    // The first get unwraps the static holder, the second the object reference.
    GameObject* dialog = cantPlayLevelDialog.get().get();
    if (dialog == nullptr)
        return;
    // A screen dialog also records itself as visible, so the buttons behind it wait; the shake
    // replaces its own entrance.
    if (auto* controller = dialog->GetComponent<GenericDialogController>()) {
        controller->Show(true, false);
    } else {
        dialog->SetActive(true);
    }
    // The shake lasts six seconds, so another tap can land during it. Stopping the running tween
    // first keeps shakes from piling up.
    Tween::Stop(dialog);
    Tween::PunchScale(dialog, {.amount = DIALOG_PUNCH, .time = DIALOG_PUNCH_SECONDS});
}

} // namespace wb
