#pragma once

#include "engine/Component.h"

#include <memory>
#include <vector>

namespace wb {

class AudioClip;
class PooledAudioSource;

// Ambient loops of a scene: each clip loops on a pooled source of the sound-effects service, at full
// volume, held while the effects are switched off.
class LoopingSoundPlayback : public Component {
    WB_COMPONENT(LoopingSoundPlayback, Component)
public:
    static void Describe(ClassInfo<LoopingSoundPlayback>& c);

    std::vector<std::shared_ptr<AudioClip>> sounds;
    bool shouldAutostart = true;
    // One slot per clip: the pooled source looping it, or empty.
    std::vector<Ref<PooledAudioSource>> audioSources;

    // Starts the clips whose slot is empty.
    void Play();
    // Stops every loop this component started and empties the slots.
    void Stop();

    void Awake() override;
    void Start() override;
};

} // namespace wb
