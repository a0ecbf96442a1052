#include "audio/QvSoundPlayer.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"

namespace wb {

void QvSoundPlayer::Describe(ClassInfo<QvSoundPlayer>& c) {
    WB_STATE(c, soundFXManager);
    WB_FIELD(c, soundEffect);
    WB_OPERATION(c, PlayClickSound);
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
