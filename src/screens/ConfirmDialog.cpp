/*
 * Opens and closes a dialog by setting animator parameters, while a DialogFocus moves the
 * selection and the modal hold along with it. Awake has to run before the focus is first taken,
 * since it collects the modal canvases and looks up the animators left unset. Show and Hide both
 * set the visible flag first, then drive the backdrop and the dialog's own animator, and deal with
 * the focus last. The flag also decides whether Update listens to the back key.
 */
#include "screens/ConfirmDialog.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace wb {

void ConfirmDialog::Describe(ClassInfo<ConfirmDialog>& c) {
    WB_FIELD(c, animator);
    WB_FIELD(c, blackAreaAnimator);
    WB_FIELD(c, firstSelected);
    WB_FIELD(c, cancelButton);
    WB_STATE(c, isVisible);
    c.Operation("Show", static_cast<void (ConfirmDialog::*)()>(&ConfirmDialog::Show));
    WB_OPERATION(c, Hide);
    WB_OPERATION(c, ResetAnimationParameters);
}

void ConfirmDialog::Awake() {
    focus_.Init(*gameObject());
    if (!animator)
        animator = GetComponent<Animator>();
    if (!blackAreaAnimator) {
        if (GameObject* blackArea = GameObject::Find(BLACK_AREA_NAME))
            blackAreaAnimator = blackArea->GetComponent<Animator>();
    }
}

void ConfirmDialog::Update() {
    // Pressing the button instead of calling Hide makes the key take the same path as a press of
    // that button. With no cancelButton the key does nothing.
    if (isVisible && cancelButton && focus_.BackKeyPressed())
        cancelButton->Press();
}

void ConfirmDialog::Show(const std::string& message) {
    // The search includes inactive children, because a closed panel may be switched off. A Text is
    // preferred to a TextMesh, and with neither the dialog still opens after the warning.
    if (auto* text = GetComponentInChildren<Text>(true))
        text->text = message;
    else if (auto* mesh = GetComponentInChildren<TextMesh>(true))
        mesh->text = message;
    else
        Debug::LogWarning("ConfirmDialog ", gameObject()->path(), " has no text for \"", message, "\"");
    Show();
}

void ConfirmDialog::Show() {
    isVisible = true;
    gameObject()->SetActive(true);
    if (Animator* backdrop = blackAreaAnimator.get()) {
        backdrop->SetBool("Running", true);
        backdrop->SetTrigger("Running");
    }
    if (Animator* a = animator.get()) {
        a->SetBool("Off", false);
        // A close that came while it was already closed must not play it straight out again.
        a->ResetTrigger("Off");
        a->SetTrigger("On");
    }
    focus_.Take(*gameObject(), firstSelected.get());
}

void ConfirmDialog::Hide() {
    isVisible = false;
    if (Animator* backdrop = blackAreaAnimator.get())
        backdrop->SetBool("Running", false);
    if (Animator* a = animator.get()) {
        a->SetBool("On", false);
        a->SetBool("Off", true);
        // An "On" trigger not yet consumed would otherwise play the dialog in again after it was
        // closed.
        a->ResetTrigger("On");
        a->SetTrigger("Off");
    }
    focus_.GiveBack(*gameObject());
}

void ConfirmDialog::ResetAnimationParameters() {
    if (Animator* a = animator.get())
        a->SetBool("On", false);
}

} // namespace wb
