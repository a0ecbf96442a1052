#include "audio/MusicToggleButton.h"

#include "audio/MusicManager.h"
#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace wb {

void MusicToggleButton::Describe(ClassInfo<MusicToggleButton>& c) {
    WB_OPERATION(c, TurnOnMusic);
}

void MusicToggleButton::Start() {
    ToggleButton::Start();
    SetIsOn(MusicManager::IsOn());
}

void MusicToggleButton::SetIsOn(bool on) {
    ToggleButton::SetIsOn(on);
    TurnOnMusic(on);
}

void MusicToggleButton::TurnOnMusic(bool on) {
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->TurnOn(on, true);
        return;
    }
    // No music service in this scene: the player's choice is still kept for when one exists.
    Debug::LogWarning("MusicToggleButton::TurnOnMusic no MusicManager; only the setting is stored");
    MusicManager::mIsOn = on;
    Preferences::SetString("musicIsOn", on ? "true" : "false");
}

} // namespace wb
