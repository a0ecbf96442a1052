#include "audio/QvSoundPlayer.h"

#include "audio/SoundFxManager.h"

namespace wb {

void QvSoundPlayer::Describe(ClassInfo<QvSoundPlayer>& c) {
    c.State("soundFXManager", &QvSoundPlayer::soundFXManager);
    c.Field("soundEffect", &QvSoundPlayer::soundEffect);
    c.Operation("PlayClickSound", &QvSoundPlayer::PlayClickSound);
}

void QvSoundPlayer::Start() {
    soundFXManager = SoundFxManager::GetInstance();
}

void QvSoundPlayer::PlayClickSound() {
    // A click before Start, or after the manager was replaced, still finds the live service.
    SoundFxManager* manager = soundFXManager ? soundFXManager.get() : SoundFxManager::GetInstance();
    if (manager == nullptr)
        return;
    if (soundEffect) {
        manager->Play(soundEffect);
    } else {
        manager->PlayClickSound();
    }
}

} // namespace wb
