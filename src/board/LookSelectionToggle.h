#pragma once

#include "engine/Component.h"

#include <vector>

namespace wb {

class Toggle;

// A group of toolkit toggles that picks one of the board tiles' stored looks: each toggle below this
// object stands for a number, and its change action calls OnSelectionChanged with that number. When
// the group first becomes active exactly the toggle of the stored number is switched on (without
// running change actions, so opening the options neither clicks nor stores). Tiles take the new look
// the next time they are shown.
class LookSelectionToggle : public Component {
    WB_COMPONENT(LookSelectionToggle, Component)
public:
    static void Describe(ClassInfo<LookSelectionToggle>& c);

    bool hasShownStoredChoice = false;

    // A toggle's change action. Only the toggle being switched on counts: the one a group switches off
    // at the same time reports its own number too.
    void OnSelectionChanged(int number);

    // The toggles below this object, inactive ones included, in hierarchy order.
    std::vector<Toggle*> Toggles() const;

    void OnEnable() override;

protected:
    // The number a toggle stands for, or 0 for none.
    virtual int NumberOf(const Toggle& toggle, int position) const = 0;
    virtual int StoredNumber() const = 0;
    virtual void StoreNumber(int number) const = 0;
};

} // namespace wb
