#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace wb {

// A control that runs its onClick calls when pressed and released over it, or submitted with the
// keyboard or pad while selected.
class Button : public Selectable {
    WB_COMPONENT(Button, Selectable)
public:
    static void Describe(ClassInfo<Button>& c);

    UiEvent onClick;

    // Clicks the button as the player would (nothing when it is not interactable).
    void Press();

    void OnPointerClick() override { Press(); }
    void OnSubmit() override { Press(); }
};

} // namespace wb
