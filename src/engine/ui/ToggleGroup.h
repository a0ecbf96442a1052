#pragma once

#include "engine/Component.h"

#include <vector>

namespace wb {

class Toggle;

// Toggles that exclude each other: turning one on turns the others off. Unless allowSwitchOff, exactly
// one is on once the group has started (the first registered when none was).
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

private:
    void EnsureValidState();

    std::vector<Ref<Toggle>> toggles_;
    bool started_ = false;
};

} // namespace wb
