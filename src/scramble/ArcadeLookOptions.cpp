/*
 * Opens and closes an options panel over the arcade round, keeping the round's pause, the banner,
 * the count of visible dialogs and the focus in step with it. Open records whether it paused the
 * round, and Close reads that record. The dialog count goes up at once on opening but is released
 * by Update on a later frame than the closing. While the panel is open, LateUpdate keeps its card
 * clear of the open button.
 */
#include "scramble/ArcadeLookOptions.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "scramble/TRVGameController.h"
#include "screens/ScreenController.h"
#include "screens/UIEvents.h"

#include <algorithm>

namespace wb::Tarvolin {

void ArcadeLookOptions::Describe(ClassInfo<ArcadeLookOptions>& c) {
    WB_FIELD(c, panel);
    WB_FIELD(c, openButton);
    WB_FIELD(c, firstControl);
    WB_FIELD(c, card);
    WB_FIELD(c, cardBottom);
    WB_FIELD(c, cardGap);
    WB_FIELD(c, gameController);
    WB_FIELD(c, hideBannerWhileOpen);
    WB_STATE(c, isOpen);
    WB_OPERATION(c, Open);
    WB_OPERATION(c, Close);
    WB_OPERATION(c, Toggle);
}

TRVGameController* ArcadeLookOptions::Controller() {
    // Searched for again on each call while none is found, so the result can be null and callers
    // check it.
    if (!gameController)
        gameController = FindObjectOfType<TRVGameController>();
    return gameController.get();
}

void ArcadeLookOptions::Start() {
    // Uses isOpen rather than false, so a panel opened before Start stays visible.
    if (panel)
        panel->SetActive(isOpen);
}

void ArcadeLookOptions::Open() {
    TRVGameController* round = Controller();
    if (isOpen || (round != nullptr && round->isGameOver))
        return;
    isOpen = true;
    if (panel)
        panel->SetActive(true);
    KeepCardClearOfTheButton();
    // A round that was already paused leaves this false, so Close does not set running what
    // something else had stopped.
    pausedRound_ = round != nullptr && !round->isPaused;
    if (pausedRound_)
        round->Pause(false);
    CountAsDialog(true);
    if (ScreenController* screen = hideBannerWhileOpen ? ScreenController::OfScene() : nullptr)
        screen->HideBannerAd();
    MoveFocusTo(firstControl.get());
}

void ArcadeLookOptions::Close() {
    if (!isOpen)
        return;
    isOpen = false;
    if (panel)
        panel->SetActive(false);
    if (TRVGameController* round = Controller(); round != nullptr && pausedRound_)
        round->Unpause();
    pausedRound_ = false;
    if (ScreenController* screen = hideBannerWhileOpen ? ScreenController::OfScene() : nullptr)
        screen->ShowBannerAd(false);
    // The panel still counts as a dialog for the rest of the closing frame, so other code that
    // reads the count there does not act on the same key press as if no dialog were up. Closed on
    // frame 100, it is released from frame 101 on.
    releaseDialogFrame_ = Time::frameCount() + 1;
    MoveFocusTo(openButton.get());
}

// Opened or closed by a tap, the focus moves without showing; by a key it shows where it went.
void ArcadeLookOptions::MoveFocusTo(GameObject* control) {
    EventSystem* events = EventSystem::current();
    if (events == nullptr || control == nullptr)
        return;
    if (Input::GetMouseButtonUp(0) || Input::GetMouseButtonDown(0) || Input::touchCount() > 0) {
        events->SelectByPointer(control);
    } else {
        events->SetSelectedGameObject(control);
    }
}

void ArcadeLookOptions::LateUpdate() {
    if (isOpen)
        KeepCardClearOfTheButton();
}

// Worked out on the screen, so the open button may sit anywhere: the card rises over it only when,
// at its resting height, the two would meet.
void ArcadeLookOptions::KeepCardClearOfTheButton() {
    RectTransform* box = card.get();
    const auto* button = openButton ? openButton->GetComponent<RectTransform>() : nullptr;
    // A card without height would make the scale below a division by zero.
    if (box == nullptr || button == nullptr || !(box->rect().height > 0))
        return;
    const Rect a = box->GetScreenRect(), b = button->GetScreenRect();
    const float pixelsPerUnit = a.height / box->rect().height;
    if (!(pixelsPerUnit > 0))
        return;
    // The card's bottom edge sits anchoredPosition.y units over its parent's bottom.
    const float parentBottom = a.y - box->anchoredPosition.y * pixelsPerUnit;
    // The test uses the resting height, not the current one; otherwise a raised card would look
    // clear of the button, drop back and rise again in turn.
    const float restingBottom = parentBottom + cardBottom * pixelsPerUnit;
    const bool meet =
        a.x < b.xMax() && b.x < a.xMax() && restingBottom < b.yMax() && b.y < restingBottom + a.height;
    // Converts the button's top edge back into the parent's units. With the parent's bottom at 100
    // pixels, the button's top at 180, 2 pixels per unit and a gap of 10, the card rises to 80 / 2
    // + 10 = 50.
    box->anchoredPosition.y = meet ? (b.yMax() - parentBottom) / pixelsPerUnit + cardGap : cardBottom;
}

void ArcadeLookOptions::Toggle() {
    if (isOpen) {
        Close();
    } else {
        Open();
    }
}

void ArcadeLookOptions::CountAsDialog(bool open) {
    if (open) {
        // Reopening before a pending release finds the hub still counted; a second increment would
        // never be taken back, as the release subtracts just one.
        if (countedHub_)
            return;
        // The hub is remembered so that the release lowers the same one that was raised, even if
        // UIEvents::instance has changed by then.
        countedHub_ = UIEvents::instance.get();
        if (UIEvents* hub = countedHub_.get())
            hub->visibleDialogCount += 1;
    } else {
        if (UIEvents* hub = countedHub_.get())
            hub->visibleDialogCount = std::max(0, hub->visibleDialogCount - 1);
        countedHub_ = nullptr;
    }
}

void ArcadeLookOptions::Update() {
    if (isOpen && (Input::GetKeyDown(KeyCode::Escape) || Input::GetPadButtonDown(1))) {
        Close();
        return;
    }
    // A reopened panel blocks a release left over from the last closing, and the next Close sets a
    // new frame for it; -1 means none is pending.
    if (!isOpen && releaseDialogFrame_ >= 0 && Time::frameCount() >= releaseDialogFrame_) {
        releaseDialogFrame_ = -1;
        CountAsDialog(false);
    }
}

} // namespace wb::Tarvolin
