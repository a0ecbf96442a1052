/*
 * Keeps the toggles of a group exclusive. Toggles register as they are enabled and report when
 * they go on, and the group answers by calling Set(false) on the others. EnsureValidState()
 * repairs the group at Start() and, after later registrations, in LateUpdate().
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ClassInfo.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace wb {

void ToggleGroup::Describe(ClassInfo<ToggleGroup>& c) {
    WB_FIELD(c, allowSwitchOff);
    WB_OPERATION(c, SetAllTogglesOff);
}

// Returns a new list, so callbacks that register or unregister toggles do not disturb a loop over
// it.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_) {
        if (Toggle* p = t.get())
            out.push_back(p);
    }
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles()) {
        if (t->isOn())
            out.push_back(t);
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    for (Toggle* t : toggles()) {
        if (t != &toggle && t->isOn())
            return true;
    }
    return false;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool keep = allowSwitchOff;
    // Lifted for the loop, since Toggle::Set() would otherwise refuse to switch off the last one.
    allowSwitchOff = true;
    for (Toggle* t : toggles())
        t->Set(false, sendCallback);
    allowSwitchOff = keep;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const Ref<Toggle>& t : toggles_) {
        if (t.get() == &toggle)
            return;
    }
    toggles_.emplace_back(&toggle);
    // Before Start() no check needs scheduling, because Start() makes one itself.
    if (started_)
        checkPending_ = true;
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Everything else switches off; allowed even without allowSwitchOff, since one stays on.
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : toggles()) {
        if (t != &toggle)
            t->Set(false, sendCallback);
    }
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> on = ActiveToggles();
    if (!allowSwitchOff && on.empty()) {
        const std::vector<Toggle*> all = toggles();
        if (!all.empty())
            all.front()->SetIsOn(true);
        return;
    }
    // The earliest registered wins: with A off and B and C on, B stays on and C goes off with its
    // event. This holds with allowSwitchOff too.
    if (on.size() > 1)
        NotifyToggleOn(*on.front(), true);
}

void ToggleGroup::Start() {
    started_ = true;
    EnsureValidState();
}

void ToggleGroup::LateUpdate() {
    if (!checkPending_)
        return;
    // Cleared before the check, so a toggle registered by a callback during it asks for another
    // check.
    checkPending_ = false;
    EnsureValidState();
}

} // namespace wb
