#pragma once

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "screens/DialogFocus.h"

#include <string>

namespace wb {

class Animator;
class Button;

// A toolkit dialog of the UI event hub: the exit and reset confirmations, the acknowledgement, the
// free message, the demo prompt and the dead end. Its animator plays it in on the trigger "On" and out
// on "Off" (with the bools "On" and "Off" following); the shared dimming backdrop, the scene object
// "BlackArea", dims on its trigger "Running" and clears when its bool "Running" goes false.
//
// Hidden, the dialog stays active: the "Off" animation takes its panel out of view. For keys and pads
// it selects firstSelected (else its first control) when it opens and gives the selection back when
// it closes; the back key presses its cancelButton.
class ConfirmDialog : public Component {
    WB_COMPONENT(ConfirmDialog, Component)
public:
    static void Describe(ClassInfo<ConfirmDialog>& c);

    static constexpr const char* BLACK_AREA_NAME = "BlackArea";

    Ref<Animator> animator;          // its own when not set
    Ref<Animator> blackAreaAnimator; // the animator of "BlackArea" when not set
    Ref<GameObject> firstSelected;   // the control keys start on; its first control when not set
    Ref<Button> cancelButton;        // pressed by Escape or the pad's back button while open
    bool isVisible = false;

    // --- The hub and the scene ------------------------------------------------------------------------
    // Writes the message into the first text among its children, then shows.
    virtual void Show(const std::string& message);
    virtual void Show();
    virtual void Hide();
    void ResetAnimationParameters();

    // --- Engine -------------------------------------------------------------------------------------
    void Awake() override;
    void Update() override;
    void Start() override {}

private:
    DialogFocus focus_;
};

} // namespace wb
