/*
 * Works out how a control looks from the pointer, the selection and its interactable flag. The
 * pointer handlers and SetPointerInside() only set flags, while the selection itself is kept by
 * the event system. currentState() reduces these to one state and ApplyTransition() turns that
 * state into a tint, so a changed flag shows only at the next ApplyTransition(). Enabling adds the
 * control to the UI system and disabling takes it out again.
 */
#include "engine/ui/Selectable.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace wb {

void Selectable::Describe(ClassInfo<Selectable>& c) {
    WB_FIELD(c, interactable);
    WB_FIELD(c, transition);
    WB_FIELD(c, targetGraphic);
    WB_FIELD(c, normalColor);
    WB_FIELD(c, highlightedColor);
    WB_FIELD(c, pressedColor);
    WB_FIELD(c, selectedColor);
    WB_FIELD(c, disabledColor);
    WB_FIELD(c, navigable);
    WB_FIELD(c, selectionMark);
    WB_FIELD(c, selectOnLeft);
    WB_FIELD(c, selectOnRight);
    WB_FIELD(c, selectOnUp);
    WB_FIELD(c, selectOnDown);
    WB_OPERATION(c, Select);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !isPendingDestroy();
}

bool Selectable::IsSelected() const {
    const EventSystem* es = EventSystem::current();
    return es != nullptr && es->currentSelectedGameObject() == gameObject();
}

Selectable* Selectable::NeighbourFor(MoveDirection direction) const {
    switch (direction) {
    case MoveDirection::Left:
        return selectOnLeft.get();
    case MoveDirection::Right:
        return selectOnRight.get();
    case MoveDirection::Up:
        return selectOnUp.get();
    case MoveDirection::Down:
        return selectOnDown.get();
    }
    return nullptr;
}

SelectionState Selectable::currentState() const {
    // The order of the tests is the priority: a selected control under the pointer shows as
    // Selected, not Highlighted. A press dragged off the control stops showing as Pressed, though
    // IsPressed() stays true until OnPointerUp() or OnDisable().
    if (!interactable)
        return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_)
        return SelectionState::Pressed;
    if (IsSelected())
        return SelectionState::Selected;
    if (pointerInside_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current())
        es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(Vec2) {
    pointerDown_ = true;
    pointerInside_ = true;
}

void Selectable::OnDrag(Vec2) {}

void Selectable::OnPointerUp(Vec2) {
    pointerDown_ = false;
}

void Selectable::ApplyTransition() {
    // Handled before the early return below, so the mark also works with transition None or
    // without a target graphic.
    if (GameObject* mark = selectionMark.get()) {
        const EventSystem* es = EventSystem::current();
        const bool show = IsInteractable() && IsSelected() && es != nullptr && !es->selectedByPointer();
        if (mark->activeSelf() != show)
            mark->SetActive(show);
    }
    Graphic* g = targetGraphic.get();
    if (g == nullptr || transition != SelectableTransition::ColorTint)
        return;
    switch (currentState()) {
    case SelectionState::Normal:
        g->stateTint = normalColor;
        break;
    case SelectionState::Highlighted:
        g->stateTint = highlightedColor;
        break;
    case SelectionState::Pressed:
        g->stateTint = pressedColor;
        break;
    case SelectionState::Selected:
        g->stateTint = selectedColor;
        break;
    case SelectionState::Disabled:
        g->stateTint = disabledColor;
        break;
    }
}

void Selectable::Awake() {
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UiSystem::Current().AddSelectable(*this);
    ApplyTransition();
}

void Selectable::OnDisable() {
    // Cleared before ApplyTransition(), so the control is not left with a Pressed or Highlighted
    // tint and does not start from an old press when enabled again.
    pointerDown_ = pointerInside_ = false;
    if (auto* ui = Engine::Current().FindSystem<UiSystem>())
        ui->RemoveSelectable(*this);
    ApplyTransition();
}

} // namespace wb
