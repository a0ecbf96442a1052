/*
 * Keeps a toggle and the effects switch in step. Start shows the current switch, taken from the
 * sound service or else from the stored setting, and each later change of the toggle goes on to
 * that service.
 */
#include "audio/SoundToggleButton.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace wb {

void SoundToggleButton::Describe(ClassInfo<SoundToggleButton>& c) {
    WB_OPERATION(c, TurnOnSound);
}

void SoundToggleButton::Start() {
    ToggleButton::Start();
    const SoundFxManager* sound = SoundFxManager::GetInstance();
    // This reaches the override below, so showing the switch also applies that same value again.
    SetIsOn(sound != nullptr ? sound->mIsOn : Preferences::GetString("soundIsOn", "true") == "true");
}

void SoundToggleButton::SetIsOn(bool on) {
    ToggleButton::SetIsOn(on);
    TurnOnSound(on);
}

void SoundToggleButton::TurnOnSound(bool on) {
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) {
        sound->TurnOn(on);
        return;
    }
    // No sound service in this scene: the player's choice is still kept for when one exists.
    Debug::LogWarning("SoundToggleButton::TurnOnSound no SoundFxManager; only the setting is stored");
    Preferences::SetString("soundIsOn", on ? "true" : "false");
}

} // namespace wb
