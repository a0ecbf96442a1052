/*
 * Drives one mixer voice at a time through the handle in voice_. Play stores a new handle and the
 * other calls pass it on; the mixer ignores it once that voice has ended. Settings also live in
 * fields, so a setter called while silent shapes the next Play.
 */
#include "engine/audio/AudioSource.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace wb {

namespace {
Mixer& TheMixer() {
    return Engine::Current().System<AudioSystem>().mixer();
}
} // namespace

void AudioSource::Describe(ClassInfo<AudioSource>& c) {
    WB_FIELD(c, clip);
    WB_FIELD(c, volume);
    WB_FIELD(c, pitch);
    WB_FIELD(c, loop);
    WB_FIELD(c, playOnAwake);
    WB_FIELD(c, mute);
    WB_OPERATION(c, Play);
    WB_OPERATION(c, Pause);
    WB_OPERATION(c, UnPause);
    WB_OPERATION(c, Stop);
}

void AudioSource::Start() {
    if (playOnAwake)
        Play();
}

void AudioSource::Play() {
    Mixer& mixer = TheMixer();
    // The old voice goes first: once its handle is overwritten nothing here could stop it, and a
    // loop would sound on.
    mixer.Stop(voice_);
    voice_ = {};
    if (!clip)
        return;
    // A muted sound still runs, at volume 0, so unmuting two seconds in is heard from there.
    voice_ = mixer.Play(clip, {.volume = mute ? 0.0f : volume, .pitch = pitch, .loop = loop});
    Engine::Current().System<AudioSystem>().NoteStarted(
        {clip->Name(), volume, pitch, loop, Engine::Current().clock().time});
}

void AudioSource::Pause() {
    TheMixer().Pause(voice_);
}
void AudioSource::UnPause() {
    TheMixer().Resume(voice_);
}

void AudioSource::Stop() {
    TheMixer().Stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    return TheMixer().IsPlaying(voice_);
}
bool AudioSource::isPaused() const {
    return TheMixer().IsPaused(voice_);
}
float AudioSource::time() const {
    return static_cast<float>(TheMixer().GetTime(voice_));
}
void AudioSource::SetTime(float seconds) {
    // Past the end a loop wraps, so 5 s in a 4 s clip lands at 1 s; a one-shot is held to its end.
    TheMixer().SetTime(voice_, seconds);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    TheMixer().SetVolume(voice_, mute ? 0.0f : v);
}

void AudioSource::SetPitch(float p) {
    pitch = p;
    TheMixer().SetPitch(voice_, p);
}

void AudioSource::SetLoop(bool l) {
    loop = l;
    TheMixer().SetLoop(voice_, l);
}

void AudioSource::SetMute(bool m) {
    mute = m;
    TheMixer().SetVolume(voice_, m ? 0.0f : volume);
}

// A source on an object that goes inactive stops, as a player would expect of a muted scene part.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace wb
