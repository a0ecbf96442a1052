/*
 * Polls the back key, has the hub ask about leaving and stops the game clock while that dialog
 * shows. paused_ splits Update in two: while it is set, the only work is waiting for the dialog to
 * close and restoring the saved time scale.
 */
#include "screens/BackKeyExitConfirm.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "screens/ConfirmDialog.h"
#include "screens/UIEvents.h"

namespace wb {

void BackKeyExitConfirm::Describe(ClassInfo<BackKeyExitConfirm>& c) {
    WB_FIELD(c, openPanels);
    WB_FIELD(c, pauseGameClock);
}

// A missing dialog or component counts as closed, which also lets a paused clock run again.
bool BackKeyExitConfirm::ExitDialogOpen(const UIEvents& hub) const {
    const GameObject* d = hub.exitConfirmDialog.get();
    const auto* dialog = d != nullptr ? d->GetComponent<ConfirmDialog>() : nullptr;
    return dialog != nullptr && dialog->isVisible;
}

void BackKeyExitConfirm::Update() {
    UIEvents* hub = UIEvents::instance.get().get();
    if (hub == nullptr)
        return;
    if (paused_) {
        if (!ExitDialogOpen(*hub)) {
            Time::SetTimeScale(timeScaleBefore_);
            paused_ = false;
        }
        return;
    }
    // An answer keeps the count up for a moment: the key that answered must not ask again.
    if (hub->visibleDialogCount > 0)
        return;
    if (!Input::GetKeyDown(KeyCode::Escape) && !Input::GetPadButtonDown(1))
        return;
    for (const Ref<GameObject>& panel : openPanels) {
        if (panel && panel->activeInHierarchy())
            return;
    }
    hub->ShowExitConfirmDialog();
    // Checked after the request, so the clock stops only if the dialog really came up. The scale
    // is saved first: a game running at 0.5 returns to 0.5.
    if (pauseGameClock && ExitDialogOpen(*hub)) {
        timeScaleBefore_ = Time::timeScale();
        Time::SetTimeScale(0);
        paused_ = true;
    }
}

} // namespace wb
