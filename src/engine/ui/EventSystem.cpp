/*
 * Holds the selected object and whether the pointer chose it. Both public setters go through
 * Select, which stores the new state and then has the Selectables on the old and new objects apply
 * their transitions. The component registers with UiSystem when enabled, and current() asks that
 * system which one is live.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace wb {

void EventSystem::Describe(ClassInfo<EventSystem>& c) {
    WB_FIELD(c, firstSelectedGameObject);
    WB_FIELD(c, sendNavigationEvents);
    c.State("currentSelectedGameObject", &EventSystem::selected_);
    WB_OPERATION(c, SetSelectedGameObject);
}

EventSystem* EventSystem::current() {
    // Either lookup may come back null, so asking with no engine or no UI system gives null.
    Engine* engine = Engine::TryCurrent();
    UiSystem* ui = engine != nullptr ? engine->FindSystem<UiSystem>() : nullptr;
    return ui != nullptr ? ui->eventSystem() : nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() const {
    return selected_.get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    Select(object, false);
}

void EventSystem::SelectByPointer(GameObject* object) {
    Select(object, true);
}

void EventSystem::Select(GameObject* object, bool byPointer) {
    GameObject* old = selected_.get();
    // The same object can still need a new look: selecting by keyboard what the pointer had
    // pressed changes only byPointer_, yet the selection mark has to appear.
    const bool markChanges = byPointer_ != byPointer;
    byPointer_ = byPointer;
    if (old == object && !markChanges)
        return;
    selected_ = object;
    // Tints follow at once, so a selection made in code shows in the same frame.
    for (GameObject* o : {old, object}) {
        if (o == nullptr)
            continue;
        for (Selectable* s : o->GetComponents<Selectable>())
            s->ApplyTransition();
    }
}

bool EventSystem::IsPointerOverGameObject() const {
    const InputSystem* input = Engine::Current().FindSystem<InputSystem>();
    UiSystem* ui = Engine::Current().FindSystem<UiSystem>();
    return input != nullptr && ui != nullptr && ui->ClaimsPointer(input->mousePosition());
}

void EventSystem::Start() {
    // A selection made before Start runs is kept.
    if (GameObject* first = firstSelectedGameObject.get(); first != nullptr && selected_.get() == nullptr) {
        SetSelectedGameObject(first);
    }
}

void EventSystem::OnEnable() {
    UiSystem::Current().AddEventSystem(*this);
}

void EventSystem::OnDisable() {
    if (auto* ui = Engine::Current().FindSystem<UiSystem>())
        ui->RemoveEventSystem(*this);
}

} // namespace wb
