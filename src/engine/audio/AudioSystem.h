#pragma once

#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {

class AudioSource;

// A sound that started, as the automation driver and tests see it.
struct StartedSound {
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    double time = 0; // game clock when it started
};

// Owns the mixer and the output device of a run. With no real device (tests, headless) a null device
// advances playback with the frame clock, so sounds still end on time.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    Mixer& mixer() { return mixer_; }
    AudioDevice& device() { return *device_; }
    // Replaces the device (the SDL back end); the old one stops.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    // Every sound started since the last call.
    std::vector<StartedSound> TakeStarted();
    const std::vector<StartedSound>& started() const { return started_; }
    void NoteStarted(StartedSound s);

    // Listener volume over every source (0 mutes the game).
    void SetListenerVolume(float volume) { mixer_.SetMasterVolume(volume); }
    float listenerVolume() const { return mixer_.MasterVolume(); }

    void PostLateUpdate() override;

private:
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<StartedSound> started_;
};

} // namespace wb
