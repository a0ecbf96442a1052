/*
 * Opens and closes a panel by driving its animator and its keyboard focus together. Show and Hide
 * both set open_, and Update listens for the back key only while it is true. Enabling the
 * component runs Hide, so a caller activates the object first and calls Show after it.
 */
#include "screens/ToolkitPanel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace wb {

void ToolkitPanel::Describe(ClassInfo<ToolkitPanel>& c) {
    WB_FIELD(c, dialogAnimator);
    WB_FIELD(c, firstSelected);
    WB_FIELD(c, cancelButton);
    WB_OPERATION(c, Show);
    WB_OPERATION(c, Hide);
    WB_OPERATION(c, SetTitleText);
    WB_OPERATION(c, SetText);
}

void ToolkitPanel::Awake() {
    focus_.Init(*gameObject());
    if (!dialogAnimator)
        dialogAnimator = GetComponent<Animator>();
}

void ToolkitPanel::Update() {
    if (open_ && cancelButton && focus_.BackKeyPressed())
        cancelButton->Press();
}

void ToolkitPanel::OnEnable() {
    Hide();
}

void ToolkitPanel::Show() {
    open_ = true;
    if (Animator* a = dialogAnimator.get()) {
        a->SetBool("Running", true);
        a->SetTrigger("Running");
    }
    focus_.Take(*gameObject(), firstSelected.get());
}

void ToolkitPanel::Hide() {
    open_ = false;
    StopAllCoroutines();
    if (Animator* a = dialogAnimator.get()) {
        a->SetBool("Running", false);
        // Drops a trigger that Show set and no transition has used yet, so it can't start the
        // panel after this Hide.
        a->ResetTrigger("Running");
    }
    focus_.GiveBack(*gameObject());
}

void ToolkitPanel::SetTitleText(const std::string& text) {
    SetChildText("TitleText", text);
}

void ToolkitPanel::SetText(const std::string& text) {
    SetChildText("Text", text);
}

namespace {
// Searches depth first: a child's whole subtree comes before its next sibling, and the first match
// wins. The root's own name is not tested.
GameObject* DescendantNamed(GameObject& root, const std::string& name) {
    for (GameObject* child : root.children()) {
        if (child->name() == name)
            return child;
        if (GameObject* found = DescendantNamed(*child, name))
            return found;
    }
    return nullptr;
}
} // namespace

void ToolkitPanel::SetChildText(const std::string& child, const std::string& text) {
    GameObject* o = DescendantNamed(*gameObject(), child);
    // TextMesh is tried only when the object has no Text; a missing object ends in the warning.
    if (auto* t = o != nullptr ? o->GetComponent<Text>() : nullptr)
        t->text = text;
    else if (auto* mesh = o != nullptr ? o->GetComponent<TextMesh>() : nullptr)
        mesh->text = text;
    else
        Debug::LogWarning(GetType().name, " ", gameObject()->path(), " has no text \"", child, "\"");
}

} // namespace wb
