#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace wb {

class Graphic;
class ToggleGroup;

// An on/off control. A click or a submit flips it; in a group that must keep one on, clicking the
// one that is on leaves it on. `graphic` (a check mark) is shown exactly while on.
class Toggle : public Selectable {
    WB_COMPONENT(Toggle, Selectable)
public:
    static void Describe(ClassInfo<Toggle>& c);

    Ref<ToggleGroup> group;
    Ref<Graphic> graphic;
    UiEvent onValueChanged; // runs with the new state (a bool) unless a call names its own argument

    bool isOn() const { return isOn_; }
    // Sets the state and runs onValueChanged when it changes; turning on turns the group's others off.
    void SetIsOn(bool on);
    // Sets the state without running onValueChanged (the group's others still turn off, silently).
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick() override;
    void OnSubmit() override { OnPointerClick(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic() const;

    bool isOn_ = false;
};

} // namespace wb
