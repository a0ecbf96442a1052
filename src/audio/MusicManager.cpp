/*
 * Drives the single AudioSource on the manager's object and remembers in static state whether the
 * music is switched on and whether a track has begun. Both swap methods go through MakeCurrent,
 * which loads the clip and leaves it to TurnOn to decide if it sounds. The fade runs as a
 * coroutine whose handle is kept in fade_, so a new track or a new fade can cancel it.
 */
#include "audio/MusicManager.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/RunStatic.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace wb {

namespace {
constexpr float DEFAULT_MUSIC_VOLUME = 0.45f;
constexpr float MUSIC_FADE_PER_SECOND = 0.001f;
} // namespace

RunStatic<Ref<MusicManager>> MusicManager::mInstance;
RunStatic<bool> MusicManager::mAudioHasBegin(false);
RunStatic<bool> MusicManager::mIsOn(true);

void MusicManager::Describe(ClassInfo<MusicManager>& c) {
    WB_FIELD(c, defaultMusicAudioClip);
    WB_STATE(c, globalVolume);
    WB_OPERATION(c, StopMusic);
    WB_OPERATION(c, SwapToDefaultMusic);
    WB_OPERATION(c, SetGlobalVolume);
    WB_OPERATION(c, FadeOutMusic);
}

// Null until the first manager's Awake has run, so callers have to check the result.
MusicManager* MusicManager::GetInstance() {
    return mInstance.get().get();
}

bool MusicManager::IsOn() {
    return mIsOn.get();
}

bool MusicManager::IsPlaying() const {
    return mAudioHasBegin.get();
}

AudioSource* MusicManager::Source() const {
    return GetComponent<AudioSource>();
}

void MusicManager::Awake() {
    const std::string stored = Preferences::GetString("musicIsOn", "true");
    // Read before the duplicate check, so a copy that is about to go also refreshes the shared
    // switch. A stored text other than "true" counts as off.
    mIsOn = stored == "true";
    Debug::Log("MusicManager musicIsOn=", stored);
    MusicManager* survivor = GetInstance();
    if (survivor != nullptr && survivor != this) {
        Debug::Log("MusicManager Destroying new instance");
        // Switched off first so the copy's own source never starts before it goes.
        gameObject()->SetActive(false);
        Destroy(gameObject());
        return;
    }
    Debug::Log("MusicManager Assigning instance");
    mInstance = Ref<MusicManager>(this);
    globalVolume = Preferences::GetFloat("musicVolume", DEFAULT_MUSIC_VOLUME);
    DontDestroyOnLoad(gameObject());
}

void MusicManager::Start() {
    // A duplicate must not start music through the shared flags, so only the registered instance
    // goes on.
    if (GetInstance() != this)
        return;
    Debug::Log("MusicManager::Start mIsOn=", mIsOn.get() ? "true" : "false");
    if (mIsOn)
        TurnOn(true, true);
}

void MusicManager::TurnOn(bool shouldTurnOn, bool shouldSaveToPref) {
    mIsOn = shouldTurnOn;
    if (shouldSaveToPref)
        Preferences::SetString("musicIsOn", shouldTurnOn ? "true" : "false");
    if (!shouldTurnOn) {
        StopMusic();
        return;
    }
    AudioSource* source = Source();
    // Switching on while a track has already begun leaves it running instead of restarting it.
    if (mAudioHasBegin || source == nullptr)
        return;
    // Set even when the source holds no clip. MakeCurrent clears the flag again, so a clip that
    // arrives later still gets started.
    mAudioHasBegin = true;
    if (source->clip) {
        // A fade still running would pull the volume down again right after it is restored here.
        EndFade();
        source->SetVolume(globalVolume);
        source->Play();
    }
}

void MusicManager::StopMusic() {
    if (!mAudioHasBegin)
        return;
    // The clip stays on the source, so a later TurnOn(true, ...) can play it again.
    mAudioHasBegin = false;
    if (AudioSource* source = Source())
        source->Stop();
}

// A new clip replaces the old one outright: the old voice stops even when the switch says the music
// is off (so nothing stale keeps sounding under the new current track).
void MusicManager::MakeCurrent(const std::shared_ptr<AudioClip>& clip) {
    EndFade();
    if (AudioSource* source = Source()) {
        source->Stop();
        source->clip = clip;
        source->SetLoop(true);
        source->SetVolume(globalVolume);
    } else {
        Debug::LogWarning("MusicManager has no audio source on ", gameObject()->path());
    }
    // Cleared so that TurnOn gets past its check for a begun track and plays the new clip. The
    // switch is passed back unchanged and is not stored, because changing tracks is not a choice
    // of the player.
    mAudioHasBegin = false;
    TurnOn(mIsOn, false);
}

void MusicManager::SwapMusic(const std::shared_ptr<AudioClip>& musicClip) {
    Debug::Log("MusicManager::SwapMusic ", musicClip ? musicClip->Name() : std::string("none"));
    MakeCurrent(musicClip);
}

void MusicManager::SwapToDefaultMusic() {
    if (defaultMusicAudioClip.empty()) {
        Debug::LogError("MusicManager::SwapToDefaultMusic has no default tracks");
        return;
    }
    StopMusic();
    // Using the list size as the upper bound relies on the integer Random::Range leaving that
    // bound out: with three tracks the index is 0, 1 or 2.
    const auto& clip = defaultMusicAudioClip[static_cast<size_t>(
        Random::Range(0, static_cast<int>(defaultMusicAudioClip.size())))];
    Debug::Log("MusicManager::SwapToDefaultMusic ", clip ? clip->Name() : std::string("none"));
    MakeCurrent(clip);
}

std::shared_ptr<AudioClip> MusicManager::GetPlayingAudioClip() const {
    if (!mAudioHasBegin)
        return nullptr;
    AudioSource* source = Source();
    return source != nullptr ? source->clip : nullptr;
}

void MusicManager::SetGlobalVolume(float volume) {
    // Without a source globalVolume keeps its old value, and that old value is what gets stored
    // below.
    if (AudioSource* source = Source()) {
        source->SetVolume(volume);
        globalVolume = volume;
    }
    Preferences::SetFloat("musicVolume", globalVolume);
}

void MusicManager::FadeOutMusic() {
    if (Source() == nullptr)
        return;
    // Two fades at once would lower the volume twice per frame, so the earlier one is ended first.
    EndFade();
    fade_ = StartCoroutine(FadeOutRoutine());
}

void MusicManager::EndFade() {
    if (fade_) {
        StopCoroutine(fade_);
        fade_ = {};
    }
}

Routine MusicManager::FadeOutRoutine() {
    // The source is looked up again after each frame, since it may have gone while the routine was
    // suspended. From a volume of 0.45 the fade takes about 450 seconds. globalVolume is left
    // alone, so the next track starts at the normal level.
    while (Source() != nullptr && Source()->volume > 0) {
        AudioSource* source = Source();
        source->SetVolume(std::max(0.0f, source->volume - MUSIC_FADE_PER_SECOND * Time::deltaTime()));
        co_await NextFrame();
    }
    // The routine is about to end, so its handle is dropped and EndFade has nothing left to stop.
    fade_ = {};
    StopMusic();
    if (AudioSource* source = Source())
        source->clip = nullptr;
}

} // namespace wb
