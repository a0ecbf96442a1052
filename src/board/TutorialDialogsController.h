#pragma once

#include "screens/GenericDialogController.h"

#include <string>
#include <vector>

namespace wb {

// The game screen's tutorial: one dialog with a page per section (its direct children named after the
// sections), of which one shows at a time with the dialog's own parts ("DialogBackground",
// "CloseButton", "CloseIcon", "OptionsButton"). Inside a page, a child "TV" shows only on television
// devices and a child "NonTV" only elsewhere. Showing it pauses the game; closing it resumes.
//
// It closes on its close button or icon, on Escape, and on a tap released on it once it has been up
// for more than a second (or from the second such tap of the visit on).
class TutorialDialogsController : public GenericDialogController {
    WB_COMPONENT(TutorialDialogsController, GenericDialogController)
public:
    static void Describe(ClassInfo<TutorialDialogsController>& c);

    static constexpr float TAP_CLOSES_AFTER_SECONDS = 1.0f;

    std::vector<Ref<GameObject>> pages; // every direct child
    float timeWhenShown = 0;            // game seconds
    int mouseClickCount = 0;            // taps released on it in this visit; never reset
    Ref<GameObject> optionsDialog;      // the object "OptionsDialog"

    using GenericDialogController::Show;
    void Show(bool shouldShow, bool shouldAdjustPosition, const std::string& pageName);
    void Hide() override;
    // True in the frame Escape closed it, so the game screen does not take the same key for itself.
    bool ClosedByKeyThisFrame() const;
    // Shown in this very frame: a back key of this frame was pressed before it showed.
    bool ShownThisFrame() const;

    void HandleButtonPreClick(GenericButton* button) override;
    void HandleButtonClick(GenericButton* button) override;
    void OnMouseUp() override;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static bool IsDialogPart(const std::string& name);
    int closedByKeyFrame_ = -1;
    int shownFrame_ = -1;
};

} // namespace wb
