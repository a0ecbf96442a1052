#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <string>

namespace wb {

// The sound card, through SDL's audio callback: float stereo at 48 kHz when the card takes it, else at
// the rate SDL offers, which the mixer is told. SDL's thread calls Mixer::Render; the game thread only
// starts, moves and stops the device. When no output opens (no card, no sound server) Start logs why
// and returns false, and the game carries on silent.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int PREFERRED_RATE = 48000;
    // Frames per callback: about 21 ms at 48 kHz, short enough that a tap's click is not late.
    static constexpr int BLOCK_FRAMES = 1024;

    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Start(Mixer& mixer) override;
    void Stop() override;
    bool IsRunning() const override { return device_ != 0; }
    int OutputRate() const override { return rate_; }

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy" ...), empty while stopped.
    std::string driverName() const;

private:
    void Close();
    static void Callback(void* user, std::uint8_t* stream, int length);

    std::uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    Mixer* mixer_ = nullptr; // read by the callback, changed only under SDL's device lock
    int rate_ = PREFERRED_RATE;
};

} // namespace wb
