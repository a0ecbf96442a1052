#pragma once

#include "engine/audio/AudioDevice.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace wb {

// The sound card, through SDL's audio callback: float stereo at 48 kHz when the card takes it, else at
// the rate SDL offers, which the mixer is told. SDL's thread calls Mixer::Render; the game thread only
// starts, moves and stops the device. When no output opens (no card, no sound server) it logs why and
// the game carries on silent.
//
// Opening a device can take a tenth of a second (longer on a machine without a sound card, where every
// driver is tried), so the game's own start opens it in the background: Start returns at once and the
// first frame does not wait. Until the card plays, and for good when none opens, the device advances the
// mixer with the game clock as the null device does, so sounds started meanwhile still end on time.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int PREFERRED_RATE = 48000;
    // Frames per callback: about 21 ms at 48 kHz, short enough that a tap's click is not late.
    static constexpr int BLOCK_FRAMES = 1024;

    enum class Opening { Now, InBackground };

    explicit SdlAudioDevice(Opening opening = Opening::Now);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opening now: false, logged, when no output opens. In the background: true; the outcome is
    // logged at the first Advance after it is known.
    bool Start(Mixer& mixer) override;
    void Stop() override;
    bool IsRunning() const override;
    int OutputRate() const override;
    // Renders on the game clock until the card plays (see above).
    void Advance(double seconds) override;

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy" ...), empty while none plays.
    std::string driverName() const;
    // A background opening has finished, one way or the other.
    bool settled() const { return state_.load() != State::Opening; }

private:
    enum class State { Stopped, Opening, Playing, Silent };

    // Opens the card for mixer_; false with the reason in outcome_. Logs nothing: it may run off the
    // game thread.
    bool Open();
    void ReportOutcome();
    void Close();
    static void Callback(void* user, std::uint8_t* stream, int length);

    Opening opening_;
    std::atomic<State> state_{State::Stopped};
    std::thread opener_;
    std::string outcome_; // written by the opener before it settles the state
    bool reported_ = true;
    NullAudioDevice standIn_;
    std::uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    Mixer* mixer_ = nullptr; // read by the callback, changed only under SDL's device lock
    int rate_ = PREFERRED_RATE;
};

} // namespace wb
