/*
 * Drives one page's animator and its active state, with every animator call skipped when no
 * animator was found.
 */
#include "consent/GDPRDialog.h"

#include "engine/ClassInfo.h"
#include "engine/anim/Animator.h"

namespace wb {

void GDPRDialog::Describe(ClassInfo<GDPRDialog>& c) {
    WB_FIELD(c, animator);
    WB_OPERATION(c, Show);
    WB_OPERATION(c, Hide);
    WB_OPERATION(c, ResetAnimationParameters);
}

void GDPRDialog::Awake() {
    if (!animator)
        animator = GetComponent<Animator>();
}

void GDPRDialog::Start() {
    // Being hidden and switched off here, the page stays inactive until Show activates it again.
    Hide();
    gameObject()->SetActive(false);
}

void GDPRDialog::Show() {
    gameObject()->SetActive(true);
    if (Animator* a = animator.get()) {
        // "Off" is cleared before "On" fires, so the flag left by Hide does not linger while the
        // page plays in.
        a->SetBool("Off", false);
        a->SetTrigger("On");
    }
}

void GDPRDialog::Hide() {
    if (Animator* a = animator.get()) {
        a->SetBool("On", false);
        a->SetBool("Off", true);
        a->SetTrigger("Off");
    }
}

void GDPRDialog::ResetAnimationParameters() {
    if (Animator* a = animator.get()) {
        a->SetBool("On", false);
        a->SetBool("Off", false);
    }
}

} // namespace wb
