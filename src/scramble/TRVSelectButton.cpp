/*
 * Moves the input focus to selectedButton when enabled and notes which control had it, so that
 * RevertSelection can hand it back. With forceSelect on, Update checks the focus each frame and
 * reclaims it once it is lost. Without a current EventSystem none of this has an effect.
 */
#include "scramble/TRVSelectButton.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace wb::Tarvolin {

void TRVSelectButton::Describe(ClassInfo<TRVSelectButton>& c) {
    WB_FIELD(c, selectedButton);
    WB_FIELD(c, forceSelect);
    WB_STATE(c, previousButton);
    WB_OPERATION(c, RevertSelection);
}

void TRVSelectButton::SelectLikeTheLastMove(GameObject* control) {
    EventSystem* events = EventSystem::current();
    if (events == nullptr || control == nullptr)
        return;
    if (events->selectedByPointer()) {
        events->SelectByPointer(control);
    } else {
        events->SetSelectedGameObject(control);
    }
}

void TRVSelectButton::OnEnable() {
    // Read before the focus moves below; afterwards it would be selectedButton itself.
    if (EventSystem* events = EventSystem::current())
        previousButton = events->currentSelectedGameObject();
    SelectLikeTheLastMove(selectedButton.get());
}

void TRVSelectButton::Update() {
    if (!forceSelect)
        return;
    EventSystem* events = EventSystem::current();
    const GameObject* selected = events != nullptr ? events->currentSelectedGameObject() : nullptr;
    // A control that has the focus but is hidden counts as lost focus too.
    if (selected == nullptr || !selected->activeInHierarchy())
        SelectLikeTheLastMove(selectedButton.get());
}

void TRVSelectButton::RevertSelection() {
    if (EventSystem* events = EventSystem::current())
        events->SetSelectedGameObject(previousButton.get());
}

} // namespace wb::Tarvolin
