#pragma once

#include "engine/Component.h"

#include <string>

namespace wb {
class AudioSource;
}

namespace wb::Tarvolin {

// A sound on/off button for one tagged audio source: each press flips the source between volumeOn
// and volumeOff, stores the volume, and shows the button half transparent while off.
class TRVToggleSound : public Component {
    WB_COMPONENT(TRVToggleSound, Component)
public:
    static void Describe(ClassInfo<TRVToggleSound>& c);

    static constexpr float OFF_OPACITY = 0.5f;

    std::string soundObjectTag = "Sound";
    Ref<GameObject> soundObject;            // carries the audio source; found by tag when not set
    std::string playerPref = "SoundVolume"; // where the volume is stored
    float currentState = 1;                 // the volume now
    float volumeOn = 1;
    float volumeOff = 0;

    // The button's action.
    void ToggleSound();
    // Stores currentState and applies it to the button and the source.
    void SetSound();
    // Starts the source's playback.
    void StartSound();
    // Takes the stored volume again (another sound button, or a reset, may have changed it), or
    // volumeOn when none is stored; stores nothing.
    void ReadStoredState();

    void Awake() override;
    void OnEnable() override;

private:
    // Applies currentState to the button and the source.
    void ShowState();
    void FindSoundObject();
    AudioSource* Source() const;
};

} // namespace wb::Tarvolin
