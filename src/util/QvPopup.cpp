/*
 * Supplies the default popup behaviour: sound through the SoundFxManager, visibility through the
 * object's active state, and completion through a callback.
 */
#include "util/QvPopup.h"

#include "audio/SoundFxManager.h"

namespace wb {

void QvPopup::Describe(ClassInfo<QvPopup>& c) {
    WB_FIELD(c, sound);
    WB_STATE(c, isCompleted);
    WB_OPERATION(c, PlaySound);
    WB_OPERATION(c, Hide);
    WB_OPERATION(c, Show);
    WB_OPERATION(c, Play);
    WB_OPERATION(c, DispatchCompleteEvent);
    WB_OPERATION(c, Stop);
    WB_OPERATION(c, Destroy);
}

void QvPopup::PlaySound() {
    if (SoundFxManager* sounds = SoundFxManager::GetInstance())
        sounds->Play(sound);
}

void QvPopup::Hide() {
    gameObject()->SetActive(false);
}

void QvPopup::Show() {
    gameObject()->SetActive(true);
}

void QvPopup::DispatchCompleteEvent() {
    // Set before the callback, which may replay this popup and reset the flag for the new run.
    isCompleted = true;
    if (onPopupCompletedCallback)
        onPopupCompletedCallback(this);
}

void QvPopup::Destroy() {
    // The qualifier is needed: a bare Destroy would find this member, which takes no argument.
    wb::Destroy(gameObject());
}

} // namespace wb
