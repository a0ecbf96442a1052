#pragma once

#include "screens/GenericDialogController.h"

namespace wb {

class ToggleButton;

// The in-game options: sound and music toggles (the children "SoundToggle" and "MusicToggle"), and
// buttons to restart the scene, quit to the title through the loading relay, switch sound or music
// and close. Opening it pauses the game (the game clock stops and the bus announces GamePause);
// closing it, or pressing any of its bouncing buttons, resumes it (GameUnpause).
class OptionsDialogController : public GenericDialogController {
    WB_COMPONENT(OptionsDialogController, GenericDialogController)
public:
    static void Describe(ClassInfo<OptionsDialogController>& c);

    Ref<ToggleButton> mSoundToggle; // the child "SoundToggle" when not set
    Ref<ToggleButton> mMusicToggle; // the child "MusicToggle" when not set

    using GenericDialogController::Show;
    void Show(bool shouldShow);
    void TurnOnSound(bool on);
    void TurnOnMusic(bool on);
    // Restores the game clock as it was when the dialog started (unless that was stopped) and
    // announces GameUnpause.
    void TriggerUnpause();

    void HandleButtonPreClick(GenericButton* button) override;
    void HandleButtonClick(GenericButton* button) override;

    void Awake() override;
    void Start() override;
};

} // namespace wb
