/*
 * Plays sound effects on a fixed set of pooled voices, chosen in turn by GetFreeAudioSource. The
 * clip calls check the effects switch, pick a voice and hand it the clip; the voice then frees
 * itself or, for a loop, stays taken. The manager that awakes first registers itself, survives
 * scene loads and owns the shared volume and switch, both kept in the preferences. Separate
 * overloads act directly on an AudioSource supplied by the caller and bypass the pool.
 */
#include "audio/SoundFxManager.h"

#include "audio/PooledAudioSource.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/RunStatic.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace wb {

namespace {
// A marker rather than a level: PlayRandomPitch and the AudioSource overload of Play compare for
// exactly this value. The clip overloads of Play and Loop pass their volume on as it is.
constexpr float USE_GLOBAL_VOLUME = -1.0f;
// Random pitch: 1.65 minus up to 0.75.
constexpr float RANDOM_PITCH_TOP = 1.65f;
constexpr float RANDOM_PITCH_SPREAD = 0.75f;
} // namespace

RunStatic<Ref<SoundFxManager>> SoundFxManager::mInstance;

void SoundFxManager::Describe(ClassInfo<SoundFxManager>& c) {
    WB_FIELD(c, buttonClickSound);
    WB_FIELD(c, menuSlidingSound);
    WB_FIELD(c, popupOpenSound);
    WB_FIELD(c, joystickNavSound);
    WB_FIELD(c, newHighScoreSound);
    WB_FIELD(c, scoreSound);
    WB_FIELD(c, startLevelSound);
    WB_FIELD(c, levelClearSound);
    WB_FIELD(c, levelFailSound);
    WB_FIELD(c, wallCollisionSound);
    WB_FIELD(c, perfectScoreSound);
    WB_FIELD(c, perfectScoreSound2);
    WB_FIELD(c, perfectScoreSound3);
    WB_FIELD(c, audioSources);
    WB_STATE(c, globalVolume);
    WB_STATE(c, mIsOn);
    WB_STATE(c, currentAudioSourceIndex);
    WB_STATE(c, musicAudioSource);
    WB_OPERATION(c, PlayClickSound);
    WB_OPERATION(c, StopAllSounds);
    WB_OPERATION(c, SetGlobalVolume);
    WB_OPERATION(c, OnSoundVolumeChanged);
    WB_OPERATION(c, TurnOn);
    WB_OPERATION(c, PlayMusic);
    WB_OPERATION(c, StopMusic);
}

SoundFxManager* SoundFxManager::GetInstance() {
    return mInstance.get().get();
}

void SoundFxManager::Awake() {
    mIsOn = Preferences::GetString("soundIsOn", "true") == "true";
    SoundFxManager* survivor = GetInstance();
    if (survivor != nullptr && survivor != this) {
        Debug::Log("Destroying SoundFXManager");
        // Switched off first so nothing on the copy starts or sounds before it goes at the end of the
        // frame.
        gameObject()->SetActive(false);
        Destroy(gameObject());
        return;
    }
    mInstance = Ref<SoundFxManager>(this);
    currentAudioSourceIndex = 0;
    // Voices named in the scene take precedence; the pool is built only when there are none.
    if (audioSources.empty())
        BuildPool();
    globalVolume = Preferences::GetFloat("soundVolume", 1.0f);
    DontDestroyOnLoad(gameObject());
}

void SoundFxManager::BuildPool() {
    audioSources.reserve(POOL_SIZE);
    for (int i = 0; i < POOL_SIZE; ++i) {
        // The voices are children of the manager's object, so they persist across scene loads
        // together with it.
        GameObject* child = GameObject::Create("PooledAudioSource", gameObject());
        auto* pooled = child->AddComponent<PooledAudioSource>();
        pooled->Init();
        audioSources.emplace_back(pooled);
    }
}

void SoundFxManager::Start() {
    if (GetInstance() != this)
        return;
    // The source on the manager's own object is separate from the pool and serves PlayMusic and
    // StopMusic.
    musicAudioSource = GetComponent<AudioSource>();
    Debug::Log("SoundFxManager::Start musicAudioSource=",
               musicAudioSource ? musicAudioSource->gameObject()->path() : std::string("none"));
}

