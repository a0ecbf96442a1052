#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <memory>

namespace wb {

class AudioClip;
class AudioSource;

// One reusable voice of the sound-effects pool. It lives on a child object of the manager and drives
// the audio source beside it. A one-shot frees it by itself half a second after its clip has ended;
// a loop keeps it until someone stops it.
class PooledAudioSource : public Component {
    WB_COMPONENT(PooledAudioSource, Component)
public:
    static void Describe(ClassInfo<PooledAudioSource>& c);

    // The source it drives. A pool built by the manager gets one from Init; a pool placed in a scene
    // may name one, or it takes the one on its own object.
    Ref<AudioSource> audioSource;
    // Free for a new one-shot.
    bool isAvailable = true;

    // --- Called by the manager ----------------------------------------------------------------------
    // Gives its object an audio source that stays silent until asked.
    void Init();

    void Play(const std::shared_ptr<AudioClip>& clip, float volume);
    void Play(const std::shared_ptr<AudioClip>& clip);
    // Plays with the volume and pitch the caller has already put on the source.
    void PlayOnly(const std::shared_ptr<AudioClip>& clip);
    void Loop(const std::shared_ptr<AudioClip>& clip, float volume);
    // Pauses, or makes the sound go on again.
    void Pause(bool shouldPause);
    bool IsLooping() const;
    void Stop();
    // Lowers the volume by an eighth per second, then stops. A new play on this source ends the fade.
    void FadeOut();

    // --- Scheduled by itself ----------------------------------------------------------------------------
    void OnDonePlaying();

    void Awake() override;

private:
    void Begin(const std::shared_ptr<AudioClip>& clip, bool looping);
    void EndFade();
    Routine FadeOutRoutine();

    Coroutine fade_;
};

} // namespace wb
