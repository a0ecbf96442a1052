/*
 * Links showcase buttons and two sliders to the audio services and keeps a record of clicks. Start
 * copies the services' volumes, held as fractions, into the sliders as percentages, and the two
 * change operations turn a percentage back into a fraction for the service. A click is counted and
 * logged, and one button, matched by name, also switches the reset targets on.
 */
#include "screens/DemoButtonHandler.h"

#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/GenericButton.h"
#include "screens/SliderBar.h"
#include "screens/ToggleButton.h"

#include <cmath>

namespace wb {

void DemoButtonHandler::Describe(ClassInfo<DemoButtonHandler>& c) {
    WB_FIELD(c, soundSlider);
    WB_FIELD(c, musicSlider);
    WB_FIELD(c, resetTargets);
    WB_STATE(c, clickCount);
    WB_STATE(c, lastClicked);
    WB_OPERATION(c, OnSoundVolumeChanged);
    WB_OPERATION(c, OnMusicVolumeChanged);
}

void DemoButtonHandler::Start() {
    if (SoundFxManager* sound = SoundFxManager::GetInstance(); sound != nullptr && soundSlider) {
        // Rounding puts the slider on a whole percent: a volume of 0.333 gives 33.3 and then 33.
        // If the service or the slider is missing, the slider keeps its own value.
        soundSlider->SetValue(std::round(sound->globalVolume * 100));
    }
    if (MusicManager* music = MusicManager::GetInstance(); music != nullptr && musicSlider) {
        musicSlider->SetValue(std::round(music->globalVolume * 100));
    }
}

void DemoButtonHandler::HandleButtonPreClick(GenericButton* button) {
    if (button == nullptr)
        return;
    Debug::Log("DemoButtonHandler preclick ", button->name());
}

void DemoButtonHandler::HandleButtonClick(GenericButton* button) {
    if (button == nullptr)
        return;
    ++clickCount;
    lastClicked = button->name();
    Debug::Log("DemoButtonHandler click ", button->name());
    // The cast gives null for a button that is not a toggle, so the state is logged for toggles
    // alone.
    if (auto* toggle = dynamic_cast<ToggleButton*>(button)) {
        Debug::Log("DemoButtonHandler ", button->name(), " isOn=", toggle->isOn ? "true" : "false");
    }
    if (button->name() == "ResetButton") {
        for (const Ref<GameObject>& target : resetTargets) {
            // An empty reference is skipped, so the remaining targets still come back.
            if (target)
                target->SetActive(true);
        }
    }
}

void DemoButtonHandler::OnSoundVolumeChanged(float percent) {
    // A slider at 75 gives 0.75. The volume is logged even when there is no service to take it.
    const float volume = percent / 100;
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        sound->SetGlobalVolume(volume);
    Debug::Log("DemoButtonHandler::OnSoundVolumeChanged globalSoundVolume=", volume);
}

void DemoButtonHandler::OnMusicVolumeChanged(float percent) {
    const float volume = percent / 100;
    if (MusicManager* music = MusicManager::GetInstance())
        music->SetGlobalVolume(volume);
    Debug::Log("DemoButtonHandler::OnMusicVolumeChanged globalMusicVolume=", volume);
}

} // namespace wb
