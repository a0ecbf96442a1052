/*
 * Keeps one slot per clip and fills each empty slot with a looping voice borrowed from
 * SoundFxManager. The voices stay in the manager's pool, so Stop checks each one before silencing
 * it and then drops the references.
 */
#include "audio/LoopingSoundPlayback.h"

#include "audio/PooledAudioSource.h"
#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"

namespace wb {

void LoopingSoundPlayback::Describe(ClassInfo<LoopingSoundPlayback>& c) {
    WB_FIELD(c, sounds);
    WB_FIELD(c, shouldAutostart);
    WB_STATE(c, audioSources);
    WB_OPERATION(c, Play);
    WB_OPERATION(c, Stop);
}

void LoopingSoundPlayback::Awake() {
    audioSources.assign(sounds.size(), Ref<PooledAudioSource>());
}

void LoopingSoundPlayback::Start() {
    if (shouldAutostart)
        Play();
}

void LoopingSoundPlayback::Play() {
    if (sounds.empty())
        return;
    SoundFxManager* manager = SoundFxManager::GetInstance();
    if (manager == nullptr) {
        Debug::LogWarning("LoopingSoundPlayback::Play no SoundFxManager in ", gameObject()->path());
        return;
    }
    // The clip list may have changed size since Awake, so the slots are matched to it again. A
    // filled slot is skipped below, which keeps a second Play from starting the same loop twice.
    audioSources.resize(sounds.size());
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (!audioSources[i])
            audioSources[i] = manager->Loop(sounds[i], 1.0f);
    }
}

void LoopingSoundPlayback::Stop() {
    // The slots can outnumber the clips if the list shrank after Play, hence the index check
    // before sounds[i] is read.
    for (size_t i = 0; i < audioSources.size(); ++i) {
        PooledAudioSource* source = audioSources[i].get();
        if (source == nullptr)
            continue;
        // A pool source that another sound has taken over since is no longer ours to stop.
        const bool stillOurs =
            i < sounds.size() && source->IsLooping() && source->audioSource->clip == sounds[i];
        if (stillOurs)
            source->Stop();
    }
    for (Ref<PooledAudioSource>& slot : audioSources)
        slot.reset();
}

} // namespace wb
