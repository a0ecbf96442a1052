#pragma once

#include "engine/Math.h"
#include "screens/IButtonHandler.h"

namespace wb {

class ButtonController;
class GenericButton;

// The base of every screen, board and dialog controller: a button handler that slides into view at
// the centre and back to where it was created, keeps an eye on the screen size, and hands its first
// button to the keyboard navigation on the same object.
class SectionController : public IButtonHandler {
    WB_COMPONENT(SectionController, IButtonHandler)
public:
    static void Describe(ClassInfo<SectionController>& c);

    static constexpr float SLIDE_TIME = 1.0f;

    // --- Set in the scene ---------------------------------------------------------------------------
    std::string initialAction;       // one of its own operations, run as soon as it starts
    Ref<GenericButton> activeButton; // the button to highlight first

    // --- State --------------------------------------------------------------------------------------
    int lastScreenWidth = 0, lastScreenHeight = 0; // at the last AdjustPositions
    Vec3 initialPosition;                          // where it was created: its hidden place
    float startDisplayTime = 0;                    // game time of the last Show
    bool isVisible = true;
    bool isFirstAction = true; // until the first Show or Hide
    Ref<ButtonController> buttonController;

    // --- Handler ------------------------------------------------------------------------------------
    void HandleButtonPreClick(GenericButton* button) override;
    void HandleButtonClick(GenericButton* button) override;

    // --- Lifecycle ----------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    // Subclasses with their own per-frame step call this from it: it lays out again when the screen
    // size has changed.
    void Update() override;

    // --- Showing and hiding ---------------------------------------------------------------------------
    virtual void Hide();
    virtual void Deactivate();
    virtual void Show();
    virtual void ActivateButtonController();
    // Records the screen size; subclasses lay themselves out and then call it.
    virtual void AdjustPositions();
    virtual void onDoneHiding();
    virtual void onDoneShowing();
    virtual bool IsVisible();
    virtual void ShowTitleBoard() {}
};

} // namespace wb
