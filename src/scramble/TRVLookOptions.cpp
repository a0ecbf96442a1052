/*
 * Opens and closes a panel over a running round and remembers what closing has to undo.
 * pausedRound_ records that Open paused the round, and countedHub_ holds the hub whose dialog
 * count was raised. Close undoes the pause at once but leaves the count to Update, one frame
 * later.
 */
#include "scramble/TRVLookOptions.h"

#include "engine/Core.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "scramble/TRVFind.h"
#include "scramble/TRVGameController.h"
#include "screens/UIEvents.h"

#include <algorithm>

namespace wb::Tarvolin {

void TRVLookOptions::Describe(ClassInfo<TRVLookOptions>& c) {
    WB_FIELD(c, panel);
    WB_FIELD(c, openButton);
    WB_FIELD(c, firstControl);
    WB_FIELD(c, gameController);
    WB_STATE(c, isOpen);
    WB_OPERATION(c, Open);
    WB_OPERATION(c, Close);
    WB_OPERATION(c, Toggle);
}

TRVGameController* TRVLookOptions::Controller() {
    if (!gameController)
        gameController = TRVFind::ObjectOfType<TRVGameController>();
    return gameController.get();
}

void TRVLookOptions::Start() {
    if (panel)
        panel->SetActive(isOpen);
}

void TRVLookOptions::Open() {
    TRVGameController* round = Controller();
    if (isOpen || (round != nullptr && round->isGameOver))
        return;
    isOpen = true;
    if (panel)
        panel->SetActive(true);
    // A round that was paused before the panel opened is not claimed here, so Close leaves it
    // paused.
    pausedRound_ = round != nullptr && !round->isPaused;
    if (pausedRound_)
        round->Pause(false);
    CountAsDialog(true);
    if (EventSystem* events = EventSystem::current(); events != nullptr && firstControl)
        events->SetSelectedGameObject(firstControl.get());
}

void TRVLookOptions::Close() {
    if (!isOpen)
        return;
    isOpen = false;
    if (panel)
        panel->SetActive(false);
    if (TRVGameController* round = Controller(); round != nullptr && pausedRound_)
        round->Unpause();
    pausedRound_ = false;
    // Closing in frame 100 sets 101. For the rest of frame 100 the panel still counts as a dialog,
    // so the key press that closed it does not also send the screens back.
    releaseDialogFrame_ = Time::frameCount() + 1;
    if (EventSystem* events = EventSystem::current(); events != nullptr && openButton)
        events->SetSelectedGameObject(openButton.get());
}

void TRVLookOptions::Toggle() {
    if (isOpen) {
        Close();
    } else {
        Open();
    }
}

void TRVLookOptions::CountAsDialog(bool open) {
    if (open) {
        // Reopening before the release frame finds the hub still counted. Without this test one
        // panel would be added twice and taken off once.
        if (countedHub_)
            return;
        countedHub_ = UIEvents::instance.get();
        if (UIEvents* hub = countedHub_.get())
            hub->visibleDialogCount += 1;
    } else {
        if (UIEvents* hub = countedHub_.get())
            hub->visibleDialogCount = std::max(0, hub->visibleDialogCount - 1);
        countedHub_ = nullptr;
    }
}

void TRVLookOptions::Update() {
    if (isOpen && (Input::GetKeyDown(KeyCode::Escape) || Input::GetPadButtonDown(1))) {
        Close();
        return;
    }
    // A value of -1 means no release is pending. The isOpen test keeps the count up when the panel
    // was reopened in the meantime; the next Close sets a new frame.
    if (!isOpen && releaseDialogFrame_ >= 0 && Time::frameCount() >= releaseDialogFrame_) {
        releaseDialogFrame_ = -1;
        CountAsDialog(false);
    }
}

} // namespace wb::Tarvolin