PooledAudioSource* SoundFxManager::SourceAt(int index) const {
    return audioSources[static_cast<size_t>(index)].get();
}

// Returns a voice even when none is free, by taking over a busy one. A free voice comes first,
// then a one-shot, and a loop is cut only when every voice is looping. Callers must handle null,
// which comes back for an empty pool or a slot whose voice is gone.
PooledAudioSource* SoundFxManager::GetFreeAudioSource() {
    const int count = static_cast<int>(audioSources.size());
    if (count == 0)
        return nullptr;
    // The scene can supply a list of a different length, so an index outside it restarts at 0.
    if (currentAudioSourceIndex < 0 || currentAudioSourceIndex >= count)
        currentAudioSourceIndex = 0;

    auto isFree = [this](int i) {
        const PooledAudioSource* s = SourceAt(i);
        return s != nullptr && s->isAvailable;
    };
    auto isLooping = [this](int i) {
        const PooledAudioSource* s = SourceAt(i);
        return s != nullptr && s->IsLooping();
    };

    // Searches once round the ring from the current index. With 4 voices, index 3, and voices 3
    // and 0 busy, it looks at 3, 0 and 1 and settles on 1 if that is free. If none is free the
    // index stays where it was.
    const int start = currentAudioSourceIndex;
    for (int step = 0; step < count; ++step) {
        const int i = (start + step) % count;
        if (isFree(i)) {
            currentAudioSourceIndex = i;
            break;
        }
    }

    // Moves off a loop to the next voice that is not looping. With 4 voices, index 2, and only 2
    // and 3 looping, it tries 3 and takes 0. Coming back to the beginning means there is nothing
    // but loops, so the next one along is sacrificed.
    if (isLooping(currentAudioSourceIndex)) {
        const int begin = currentAudioSourceIndex;
        int i = (begin + 1) % count;
        while (i != begin && isLooping(i))
            i = (i + 1) % count;
        currentAudioSourceIndex = i == begin ? (begin + 1) % count : i;
    }

    PooledAudioSource* chosen = SourceAt(currentAudioSourceIndex);
    // Stepping past the chosen voice makes the next search start behind it, so when the pool is
    // full the voices are taken over in turn and not the newest one again.
    currentAudioSourceIndex = (currentAudioSourceIndex + 1) % count;
    return chosen;
}

void SoundFxManager::Play(const std::shared_ptr<AudioClip>& clip) {
    Play(clip, globalVolume);
}

void SoundFxManager::Play(const std::shared_ptr<AudioClip>& clip, float volume) {
    // Checked before a voice is picked, so a muted or empty request neither moves the index nor
    // cuts off another sound.
    if (!mIsOn || !clip)
        return;
    if (PooledAudioSource* source = GetFreeAudioSource())
        source->Play(clip, volume);
}

void SoundFxManager::Play(AudioSource* source) {
    if (!mIsOn || source == nullptr)
        return;
    source->SetVolume(globalVolume);
    source->Play();
}

void SoundFxManager::Play(AudioSource* source, float volume) {
    if (!mIsOn || source == nullptr)
        return;
    source->SetVolume(volume == USE_GLOBAL_VOLUME ? globalVolume : volume);
    source->Play();
}

void SoundFxManager::PlayRandomPitch(const std::shared_ptr<AudioClip>& clip, bool shouldRandomizePitch,
                                     float volume) {
    if (!mIsOn || !clip)
        return;
    PooledAudioSource* pooled = GetFreeAudioSource();
    if (pooled == nullptr || !pooled->audioSource)
        return;
    AudioSource* source = pooled->audioSource.get();
    source->SetVolume(volume == USE_GLOBAL_VOLUME ? globalVolume : volume);
    // The pitch lies between 0.9 and 1.65; a draw of 0.25 gives 1.4.
    source->SetPitch(shouldRandomizePitch ? RANDOM_PITCH_TOP - Random::Range(0.0f, RANDOM_PITCH_SPREAD)
                                          : 1.0f);
    // PlayOnly keeps the volume and pitch just set, where Play would put the pitch back to 1.
    pooled->PlayOnly(clip);
}

