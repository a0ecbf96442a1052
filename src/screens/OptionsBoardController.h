#pragma once

#include "screens/SectionController.h"

namespace wb {

// The options board: sound and music volumes (slider bars "SoundVolume" and "MusicVolume"), a reset
// of the game on the title, restart and quit during a game. It slides down into the middle when shown
// and back up to where it was placed when hidden, and stays switched on while parked out of view; its
// keyboard navigation runs only while it is in view.
//
// On the title (isDuringGame false) the restart and quit buttons are hidden; in a game "ResetGame" is.
// Beside each slider a pair of buttons ("SoundVolumeDown" / "SoundVolumeUp", "MusicVolumeDown" /
// "MusicVolumeUp") moves it by VOLUME_STEP, so keys, a pad or a remote can set the volumes too.
// Its "RestartButton", "CloseOptionsDialogButton" and "QuitButton" report to the scene's screen when
// the scene names no handler for them. Every button is ignored while the dialog hub counts an open
// dialog.
class OptionsBoardController : public SectionController {
    WB_COMPONENT(OptionsBoardController, SectionController)
public:
    static void Describe(ClassInfo<OptionsBoardController>& c);

    // How far the volume buttons beside each slider move it, of its 0 to 100.
    static constexpr float VOLUME_STEP = 10;
    static constexpr const char* FIRST_SCENE = "Splash"; // where a reset game starts again

    bool isDuringGame = false; // the board sits in a game scene rather than the title

    // The sliders show the services' volumes again.
    void UpdateValues();
    void Show() override;
    void Hide() override;
    // Nothing: the board stays on while parked.
    void Deactivate() override {}

    // The reset confirmation's yes: every stored score, world, choice and setting is forgotten, and the
    // game starts again from the splash, as on its first launch.
    void DeleteAllGameData();

    void HandleButtonClick(GenericButton* button) override;

    void Awake() override;
    void Start() override;

private:
    void SetChildActive(const char* name, bool active);
    void EnableNavigation(bool enabled);
    // Moves a slider by a step, as a drag would: every object of the scene hears its new value.
    void StepSlider(const char* name, float step);
};

} // namespace wb
