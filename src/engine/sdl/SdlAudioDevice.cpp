#include "engine/sdl/SdlAudioDevice.h"

#include "engine/Log.h"
#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <cstring>

namespace wb {

SdlAudioDevice::~SdlAudioDevice() {
    Stop();
}

void SdlAudioDevice::Callback(void* user, std::uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    const int frames = length / static_cast<int>(2 * sizeof(float));
    if (self->mixer_ && frames > 0) {
        self->mixer_->Render(reinterpret_cast<float*>(stream), frames);
    } else {
        std::memset(stream, 0, static_cast<size_t>(length));
    }
}

bool SdlAudioDevice::Start(Mixer& mixer) {
    if (device_ != 0) {
        SDL_LockAudioDevice(device_);
        mixer_ = &mixer;
        SDL_UnlockAudioDevice(device_);
        mixer.SetOutputRate(rate_);
        return true;
    }
    if (!subsystemStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Debug::LogError("SdlAudioDevice: no sound (SDL audio did not start: ", SDL_GetError(),
                            "); the game runs silent");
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
        Debug::LogError("SdlAudioDevice: no sound output could be opened (", SDL_GetError(),
                        "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return false;
    }
    rate_ = have.freq > 0 ? have.freq : PREFERRED_RATE;
    mixer.SetOutputRate(rate_);
    mixer_ = &mixer;
    device_ = device;
    SDL_PauseAudioDevice(device_, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    Debug::Log("SdlAudioDevice: sound on ", driver ? driver : "?", " at ", rate_, " Hz");
    return true;
}

void SdlAudioDevice::Stop() {
    Close();
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        // Closing waits for the audio thread to leave the callback.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    mixer_ = nullptr;
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

std::string SdlAudioDevice::driverName() const {
    const char* driver = device_ != 0 ? SDL_GetCurrentAudioDriver() : nullptr;
    return driver ? driver : "";
}

} // namespace wb
