#pragma once

#include "engine/Component.h"

#include <vector>

namespace wb {

class Toggle;

// Toggles that exclude each other: turning one on turns the others off. Unless allowSwitchOff, exactly
// one is on once the group has started (the first registered when none was). Toggles that come back
// (their panel shown again) are checked at the end of the frame, once all of them are back: the one
// that was on stays on, rather than the first to return.
class ToggleGroup : public Component {
    WB_COMPONENT(ToggleGroup, Component)
public:
    static void Describe(ClassInfo<ToggleGroup>& c);

    bool allowSwitchOff = false;

    // Live toggles of the group in the order they joined it (scene order for a loaded scene).
    std::vector<Toggle*> toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool sendCallback = true);

    // --- Called by Toggle ------------------------------------------------------------------------
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyOtherOn(const Toggle& toggle) const;

    void Start() override;
    void LateUpdate() override;

private:
    void EnsureValidState();

    std::vector<Ref<Toggle>> toggles_;
    bool started_ = false;
    bool checkPending_ = false; // a toggle joined since the group last checked its state
};

} // namespace wb
