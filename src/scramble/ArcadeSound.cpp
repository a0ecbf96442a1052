#include "scramble/ArcadeSound.h"

#include "audio/SoundFxManager.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace wb::Tarvolin {

void ArcadeSound::Play(Component& caller, const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip)
        return;
    if (SoundFxManager* manager = SoundFxManager::GetInstance()) {
        if (volume < 0) {
            manager->Play(clip);
        } else {
            manager->Play(clip, volume);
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
    if (free == nullptr)
        free = owner->AddComponent<AudioSource>();
    free->clip = clip;
    free->loop = false;
    free->volume = volume < 0 ? 1.0f : volume;
    free->Play();
}

} // namespace wb::Tarvolin
