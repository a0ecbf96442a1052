/*
 * Drives the options board: it copies the audio services' volumes to the sliders, moves the
 * sliders from buttons, and leads to restart, quit and reset. UpdateValues runs at start and at
 * each showing, so the sliders match changes made elsewhere. Volume steps go the other way, by a
 * broadcast that carries the slider's new value. Scene changes go through the loading relay, whose
 * destination must be set before it is loaded.
 */
#include "screens/OptionsBoardController.h"

#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Preferences.h"
#include "engine/SceneManager.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"
#include "screens/LoadingScreenController.h"
#include "screens/ScreenController.h"
#include "screens/SliderBar.h"
#include "screens/UIEvents.h"
#include "util/Util.h"

#include <algorithm>
#include <cmath>

namespace wb {

void OptionsBoardController::Describe(ClassInfo<OptionsBoardController>& c) {
    WB_FIELD(c, isDuringGame);
    WB_OPERATION(c, UpdateValues);
    WB_OPERATION(c, DeleteAllGameData);
}

void OptionsBoardController::Awake() {
    SectionController::Awake();
    const GameObject* screenObject = GameObject::Find("ScreenController");
    ScreenController* screen =
        screenObject != nullptr ? screenObject->GetComponent<ScreenController>() : nullptr;
    // A handler set in the scene is kept. A missing child, a child without a GenericButton or a
    // scene without a screen is passed over, so a board with fewer buttons still works.
    for (const char* name : {"RestartButton", "CloseOptionsDialogButton", "QuitButton"}) {
        GameObject* o = Util::FindInChildren(gameObject(), name);
        GenericButton* button = o != nullptr ? o->GetComponent<GenericButton>() : nullptr;
        if (button != nullptr && !button->mButtonHandler && screen != nullptr)
            button->mButtonHandler = Ref<IButtonHandler>(screen);
    }
}

void OptionsBoardController::Start() {
    SectionController::Start();
    UpdateValues();
    SectionController::AdjustPositions();
    if (isDuringGame) {
        SetChildActive("ResetGame", false);
    } else {
        SetChildActive("RestartButton", false);
        SetChildActive("QuitButton", false);
    }
    // Hiding comes last, once the values, positions and buttons are set, so the board starts
    // parked with its navigation off.
    Hide();
}

void OptionsBoardController::SetChildActive(const char* name, bool active) {
    if (GameObject* o = Util::FindInChildren(gameObject(), name))
        o->SetActive(active);
}

void OptionsBoardController::UpdateValues() {
    // A missing service counts as full volume, so its slider shows 100.
    float soundVolume = 1, musicVolume = 1;
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) {
        soundVolume = sound->globalVolume;
        sound->SetGlobalVolume(soundVolume);
    }
    if (MusicManager* music = MusicManager::GetInstance())
        musicVolume = music->globalVolume;
    Debug::Log("globalSoundVolume=", soundVolume, " globalMusicVolume=", musicVolume);
    const std::pair<const char*, float> sliders[] = {{"SoundVolume", soundVolume},
                                                     {"MusicVolume", musicVolume}};
    // The services' volumes are fractions and the sliders count in hundredths: 0.7 is shown as 70.
    for (const auto& [name, volume] : sliders) {
        GameObject* o = Util::FindInChildren(gameObject(), name);
        if (SliderBar* slider = o != nullptr ? o->GetComponent<SliderBar>() : nullptr)
            slider->SetValue(std::round(volume * 100));
    }
}

void OptionsBoardController::StepSlider(const char* name, float step) {
    GameObject* o = Util::FindInChildren(gameObject(), name);
    SliderBar* slider = o != nullptr ? o->GetComponent<SliderBar>() : nullptr;
    if (slider == nullptr)
        return;
    // A negative value counts as 0 before the step, and the result stays between 0 and maxValue.
    // With a maxValue of 100, 95 stepped up by 10 gives 105 and is held at 100, while 4 stepped
    // down gives -6 and is held at 0.
    const float value =
        Mathf::Clamp(std::round(std::max(slider->value, 0.0f) + step), 0.0f, slider->maxValue);
    slider->SetValue(value);
    // The message name comes from the slider itself, so one routine serves both volumes.
    SceneManager::BroadcastToAll(slider->messageToSend, value);
}

void OptionsBoardController::DeleteAllGameData() {
    Debug::Log("OptionsBoardController::DeleteAllGameData");
    Preferences::DeleteAll();
    // Saved right after the wipe, before the scene change is asked for.
    Preferences::Save();
    // From the splash, as on a first launch: the consent question comes again before any ad.
    LoadingScreenController::nextSceneName = FIRST_SCENE;
    SceneManager::LoadScene(LoadingScreenController::SCENE);
}

void OptionsBoardController::EnableNavigation(bool enabled) {
    if (ButtonController* navigation = GetComponent<ButtonController>())
        navigation->SetEnabled(enabled);
}

void OptionsBoardController::Show() {
    UpdateValues();
    SectionController::Show();
    // Hide switched the navigation off, so it is enabled again before it is activated.
    EnableNavigation(true);
    ActivateButtonController();
}

void OptionsBoardController::Hide() {
    SectionController::Hide();
    // The highlight is cleared while hiding, so no button on the parked board stays lit.
    if (ButtonController* navigation = GetComponent<ButtonController>())
        navigation->UnhighlightAll();
    EnableNavigation(false);
}

void OptionsBoardController::HandleButtonClick(GenericButton* button) {
    if (button == nullptr || UIEvents::VisibleDialogCount() > 0)
        return;
    const std::string& name = button->name();
    Debug::Log("SectionController::HandleButtonClick ", name, " clicked");
    if (name == "QuitButton" || name == "RestartButton") {
        if (MusicManager* music = MusicManager::GetInstance())
            music->StopMusic();
        // The active scene's name is read here, before the relay loads; once in the relay, the
        // active scene would be "LoadingScene" and a restart would lose its way back.
        LoadingScreenController::nextSceneName =
            name == "QuitButton" ? std::string("TitleScene") : SceneManager::GetActiveScene().name();
        SceneManager::LoadScene(LoadingScreenController::SCENE);
    } else if (name == "ResetGameButton") {
        // This only asks for confirmation; the wipe itself is in DeleteAllGameData.
        if (UIEvents* hub = UIEvents::instance.get().get())
            hub->ShowResetGameConfirmDialog();
    } else if (name == "SoundVolumeDown" || name == "SoundVolumeUp") {
        StepSlider("SoundVolume", name == "SoundVolumeUp" ? VOLUME_STEP : -VOLUME_STEP);
    } else if (name == "MusicVolumeDown" || name == "MusicVolumeUp") {
        StepSlider("MusicVolume", name == "MusicVolumeUp" ? VOLUME_STEP : -VOLUME_STEP);
    }
    // "VibrationButton" changes nothing.
}

} // namespace wb
