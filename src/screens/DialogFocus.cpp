/*
 * Holds input for an open dialog by switching its modal canvases on, and moves the event system's
 * selection into the dialog and back out. Init must come first: it records which canvases are
 * modal and clears their flags, and Take and GiveBack then set and clear the flag on just those.
 * Take also stores the frame number that BackKeyPressed compares with and the former selection
 * that GiveBack restores.
 */
#include "screens/DialogFocus.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace wb {

namespace {
bool IsInside(const GameObject* object, const GameObject& root) {
    return object != nullptr && object->transform().IsChildOf(&root.transform());
}
} // namespace

void DialogFocus::Init(GameObject& dialog) {
    modalCanvases_.clear();
    for (Canvas* c : dialog.GetComponentsInChildren<Canvas>(true)) {
        // Running this again while the dialog is closed would find the flags already cleared and
        // forget the recorded canvases.
        if (c->modal) {
            modalCanvases_.emplace_back(c);
            c->modal = false;
        }
    }
}

void DialogFocus::Take(GameObject& dialog, GameObject* firstSelected) {
    openedFrame_ = Time::frameCount();
    for (const Ref<Canvas>& c : modalCanvases_) {
        if (c)
            c->modal = true;
    }
    EventSystem* events = EventSystem::current();
    if (events == nullptr)
        return;
    GameObject* target = firstSelected;
    if (target == nullptr) {
        // Its panel may still be switched off by the closed pose; the animation brings it in.
        if (auto* control = dialog.GetComponentInChildren<Selectable>(true))
            target = control->gameObject();
    }
    if (target == nullptr)
        return;
    GameObject* current = events->currentSelectedGameObject();
    // When the selection is already inside, as on a second Take, the earlier memory is kept;
    // otherwise closing would go back to one of the dialog's own controls.
    if (!IsInside(current, dialog))
        before_ = current;
    events->SetSelectedGameObject(target);
}

void DialogFocus::GiveBack(GameObject& dialog) {
    // Comes before the early return below, so the hold ends even with no event system or with the
    // selection elsewhere.
    for (const Ref<Canvas>& c : modalCanvases_) {
        if (c)
            c->modal = false;
    }
    EventSystem* events = EventSystem::current();
    if (events == nullptr || !IsInside(events->currentSelectedGameObject(), dialog))
        return;
    GameObject* before = before_.get();
    // If the former control is gone or inactive, the selection is cleared rather than left inside
    // the closing dialog.
    events->SetSelectedGameObject(before != nullptr && before->activeInHierarchy() ? before : nullptr);
    before_.reset();
}

bool DialogFocus::BackKeyPressed() const {
    const InputSystem& in = Input::State();
    return Time::frameCount() != openedFrame_ && (in.GetKeyDown(KeyCode::Escape) || in.GetPadButtonDown(1));
}

} // namespace wb
