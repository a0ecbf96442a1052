#pragma once

#include "engine/Component.h"
#include "engine/RunStatic.h"

#include <memory>
#include <vector>

namespace wb {

class AudioClip;
class AudioSource;
class PooledAudioSource;

// The one sound-effects service of the game. Every screen, button, dialog and game controller plays its
// short sounds through it, on a fixed pool of reusable sources, so effects overlap without anything
// being made per sound. It keeps the effects switch ("soundIsOn") and volume ("soundVolume").
//
// One manager lives for the whole run: each scene places one, the first created survives every scene
// load and later copies delete themselves. Callers reach it through GetInstance().
class SoundFxManager : public Component {
    WB_COMPONENT(SoundFxManager, Component)
public:
    static void Describe(ClassInfo<SoundFxManager>& c);

    static constexpr int POOL_SIZE = 32;

    // The surviving manager; empty until the first one is created.
    static RunStatic<Ref<SoundFxManager>> mInstance;
    static SoundFxManager* GetInstance();

    // --- Named effect slots, set in the scene; any may be empty ---------------------------------------
    std::shared_ptr<AudioClip> buttonClickSound; // every press; its length also paces scene changes
    std::shared_ptr<AudioClip> menuSlidingSound;
    std::shared_ptr<AudioClip> popupOpenSound;
    std::shared_ptr<AudioClip> joystickNavSound;
    std::shared_ptr<AudioClip> newHighScoreSound;
    std::shared_ptr<AudioClip> scoreSound;
    // Kept for scenes that fill them; no code plays these.
    std::shared_ptr<AudioClip> startLevelSound, levelClearSound, levelFailSound, wallCollisionSound;
    std::shared_ptr<AudioClip> perfectScoreSound, perfectScoreSound2, perfectScoreSound3;

    // --- Settings, read by the sliders and toggles ------------------------------------------------------
    float globalVolume = 1.0f; // 0 to 1
    bool mIsOn = true;

    // The pool; a scene may hold its own, else the manager builds POOL_SIZE sources.
    std::vector<Ref<PooledAudioSource>> audioSources;
    // Round-robin cursor into the pool.
    int currentAudioSourceIndex = 0;
    // An audio source on the manager's own object, if any (PlayMusic / StopMusic).
    Ref<AudioSource> musicAudioSource;

    // --- One-shots. With the effects off they are dropped; an absent clip or source does nothing ----
    void Play(const std::shared_ptr<AudioClip>& clip);               // at globalVolume
    void Play(const std::shared_ptr<AudioClip>& clip, float volume); // exactly this volume, -1 included
    // A source the caller owns, at globalVolume; with a volume, -1 means globalVolume.
    void Play(AudioSource* source);
    void Play(AudioSource* source, float volume);
    // Pitch 0.9 to 1.65 when randomised, else 1; volume -1 means globalVolume.
    void PlayRandomPitch(const std::shared_ptr<AudioClip>& clip, bool shouldRandomizePitch, float volume);
    void PlayClickSound();

    // --- Loops: they start whatever the switch, paused while the effects are off ---------------------
    // The pooled source now looping the clip (keep it to stop it), or null for an absent clip.
    PooledAudioSource* Loop(const std::shared_ptr<AudioClip>& clip);
    PooledAudioSource* Loop(const std::shared_ptr<AudioClip>& clip, float volume);
    // A caller-owned source loops at pitch 1 and this volume.
    void Loop(AudioSource* source, float volume);

    // --- Queries and control ------------------------------------------------------------------------------
    bool IsPlaying(const std::shared_ptr<AudioClip>& clip) const;
    PooledAudioSource* GetAudioSourcePlaying(const std::shared_ptr<AudioClip>& clip) const;
    // Fades out, over up to 8 seconds, every pooled source holding this clip.
    void FadeOut(const std::shared_ptr<AudioClip>& clip);
    // Silences the pool, loops included (screens that start afresh call it).
    void StopAllSounds();
    // Stores the volume; sounds already playing keep theirs.
    void SetGlobalVolume(float volume);
    // The options sliders' broadcast, 0 to 100; not stored.
    void OnSoundVolumeChanged(float percent);
    // Switches the effects, pauses or resumes every loop, and stores the switch. One-shots that are
    // sounding go on.
    virtual void TurnOn(bool shouldTurnOn);
    bool IsOn() const { return mIsOn; }
    void PlayMusic();
    void StopMusic();

    // The pool source for the next sound: a free one first, else the oldest one-shot in round-robin
    // order, and a looping one only when every source loops. Null only for a pool without sources.
    PooledAudioSource* GetFreeAudioSource();

    void Awake() override;
    void Start() override;

private:
    PooledAudioSource* SourceAt(int index) const;
    void BuildPool();
};

} // namespace wb
