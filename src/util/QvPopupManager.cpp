/*
 * Runs a stack of waiting popups beside one current slot. AddPopup pushes and calls PlayNext,
 * which fills the slot when it is free; completion frees the slot through the popup's callback and
 * calls PlayNext again. RefreshState copies the outcome into the two dump fields, so it has to
 * follow each change.
 */
#include "util/QvPopupManager.h"

#include "engine/Log.h"
#include "util/QvPopup.h"

namespace wb {

void QvPopupManager::Describe(ClassInfo<QvPopupManager>& c) {
    c.State("waitingCount", &QvPopupManager::waitingCount_);
    c.State("isPlaying", &QvPopupManager::currentPlaying_);
    WB_OPERATION(c, StopAllPopups);
    WB_OPERATION(c, PlayNext);
}

bool QvPopupManager::AddPopup(QvPopup* popup, const Arg& param, const Arg& param2) {
    if (popup == nullptr) {
        Debug::LogError("QvPopupManager::AddPopup on ", gameObject()->path(), ": no popup");
        return true;
    }
    PopupSet set;
    set.popup = popup;
    set.parameter = param;
    set.parameter2 = param2;
    // Holds a Ref, not a bare `this`, so a completion that arrives after the manager is gone is
    // ignored.
    popup->onPopupCompletedCallback = [self = Ref<QvPopupManager>(this)](QvPopup* completed) {
        if (QvPopupManager* manager = self.get())
            manager->OnPopupCompletedCallback(completed);
    };
    popupSets.push_back(std::move(set));
    PlayNext();
    // PlayNext returns without refreshing while a popup plays, so the new waiting count is
    // recorded here.
    RefreshState();
    return true;
}

bool QvPopupManager::PlayNext() {
    if (currentPopupSet && currentPopupSet->isStarted && !currentPopupSet->isFinished &&
        currentPopupSet->popup)
        return false;
    // Popups removed while they waited are passed over.
    while (!popupSets.empty() && !popupSets.back().popup)
        popupSets.pop_back();
    if (popupSets.empty()) {
        RefreshState();
        return false;
    }
    // The set leaves the stack before Show and Play, since a popup that completes inside Play
    // re-enters PlayNext.
    currentPopupSet = std::move(popupSets.back());
    popupSets.pop_back();
    currentPopupSet->isStarted = true;
    QvPopup* popup = currentPopupSet->popup.get();
    popup->parameter = currentPopupSet->parameter;
    popup->parameter2 = currentPopupSet->parameter2;
    popup->isCompleted = false;
    RefreshState();
    // Shown first, so an Awake triggered by activation resets the popup before Play and not after
    // it.
    popup->Show();
    popup->Play();
    return true;
}

void QvPopupManager::StopAllPopups() {
    if (currentPopupSet && currentPopupSet->popup)
        currentPopupSet->popup->Stop();
}

void QvPopupManager::OnPopupCompletedCallback(QvPopup* popup) {
    // Must precede PlayNext, which refuses to go on while the current set is unfinished.
    if (currentPopupSet)
        currentPopupSet->isFinished = true;
    if (popup != nullptr)
        popup->Hide();
    RefreshState();
    PlayNext();
}

void QvPopupManager::RefreshState() {
    waitingCount_ = static_cast<int>(popupSets.size());
    currentPlaying_ = currentPopupSet && currentPopupSet->isStarted && !currentPopupSet->isFinished;
}

} // namespace wb
