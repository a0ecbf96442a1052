#pragma once

#include "screens/RubberButton.h"

namespace wb {

// A button that clicks as soon as it is pressed (with the click sound, without a bounce). Its
// release still sends the pre-click but never a second click. "SelectedState" is a child the
// screen shows for the chosen entry of a list; it is hidden when the button is created.
class SelectableButton : public RubberButton {
    WB_COMPONENT(SelectableButton, RubberButton)
public:
    static void Describe(ClassInfo<SelectableButton>& c);

    Ref<GameObject> selectedStateLayer;

    void Awake() override;
    void OnMouseDown() override;
    // The click came at the press, so no release is a click.
    bool IsValidClick() override;

    void ShowSelectedState();
    void HideSelectedState();
};

} // namespace wb
