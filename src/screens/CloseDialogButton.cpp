/*
 * When the bounce ends it puts the dialog's controller into its hidden state, switches the object
 * off and then runs the base step, which also runs with no dialog set.
 */
#include "screens/CloseDialogButton.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "screens/GenericDialogController.h"

namespace wb {

void CloseDialogButton::Describe(ClassInfo<CloseDialogButton>& c) {
    WB_FIELD(c, dialog);
}

void CloseDialogButton::DoneZoomOut() {
    if (GameObject* d = dialog.get()) {
        if (auto* controller = d->GetComponent<GenericDialogController>())
            controller->ShowWithoutAnimation(false, nullptr);
        d->SetActive(false);
    }
    RubberButton::DoneZoomOut();
}

} // namespace wb
