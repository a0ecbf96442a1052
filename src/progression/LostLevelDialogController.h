#pragma once

#include "screens/GenericDialogController.h"

#include <string>

namespace wb {

class TextMesh;

// The dialog of a level that can no longer be won: it says why (the child "ExplanationText", which
// keeps the scene's own words unless a message is given) and offers restart, which plays the level
// again from the start, and quit, to the title through the loading relay.
class LostLevelDialogController : public GenericDialogController {
    WB_COMPONENT(LostLevelDialogController, GenericDialogController)
public:
    static void Describe(ClassInfo<LostLevelDialogController>& c);

    Ref<TextMesh> explanationText; // the child "ExplanationText"

    using GenericDialogController::Show;
    void Show(bool shouldShow, bool shouldAdjustPosition) override;
    void Show(bool shouldShow, bool shouldAdjustPosition, const std::string& message);

    void HandleButtonClick(GenericButton* button) override;

    void Start() override;
};

} // namespace wb
