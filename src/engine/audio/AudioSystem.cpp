/*
 * Moves the output device and the mixer's streamed clips along in PostLateUpdate. Sources report
 * their starts through NoteStarted, and the list waits until TakeStarted empties it. The codec
 * stores a clip field as its name and loads it back through Resources.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"

namespace wb {

AudioSystem::AudioSystem()
    : device_(std::make_unique<NullAudioDevice>()) {
    device_->Start(mixer_);
}

AudioSystem::~AudioSystem() {
    if (device_)
        device_->Stop();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Stopped first so that two devices do not pull from the mixer at once.
    if (device_)
        device_->Stop();
    device_ = std::move(device);
    if (!device_ || !device_->Start(mixer_)) {
        // No sound card: keep time moving through a null device so nothing waits forever.
        device_ = std::make_unique<NullAudioDevice>();
        device_->Start(mixer_);
    }
}

std::vector<StartedSound> AudioSystem::TakeStarted() {
    std::vector<StartedSound> out;
    out.swap(started_);
    return out;
}

void AudioSystem::NoteStarted(StartedSound s) {
    constexpr size_t MAX_KEPT = 512; // nobody reading them must not grow memory
    // Drops the oldest half: at 512 entries 256 go, leaving 257 with the new one.
    if (started_.size() >= MAX_KEPT)
        started_.erase(started_.begin(), started_.begin() + MAX_KEPT / 2);
    started_.push_back(std::move(s));
}

void AudioSystem::PostLateUpdate() {
    device_->Advance(Engine::Current().clock().unscaledDeltaTime);
    // Runs after Advance so that the positions a null device has just moved are the ones paced.
    mixer_.PaceStreams();
}

bool FieldCodec<std::shared_ptr<AudioClip>>::Read(const Value& v, std::shared_ptr<AudioClip>& out,
                                                  LoadContext&, std::string& error) {
    if (v.isNull())
        return (out = nullptr), true;
    if (!v.isString())
        return (error = "expected a sound name, got " + v.Describe()), false;
    // The field is overwritten before the check, so a missing sound leaves it null.
    out = Resources::LoadClip(v.asString());
    if (!out)
        return (error = "names a missing sound \"" + v.asString() + "\""), false;
    return true;
}

Value FieldCodec<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& c) {
    return c ? Value(c->Name()) : Value();
}

} // namespace wb
