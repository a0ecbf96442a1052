/*
 * Opens and closes a popup by playing animator states; Open also plays a sound. A missing Animator
 * or sound manager skips just that part.
 */
#include "util/QvPopupAnimator.h"

#include "audio/SoundFxManager.h"
#include "engine/anim/Animator.h"

namespace wb {

void QvPopupAnimator::Describe(ClassInfo<QvPopupAnimator>& c) {
    WB_FIELD(c, openSound);
    WB_FIELD(c, customSound);
    WB_OPERATION(c, Open);
    WB_OPERATION(c, Close);
    WB_OPERATION(c, SetText);
}

void QvPopupAnimator::Open() {
    if (SoundFxManager* sounds = SoundFxManager::GetInstance())
        sounds->Play(customSound ? customSound : openSound);
    // Cleared even when no sound manager took it, so it does not carry over to a later Open.
    customSound = nullptr;
    if (auto* animator = GetComponent<Animator>())
        animator->Play("Open");
}

void QvPopupAnimator::Close() {
    if (auto* animator = GetComponent<Animator>())
        animator->Play("Close");
}

void QvPopupAnimator::SetText(const std::string& /*message*/) {}

} // namespace wb
