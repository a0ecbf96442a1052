#include "screens/GenericDialogController.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/RunStatic.h"
#include "engine/render/Renderer.h"

namespace wb {

RunStatic<bool> GenericDialogController::isDialogVisible{false};
RunStatic<Ref<GenericDialogController>> GenericDialogController::currentlyVisibleDialog;

void GenericDialogController::Describe(ClassInfo<GenericDialogController>& c) {
    WB_OPERATION(c, HideWithoutAnimation);
    WB_OPERATION(c, SetDialogVisibleFlags);
}

GenericDialogController* GenericDialogController::CurrentlyVisibleDialog() {
    return currentlyVisibleDialog.get().get();
}

void GenericDialogController::ShowWithoutAnimation(bool shouldShow, GameObject* object) {
    GameObject* root = object != nullptr ? object : gameObject();
    for (Renderer* r : root->GetComponentsInChildren<Renderer>(true))
        r->SetEnabled(shouldShow);
    gameObject()->SetActive(shouldShow);
    SetDialogVisibleFlags(shouldShow);
}

void GenericDialogController::HideWithoutAnimation() {
    ShowWithoutAnimation(false, nullptr);
}

void GenericDialogController::SetDialogVisibleFlags(bool shouldShow) {
    isVisible = shouldShow;
    isDialogVisible = shouldShow;
    currentlyVisibleDialog = shouldShow ? Ref<GenericDialogController>(this) : Ref<GenericDialogController>();
}

bool GenericDialogController::IsVisible() {
    return isVisible;
}

} // namespace wb
