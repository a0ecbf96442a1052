#pragma once

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/RunStatic.h"

#include <string>

namespace wb {

class ConfirmDialog;
class ToolkitPanel;

// The scene's hub for the toolkit dialogs: it finds them, opens and closes them, and counts the ones
// opened through it and not yet answered. While it counts one, the world-space buttons, keyboard
// navigation, the letter boards and the title screen ignore input. The hub of the current scene is
// the one registered in `instance`; the count starts at 0 with every scene's hub.
//
// A scene places the prefab "prefabs/dialogs/UIEvents" (the hub with every toolkit dialog and the
// dimming backdrop) at its root; the dialogs' buttons answer through the root object "UIEvents".
//
// A counted dialog that is already open is not counted again; the count never goes below 0. A dialog
// the scene lacks is not counted either, so a missing dialog never leaves input blocked.
class UIEvents : public Component {
    WB_COMPONENT(UIEvents, Component)
public:
    static void Describe(ClassInfo<UIEvents>& c);

    // An answer keeps input blocked this long, so the tap that answered reaches nothing behind.
    static constexpr float ANSWER_BLOCK_SECONDS = 0.5f;

    static RunStatic<Ref<UIEvents>> instance;

    // --- The dialogs; found by name at creation when not set ------------------------------------------
    Ref<GameObject> exitConfirmDialog, messageDialog, demoPromptDialog, acknowledgementDialog;
    Ref<GameObject> resetGameConfirmDialog, helpDialog, optionsDialog, deadEndDialog;
    std::string websiteURL; // opened by OnWebsiteButtonClicked; empty: the studio's site from the settings

    // Toolkit dialogs opened through this hub and not yet closed.
    int visibleDialogCount = 0;

    // The current hub's count; 0 when the scene has no hub.
    static int VisibleDialogCount();

    // --- Screens and game code ----------------------------------------------------------------------
    void ShowExitConfirmDialog();
    void HideExitGameDialog();
    void ShowResetGameConfirmDialog();
    void HideResetGameConfirmDialog();
    void ShowAcknowlegmentDialog();
    void HideAcknowlegmentDialog();
    void ShowDemoPromptDialog();
    void HideDemoPromptDialog();
    void ShowDeadEndDialog();
    void HideDeadEndDialog();
    void ShowMessageDialog(std::string message);
    void HideMessageDialog();
    // Not counted.
    void ShowHelpDialog();
    void ShowOptionsDialog();
    void DecreaseVisibleDialogCount();
    // DecreaseVisibleDialogCount after ANSWER_BLOCK_SECONDS of game time.
    void DelayDecreasingVisibleDialogCount();

    // --- The dialogs' buttons -----------------------------------------------------------------------
    // "YesButton" leaves the game (the preferences saved first); any answer closes the confirmation.
    void ExitConfirmDialogEvent(GameObject* button);
    // Only logs the answer and closes; the yes button's own calls in the scene do the erasing.
    void ResetGameConfirmDialogEvent(GameObject* button);
    void AcknowledgementDialogEvent();
    void ResetTheGame();
    void PlayClickSound();
    // The options sliders (0 to 1): every object of the scene hears the volume as a percentage.
    void ChangeMusicLevel(float sliderValue);
    void ChangeEffectsLevel(float sliderValue);
    void OnWebsiteButtonClicked();
    // The click sound, then the world list (through the loading relay) or the help scene once the
    // click has sounded.
    void LoadWorldsScene();
    void LoadHowToPlayScene();
    void LoadWorldsSceneStep2();
    void LoadHowToPlaySceneStep2();
    // Loads the scene in the background; an empty name ends it at once.
    Routine LoadSceneAsync(std::string sceneName);

    // --- Engine -------------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;

private:
    ConfirmDialog* Dialog(const Ref<GameObject>& dialog, const char* what) const;
    ToolkitPanel* Panel(const Ref<GameObject>& panel, const char* what) const;
    // Counts and opens; false when the dialog is missing or already open.
    bool OpenCounted(const Ref<GameObject>& dialog, const char* what, const std::string* message = nullptr);
    // Uncounts it if it was open, and closes it.
    void CloseCounted(const Ref<GameObject>& dialog, const char* what);
    // Closes after an answer; the count follows ANSWER_BLOCK_SECONDS later.
    void Answered(const Ref<GameObject>& dialog, const char* what);
    float ClickSoundLength() const;

    bool isDuplicate_ = false;
};

} // namespace wb
