#pragma once

#include "engine/RunStatic.h"
#include "screens/SectionController.h"

namespace wb {

// A dialog placed in the world that is itself a screen controller. Only one is visible at a time;
// the class-wide record of it lets keyboard navigation keep to the visible dialog's own buttons.
//
// This is the part the buttons and the navigation rely on: the visibility record and showing or
// hiding without animation. The animated showing, the texts and the closed-notification build on it.
class GenericDialogController : public SectionController {
    WB_COMPONENT(GenericDialogController, SectionController)
public:
    static void Describe(ClassInfo<GenericDialogController>& c);

    // A screen dialog is visible, and which one (none when the last one shown has been hidden).
    static RunStatic<bool> isDialogVisible;
    static RunStatic<Ref<GenericDialogController>> currentlyVisibleDialog;

    // Switches the renderers of the object (the dialog itself when none is given) and of all its
    // descendants, activates or deactivates the dialog, and updates the visibility record.
    virtual void ShowWithoutAnimation(bool shouldShow, GameObject* object);
    void HideWithoutAnimation();
    void SetDialogVisibleFlags(bool shouldShow);
    bool IsVisible() override;

    static GenericDialogController* CurrentlyVisibleDialog();
};

} // namespace wb
