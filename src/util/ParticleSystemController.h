#pragma once

#include "engine/ClassInfo.h"

#include <memory>

namespace wb {

class AudioClip;
class ParticleSystem;

// Plays a burst of particles with a sound on request (animation events, other components). The
// particle system is its own or, without one, the first below it.
class ParticleSystemController : public Component {
    WB_COMPONENT(ParticleSystemController, Component)
public:
    static void Describe(ClassInfo<ParticleSystemController>& c);

    Ref<ParticleSystem> myParticleSystem;
    std::shared_ptr<AudioClip> sound;
    bool shouldStopOnAwake = false;

    // Plays the sound and the particles afresh from their start.
    void Play();
    // Stops emitting; the particles in flight finish.
    void Stop();
    ParticleSystem* GetParticleSystem() const;

    // Activates the system's object and runs it again from an empty start, emitting.
    static void PlayFromStart(ParticleSystem& system);
    // Stops emitting and switches emission off.
    static void StopEmitting(ParticleSystem& system);

    void Awake() override;
    // A particle object elsewhere goes with the controller.
    void OnDestroy() override;
};

} // namespace wb