void SoundFxManager::PlayClickSound() {
    Play(buttonClickSound);
}

PooledAudioSource* SoundFxManager::Loop(const std::shared_ptr<AudioClip>& clip) {
    return Loop(clip, globalVolume);
}

PooledAudioSource* SoundFxManager::Loop(const std::shared_ptr<AudioClip>& clip, float volume) {
    // The switch is not tested here as it is in Play: a loop claims its voice even while the
    // effects are off. The caller receives that voice and needs it to stop the loop later.
    if (!clip)
        return nullptr;
    PooledAudioSource* source = GetFreeAudioSource();
    if (source == nullptr)
        return nullptr;
    source->Loop(clip, volume);
    // Started and held, so switching the effects on later makes it sound.
    if (!mIsOn)
        source->Pause(true);
    return source;
}

void SoundFxManager::Loop(AudioSource* source, float volume) {
    if (source == nullptr)
        return;
    source->SetLoop(true);
    source->SetPitch(1.0f);
    source->SetVolume(volume);
    source->Play();
}

PooledAudioSource* SoundFxManager::GetAudioSourcePlaying(const std::shared_ptr<AudioClip>& clip) const {
    if (!clip)
        return nullptr;
    for (const Ref<PooledAudioSource>& ref : audioSources) {
        PooledAudioSource* s = ref.get();
        // Stop leaves the clip on a freed voice, so the clip alone is not enough and the voice
        // must also be taken. A paused loop therefore still counts as playing.
        if (s != nullptr && !s->isAvailable && s->audioSource && s->audioSource->clip == clip)
            return s;
    }
    return nullptr;
}

bool SoundFxManager::IsPlaying(const std::shared_ptr<AudioClip>& clip) const {
    return GetAudioSourcePlaying(clip) != nullptr;
}

void SoundFxManager::FadeOut(const std::shared_ptr<AudioClip>& clip) {
    if (!clip)
        return;
    // The same clip may be sounding on several voices, so the search goes on after the first
    // match.
    for (const Ref<PooledAudioSource>& ref : audioSources) {
        PooledAudioSource* s = ref.get();
        if (s != nullptr && s->audioSource && s->audioSource->clip == clip)
            s->FadeOut();
    }
}

void SoundFxManager::StopAllSounds() {
    // Loops are stopped too, and each voice returns to the pool.
    for (const Ref<PooledAudioSource>& ref : audioSources) {
        if (PooledAudioSource* s = ref.get())
            s->Stop();
    }
}

void SoundFxManager::SetGlobalVolume(float volume) {
    // Applies to sounds started from now on; voices already playing keep the volume they were
    // given.
    globalVolume = volume;
    Preferences::SetFloat("soundVolume", volume);
}

void SoundFxManager::OnSoundVolumeChanged(float percent) {
    // Turns a percentage into the 0 to 1 scale, so 50 becomes 0.5. Unlike SetGlobalVolume it does
    // not store the value.
    globalVolume = percent / 100.0f;
}

void SoundFxManager::TurnOn(bool shouldTurnOn) {
    mIsOn = shouldTurnOn;
    Debug::Log("SoundFxManager::TurnOn shouldTurnOn=", shouldTurnOn ? "true" : "false");
    // Loops are paused or resumed in place, so they keep their voices while the effects are off.
    // One-shots already playing run to their end, and Play blocks new ones.
    for (const Ref<PooledAudioSource>& ref : audioSources) {
        PooledAudioSource* s = ref.get();
        if (s != nullptr && s->IsLooping())
            s->Pause(!shouldTurnOn);
    }
    Preferences::SetString("soundIsOn", shouldTurnOn ? "true" : "false");
}

void SoundFxManager::PlayMusic() {
    AudioSource* source = musicAudioSource.get();
    // A track that is already playing goes on undisturbed, without a restart or a change of
    // volume.
    if (source == nullptr || source->isPlaying())
        return;
    source->SetVolume(globalVolume);
    source->Play();
}

void SoundFxManager::StopMusic() {
    AudioSource* source = musicAudioSource.get();
    if (source != nullptr && source->isPlaying())
        source->Stop();
}

} // namespace wb
