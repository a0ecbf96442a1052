#pragma once

#include "engine/RunStatic.h"
#include "screens/DialogClosedTouchFunction.h"
#include "screens/ScreenController.h"

namespace wb {

class TextMesh;

// A dialog placed in the world that is itself a screen: it pops into view (scaling up at the screen's
// centre) or, with useSlidingAnimation, slides from its resting place off screen to the middle and
// back. Its buttons (world buttons with the dialog as handler) are answered in HandleButtonClick; any
// press also sends dialogClosedFunction to the scene. Only one screen dialog is visible at a time: the
// class-wide record of it keeps keyboard navigation to the visible dialog's own buttons.
//
// Children it looks for: "Text" (a text mesh, the dialog's message) and "ContinueButton". With a
// ButtonController on the same object, arrows and Enter move between its buttons; without one, Enter
// dismisses the visible dialog.
//
// Its start does not run the screen start (no music change, consent or ads for a dialog).
class GenericDialogController : public ScreenController {
    WB_COMPONENT(GenericDialogController, ScreenController)
public:
    static void Describe(ClassInfo<GenericDialogController>& c);

    static constexpr float POP_SECONDS = 0.5f;       // the scale-up, and the wait before hiding
    static constexpr float SLIDE_IN_SECONDS = 0.25f; // real time, elastic
    static constexpr float SLIDE_OUT_SECONDS = 1.5f; // real time, elastic
    static constexpr float POP_TILT_DEGREES = 1.0f;  // about x, straightened as it pops
    static constexpr float POP_DEPTH = 1.0f;         // in front of the main camera

    // A screen dialog is visible, and which one (none when the last one shown has been hidden).
    static RunStatic<bool> isDialogVisible;
    static RunStatic<Ref<GenericDialogController>> currentlyVisibleDialog;

    // --- Set in the scene ---------------------------------------------------------------------------
    DialogClosedTouchFunction dialogClosedFunction; // sent on every button press
    bool useSlidingAnimation = false;
    Ref<GameObject> mContinueButton; // the child "ContinueButton" when not set

    // --- State --------------------------------------------------------------------------------------
    Ref<TextMesh> textField; // the child "Text"
    bool hasButtonController = false;
    Vec3 originalScaling{1, 1, 1};  // local scale at start: what the pop grows to
    Vec3 transformOriginalPosition; // world position when created: where sliding returns to
    bool isReady = false;           // created; sliding waits for it
    bool coversBanner = false;      // shown, and so holding the ad banner off the screen

    // --- Screens and scene --------------------------------------------------------------------------
    using ScreenController::Show;
    virtual void onShowingAnimationCompleted() {}
    // Shows (activates, pops or slides in, plays its own sound) or hides (slides out, or hides
    // POP_SECONDS later); the visibility record follows at once. shouldAdjustPosition puts a popping
    // dialog under the screen's centre first.
    virtual void Show(bool shouldShow, bool shouldAdjustPosition);
    // Show(shouldShow, true), for scene data and automation, which pass one argument.
    void ShowDialog(bool shouldShow) { Show(shouldShow, true); }
    void SlideToShow();
    void SlideToHide();
    // Switches the renderers of the object (the dialog itself when none is given) and of all its
    // descendants, activates or deactivates the dialog, and updates the visibility record.
    virtual void ShowWithoutAnimation(bool shouldShow, GameObject* object);
    void HideWithoutAnimation();
    void SetText(const std::string& text);
    bool IsVisible() override;
    void SetDialogVisibleFlags(bool shouldShow);
    // Hides the visible dialog, if any, without animation.
    static void DismissCurrentlyVisibleDialog();
    static GenericDialogController* CurrentlyVisibleDialog();

    // --- Its buttons ----------------------------------------------------------------------------------
    void HandleButtonPreClick(GenericButton* button) override;
    // "ContinueButton" goes through the loading relay; then dialogClosedFunction is sent.
    void HandleButtonClick(GenericButton* button) override;

    // --- Engine -------------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace wb
