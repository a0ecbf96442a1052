#pragma once

#include "engine/Component.h"

#include <string>
#include <vector>

namespace wb {
class Toggle;
}

namespace wb::Tarvolin {

class TRVGameController;

// A group of toolkit toggles that picks one of the tiles' stored looks. The toggles are controls
// below this object named by the index they stand for ("0", "1", ...); each toggle's change action
// calls OnSelectionChanged with its index. Exactly the toggle of the stored index is on.
//
// Starting only shows the stored choice: the toggles are set without running their change actions,
// so opening the panel neither clicks nor stores anything.
class SelectionToggle : public Component {
    WB_COMPONENT(SelectionToggle, Component)
public:
    static void Describe(ClassInfo<SelectionToggle>& c);

    Ref<TRVGameController> gameController; // the first one in the scene when not set
    bool isStarted = false;
    // Set while the toggles are being switched, so the change actions that switching sets off are
    // not taken for new choices.
    bool isToggling = false;

    // A toggle's change action: stores the index, clicks, re-applies the look to every tile and
    // shows the new choice. Ignored before start and while toggling.
    void OnSelectionChanged(int index);

    // The toggles below this object, inactive ones included, in hierarchy order.
    std::vector<Toggle*> Toggles() const;
    // Turns on the toggle named `index` and every other one off.
    void SetToggles(int index, bool notify) const;
    // Shows the stored choice again without running the change actions: another group (the look
    // panel and the options both have one) or a reset may have changed it.
    void ShowStoredChoice();

    void OnEnable() override;

protected:
    virtual int StoredIndex() const = 0;
    virtual void StoreIndex(int index) const = 0;
    // The round controller's operation that re-applies this look.
    virtual const char* ApplyOperation() const = 0;

private:
    void ApplyToEveryTile(int index);
};

} // namespace wb::Tarvolin
