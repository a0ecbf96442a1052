/*
 * Keeps an on/off state in step with its check mark and its group. Clicks, submits and the public
 * setters all pass through Set(), which asks the group whether switching off is allowed and tells
 * it when the toggle goes on. The toggle is in the group's list only while enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ClassInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace wb {

void Toggle::Describe(ClassInfo<Toggle>& c) {
    c.Field("isOn", &Toggle::isOn_);
    WB_FIELD(c, group);
    WB_FIELD(c, graphic);
    WB_FIELD(c, onValueChanged);
    WB_OPERATION(c, SetIsOn);
    WB_OPERATION(c, SetIsOnWithoutNotify);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    // This also ends the exchange with the group, whose NotifyToggleOn() calls Set(false) on
    // toggles that are already off.
    if (on == isOn_)
        return;
    ToggleGroup* g = group.get();
    const bool grouped = g != nullptr && g->isActiveAndEnabled() && isActiveAndEnabled();
    if (!on && grouped && !g->allowSwitchOff && !g->AnyOtherOn(*this))
        return; // the last one stays on
    isOn_ = on;
    // isOn_ is stored first, so callbacks of the toggles switched off here already see this one
    // on. Their events run before this toggle's own.
    if (on && grouped)
        g->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify)
        onValueChanged.Invoke(*this, isOn_);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group.get())
        old->UnregisterToggle(*this);
    group = newGroup;
    // An inactive toggle joins later, in OnEnable().
    if (newGroup != nullptr && isActiveAndEnabled()) {
        newGroup->RegisterToggle(*this);
        if (isOn_)
            newGroup->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnPointerClick() {
    if (!IsInteractable())
        return;
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = graphic.get())
        g->SetEnabled(isOn_);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::Start() {
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
    if (ToggleGroup* g = group.get())
        g->RegisterToggle(*this);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.get())
        g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

} // namespace wb
