/*
 * Plays a clip at its volume times the arcade's share, which ArcadeVolume reads afresh from the
 * tagged audio source on each call. Play prefers the sound-effects service and falls back to audio
 * sources on the caller's object. PlayClick is silent without the service, because the click clip
 * comes from it.
 */
#include "scramble/ArcadeSound.h"

#include "audio/SoundFxManager.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace wb::Tarvolin {

float ArcadeSound::ArcadeVolume() {
    const GameObject* holder = GameObject::FindWithTag(SOUND_TAG);
    const AudioSource* source = holder != nullptr ? holder->GetComponent<AudioSource>() : nullptr;
    if (source == nullptr)
        return 1;
    return source->mute ? 0.0f : source->volume;
}

void ArcadeSound::Play(Component& caller, const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip)
        return;
    const float share = ArcadeVolume();
    if (share <= 0)
        return;
    if (SoundFxManager* manager = SoundFxManager::GetInstance()) {
        if (volume < 0 && share >= 1) {
            manager->Play(clip);
        } else {
            // A negative volume stands for the service's globalVolume here: 0.8 at a share of 0.5
            // plays at 0.4.
            manager->Play(clip, (volume < 0 ? manager->globalVolume : volume) * share);
        }
        return;
    }
    GameObject* owner = caller.gameObject();
    AudioSource* free = nullptr;
    for (AudioSource* source : owner->GetComponents<AudioSource>()) {
        if (!source->isPlaying()) {
            free = source;
            break;
        }
    }
    // A source added here stays on the object, so later calls can reuse it once it has stopped
    // playing.
    if (free == nullptr)
        free = owner->AddComponent<AudioSource>();
    free->clip = clip;
    free->loop = false;
    free->volume = (volume < 0 ? 1.0f : volume) * share;
    free->Play();
}

void ArcadeSound::PlayClick(Component& caller) {
    if (SoundFxManager* manager = SoundFxManager::GetInstance())
        Play(caller, manager->buttonClickSound);
}

} // namespace wb::Tarvolin
