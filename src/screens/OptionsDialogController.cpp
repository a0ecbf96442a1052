/*
 * Links the sound and music toggles to the audio services and holds the game still while the
 * dialog is open. Start records the time scale and brings toggles and services to the same state.
 * Opening sets the scale to 0 and announces the pause; closing puts the recorded scale back and
 * announces the unpause. Each button handled by name does its work and then closes through
 * Show(false), so the clock is restored on every one of those paths.
 */
#include "screens/OptionsDialogController.h"

#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "board/GameEventManager.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"
#include "screens/LoadingScreenController.h"
#include "screens/ToggleButton.h"

namespace wb {

void OptionsDialogController::Describe(ClassInfo<OptionsDialogController>& c) {
    WB_FIELD(c, mSoundToggle);
    WB_FIELD(c, mMusicToggle);
    // Show is overloaded, so the cast picks the version with a single bool.
    c.Operation("Show", static_cast<void (OptionsDialogController::*)(bool)>(&OptionsDialogController::Show));
    WB_OPERATION(c, TurnOnSound);
    WB_OPERATION(c, TurnOnMusic);
    WB_OPERATION(c, TriggerUnpause);
}

namespace {
ToggleButton* ToggleChild(Component& owner, const char* name) {
    // Null when the child or its ToggleButton is missing; TurnOnSound and TurnOnMusic accept that
    // and still switch the service.
    Transform* t = owner.transform().Find(name);
    return t != nullptr ? t->gameObject()->GetComponent<ToggleButton>() : nullptr;
}
} // namespace

void OptionsDialogController::Awake() {
    if (!mSoundToggle)
        mSoundToggle = ToggleChild(*this, "SoundToggle");
    if (!mMusicToggle)
        mMusicToggle = ToggleChild(*this, "MusicToggle");
    GenericDialogController::Awake();
}

void OptionsDialogController::Start() {
    // Read once here, not at each opening, so closing returns to this value: a scale of 1 now is 1
    // again after the dialog has set it to 0.
    mOriginalTimeScale = Time::timeScale();
    Debug::Log("OptionsDialogController Start");
    TurnOnMusic(MusicManager::IsOn());
    const SoundFxManager* sound = SoundFxManager::GetInstance();
    // Without the sound service the stored text decides: "true", also the default, is on, and any
    // other text is off.
    TurnOnSound(sound != nullptr ? sound->IsOn() : Preferences::GetString("soundIsOn", "true") == "true");
    ActivateButtonController();
    GenericDialogController::Start();
}

void OptionsDialogController::TurnOnMusic(bool on) {
    if (ToggleButton* t = mMusicToggle.get())
        t->SetIsOn(on);
    if (MusicManager* music = MusicManager::GetInstance())
        music->TurnOn(on, true);
}

void OptionsDialogController::TurnOnSound(bool on) {
    if (ToggleButton* t = mSoundToggle.get())
        t->SetIsOn(on);
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        sound->TurnOn(on);
}

void OptionsDialogController::Show(bool shouldShow) {
    ButtonController* navigation = buttonController.get();
    if (shouldShow) {
        Debug::Log("OptionsDialogController Show true");
        if (activeButton)
            Debug::Log("OptionsDialogController activeButton=", activeButton->name());
        if (SoundFxManager* sound = SoundFxManager::GetInstance())
            sound->Play(sound->popupOpenSound);
        GameEventManager::TriggerGamePause();
        if (GenericButton* b = activeButton.get())
            b->Unhighlight();
        Time::SetTimeScale(0);
    } else {
        Debug::Log("OptionsDialogController Show false");
        Time::SetTimeScale(mOriginalTimeScale);
        TriggerUnpause();
    }
    if (navigation != nullptr) {
        // Highlights are cleared on opening and closing alike, but only opening then picks
        // activeButton as the place where navigation begins.
        navigation->UnhighlightAll();
        if (shouldShow && activeButton)
            navigation->SetActiveButton(activeButton.get());
    }
    GenericDialogController::Show(shouldShow, true);
    SetDialogVisibleFlags(shouldShow);
}

void OptionsDialogController::TriggerUnpause() {
    Debug::Log("OptionsDialogController TriggerUnpause");
    if (mOriginalTimeScale != 0)
        Time::SetTimeScale(mOriginalTimeScale);
    GameEventManager::TriggerGameUnpause();
}

void OptionsDialogController::HandleButtonPreClick(GenericButton*) {
    Debug::Log("OptionsDialogController::HandleButtonPreClick");
    GameEventManager::TriggerGameUnpause();
}

void OptionsDialogController::HandleButtonClick(GenericButton* button) {
    // A null button becomes an empty name, which matches no branch, so nothing sounds or closes.
    const std::string name = button != nullptr ? button->name() : "";
    const auto click = [] {
        if (SoundFxManager* sound = SoundFxManager::GetInstance())
            sound->PlayClickSound();
    };
    if (name == "CloseButton") {
        click();
        Show(false);
    } else if (name == "QuitButton") {
        click();
        LoadingScreenController::nextSceneName = "TitleScene";
        SceneManager::LoadScene(LoadingScreenController::SCENE);
        // Leaving the scene still closes the dialog, since that undoes the time scale of 0 set at
        // opening. The restart branch does the same.
        Show(false);
    } else if (name == "TurnOffSoundButton" || name == "TurnOnSoundButton") {
        click();
        // Both names reach this branch, so the comparison gives the new state: true for
        // "TurnOnSoundButton", false for "TurnOffSoundButton".
        TurnOnSound(name == "TurnOnSoundButton");
        Show(false);
    } else if (name == "TurnOffMusicButton" || name == "TurnOnMusicButton") {
        click();
        TurnOnMusic(name == "TurnOnMusicButton");
        Show(false);
    } else if (name == "RestartButton") {
        click();
        SceneManager::ReloadActiveScene();
        Show(false);
    }
}

} // namespace wb
