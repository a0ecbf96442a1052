#pragma once

#include "engine/Component.h"

#include <memory>

namespace wb {

class AudioClip;
class SoundFxManager;

// A click sound that a UI control fires through the sound-effects service: its own clip when it has
// one, else the service's button click.
class QvSoundPlayer : public Component {
    WB_COMPONENT(QvSoundPlayer, Component)
public:
    static void Describe(ClassInfo<QvSoundPlayer>& c);

    Ref<SoundFxManager> soundFXManager; // taken when the component starts
    std::shared_ptr<AudioClip> soundEffect;

    // Bound to a control's click in the scene.
    void PlayClickSound();

    void Start() override;
};

} // namespace wb
