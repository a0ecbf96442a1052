#pragma once

#include "engine/Component.h"

namespace wb::Tarvolin {

// Hands the keyboard, pad and remote focus to a panel's first control when the panel shows, and can
// give it back. Shown after a tap, the focus moves without its ring (the player is pointing); after a
// key it shows where it went.
class TRVSelectButton : public Component {
    WB_COMPONENT(TRVSelectButton, Component)
public:
    static void Describe(ClassInfo<TRVSelectButton>& c);

    Ref<GameObject> selectedButton;
    Ref<GameObject> previousButton; // the control that had the focus before this one showed
    // Takes the focus back whenever nothing has it.
    bool forceSelect = false;

    // Reselects the control that had the focus before.
    void RevertSelection();

    // Gives a control the focus the way the player last moved it: without its ring after the pointer.
    static void SelectLikeTheLastMove(GameObject* control);

    void OnEnable() override;
    void Update() override;
};

} // namespace wb::Tarvolin
