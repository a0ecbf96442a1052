/*
 * Feeds a mixer's sound to the card through SDL, opening the device either inside Start or on a
 * background thread. Once state_ is Playing, SDL's thread pulls samples through Callback; while it
 * is Opening or Silent, Advance drives the null device standIn_ instead. The opener writes
 * outcome_ and rate_ before it stores state_, and the game thread reads them after seeing the
 * state settle. Start and Stop join the opener first, so it has finished before they touch the
 * device fields.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include "engine/Log.h"
#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <cstring>

namespace wb {

SdlAudioDevice::SdlAudioDevice(Opening opening)
    : opening_(opening)
    , standIn_(PREFERRED_RATE) {}

SdlAudioDevice::~SdlAudioDevice() {
    Stop();
}

void SdlAudioDevice::Callback(void* user, std::uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    // One frame is two floats, 8 bytes, so a buffer of 8192 bytes holds 1024 frames.
    const int frames = length / static_cast<int>(2 * sizeof(float));
    if (self->mixer_ && frames > 0) {
        self->mixer_->Render(reinterpret_cast<float*>(stream), frames);
    } else {
        std::memset(stream, 0, static_cast<size_t>(length));
    }
}

bool SdlAudioDevice::Start(Mixer& mixer) {
    if (opener_.joinable()) {
        opener_.join();
    }
    ReportOutcome();
    // With the card already open only the mixer is swapped; the lock keeps the callback out while
    // the pointer changes.
    if (device_ != 0) {
        SDL_LockAudioDevice(device_);
        mixer_ = &mixer;
        SDL_UnlockAudioDevice(device_);
        mixer.SetOutputRate(rate_);
        return true;
    }
    // Open passes the rate to mixer_, so the pointer must be set before it runs.
    mixer_ = &mixer;
    if (opening_ == Opening::Now) {
        const bool ok = Open();
        state_ = ok ? State::Playing : State::Stopped;
        reported_ = false;
        ReportOutcome();
        return ok;
    }
    standIn_.Start(mixer);
    // Set before the thread starts, or this store could overwrite the Playing or Silent the thread
    // leaves.
    state_ = State::Opening;
    reported_ = false;
    opener_ = std::thread([this] {
        state_ = Open() ? State::Playing : State::Silent;
        // SDL frees what it keeps per thread only for threads it started itself.
        SDL_TLSCleanup();
    });
    return true;
}

bool SdlAudioDevice::Open() {
    if (!subsystemStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            outcome_ = std::string("SdlAudioDevice: no sound (SDL audio did not start: ") + SDL_GetError() +
                       "); the game runs silent";
            return false;
        }
        subsystemStarted_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = PREFERRED_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = BLOCK_FRAMES;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Format and channel count stay ours (SDL converts if the card differs), so the callback can hand
    // the buffer straight to the mixer; the rate is the card's, so nothing is resampled twice.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        outcome_ = std::string("SdlAudioDevice: no sound output could be opened (") + SDL_GetError() +
                   "); the game runs silent";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return false;
    }
    rate_ = have.freq > 0 ? have.freq : PREFERRED_RATE;
    // SDL opens a device paused, so the mixer learns its rate before the first callback asks it to
    // render.
    mixer_->SetOutputRate(rate_);
    device_ = device;
    SDL_PauseAudioDevice(device_, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    outcome_ = std::string("SdlAudioDevice: sound on ") + (driver ? driver : "?") + " at " +
               std::to_string(rate_) + " Hz";
    return true;
}

void SdlAudioDevice::ReportOutcome() {
    const State state = state_.load();
    if (reported_ || state == State::Opening) {
        return;
    }
    reported_ = true;
    if (state == State::Playing) {
        Debug::Log(outcome_);
    } else {
        Debug::LogError(outcome_);
    }
}

void SdlAudioDevice::Advance(double seconds) {
    const State state = state_.load();
    if (state == State::Opening || state == State::Silent) {
        standIn_.Advance(seconds);
    }
    ReportOutcome();
}

bool SdlAudioDevice::IsRunning() const {
    return state_.load() != State::Stopped;
}

int SdlAudioDevice::OutputRate() const {
    // rate_ can still be changing while the opener runs, so it is read only when Playing.
    return state_.load() == State::Playing ? rate_ : standIn_.OutputRate();
}

void SdlAudioDevice::Stop() {
    if (opener_.joinable()) {
        opener_.join();
    }
    // The opener is done, so a result still unlogged goes out now; after state_ becomes Stopped, a
    // success would be logged as an error.
    ReportOutcome();
    Close();
    standIn_.Stop();
    state_ = State::Stopped;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        // Closing waits for the audio thread to leave the callback.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    // Cleared after the device is closed, when no callback can still read it.
    mixer_ = nullptr;
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

std::string SdlAudioDevice::driverName() const {
    const char* driver =
        state_.load() == State::Playing && device_ != 0 ? SDL_GetCurrentAudioDriver() : nullptr;
    return driver ? driver : "";
}

} // namespace wb
