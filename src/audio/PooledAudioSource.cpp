/*
 * Wraps one AudioSource as a voice that the pool can lend out again and again. The play and loop
 * calls set up the source and meet in Begin, which marks the voice as taken and, for a one-shot,
 * schedules OnDonePlaying to free it. Stop, OnDonePlaying and a finished fade make it available
 * again. The pending invoke and the fade handle belong to the current sound, so they are cancelled
 * whenever that sound is replaced or stopped.
 */
#include "audio/PooledAudioSource.h"

#include "engine/ClassInfo.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace wb {

namespace {
// A one-shot's source is freed this long after its clip has ended.
constexpr float RELEASE_MARGIN_SECONDS = 0.5f;
// Per second of game time: a sound at volume 1.0 takes 8 seconds to fade out, one at 0.5 takes 4.
constexpr float SOUND_FADE_PER_SECOND = 0.125f;
} // namespace

void PooledAudioSource::Describe(ClassInfo<PooledAudioSource>& c) {
    WB_FIELD(c, audioSource);
    WB_STATE(c, isAvailable);
    WB_OPERATION(c, OnDonePlaying);
    WB_OPERATION(c, Stop);
    WB_OPERATION(c, Pause);
    WB_OPERATION(c, FadeOut);
}

void PooledAudioSource::Awake() {
    if (!audioSource)
        audioSource = GetComponent<AudioSource>();
}

void PooledAudioSource::Init() {
    if (!audioSource)
        audioSource = gameObject()->AddComponent<AudioSource>();
    // The source must not sound by itself when its object becomes active; Begin starts it.
    audioSource->playOnAwake = false;
}

// Every new sound on this source forgets what the previous one left pending: an old completion
// must not free (or cut) the sound that now plays here, and an old fade must not silence it.
void PooledAudioSource::Begin(const std::shared_ptr<AudioClip>& clip, bool looping) {
    EndFade();
    CancelInvoke("OnDonePlaying");
    isAvailable = false;
    audioSource->SetLoop(looping);
    audioSource->clip = clip;
    audioSource->Play();
    // A clip of 2 seconds frees its voice after 2.5 seconds. A loop schedules nothing and stays
    // taken until it is stopped or replaced.
    if (!looping)
        Invoke("OnDonePlaying", clip->Length() + RELEASE_MARGIN_SECONDS);
}

void PooledAudioSource::Play(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip || !audioSource)
        return;
    audioSource->SetVolume(volume);
    audioSource->SetPitch(1.0f);
    Begin(clip, false);
}

void PooledAudioSource::Play(const std::shared_ptr<AudioClip>& clip) {
    Play(clip, 1.0f);
}

void PooledAudioSource::PlayOnly(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || !audioSource)
        return;
    // Volume and pitch are left untouched here, which is how PlayRandomPitch gets its own pitch
    // through.
    Begin(clip, false);
}

void PooledAudioSource::Loop(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip || !audioSource)
        return;
    audioSource->SetPitch(1.0f);
    audioSource->SetVolume(volume);
    Begin(clip, true);
}

void PooledAudioSource::Pause(bool shouldPause) {
    AudioSource* source = audioSource.get();
    if (source == nullptr)
        return;
    // Resuming has two cases: a paused voice continues where it was, while one that is neither
    // paused nor playing but still has a clip starts from the beginning. A voice that is already
    // playing is left alone.
    if (shouldPause) {
        source->Pause();
    } else if (source->isPaused()) {
        source->UnPause();
    } else if (!source->isPlaying() && source->clip) {
        // The voice ended while nobody listened (its object was switched off): start it over.
        source->Play();
    }
}

// Judged by the clip and the loop flag, not by whether anything is heard, so a paused loop still
// counts and the manager can find it to resume it.
bool PooledAudioSource::IsLooping() const {
    const AudioSource* source = audioSource.get();
    return source != nullptr && source->clip && source->loop;
}

void PooledAudioSource::Stop() {
    EndFade();
    CancelInvoke("OnDonePlaying");
    isAvailable = true;
    if (AudioSource* source = audioSource.get()) {
        // With the flag cleared IsLooping turns false, so the pool no longer passes over this
        // voice. The clip itself stays on the source.
        source->SetLoop(false);
        source->Stop();
    }
}

// Runs by name through Invoke once a one-shot is over. Unlike Stop it also removes the clip and
// resets the pitch, leaving the source neutral for its next user.
void PooledAudioSource::OnDonePlaying() {
    EndFade();
    isAvailable = true;
    if (AudioSource* source = audioSource.get()) {
        source->Stop();
        source->clip = nullptr;
        source->SetLoop(false);
        source->SetPitch(1.0f);
    }
}

void PooledAudioSource::FadeOut() {
    if (!audioSource)
        return;
    EndFade();
    fade_ = StartCoroutine(FadeOutRoutine());
}

void PooledAudioSource::EndFade() {
    if (fade_) {
        StopCoroutine(fade_);
        fade_ = {};
    }
}

Routine PooledAudioSource::FadeOutRoutine() {
    while (audioSource && audioSource->volume > 0) {
        audioSource->SetVolume(
            std::max(0.0f, audioSource->volume - SOUND_FADE_PER_SECOND * Time::deltaTime()));
        co_await NextFrame();
    }
    // Stop calls EndFade, which would otherwise try to stop this very coroutine while it is still
    // running.
    fade_ = {};
    Stop();
}

} // namespace wb
