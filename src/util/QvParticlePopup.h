#pragma once

#include "util/QvPopup.h"

namespace wb {

class ParticleSystem;

// A popup that is a burst of particles with a sound: it completes once the last particle is gone.
class QvParticlePopup : public QvPopup {
    WB_COMPONENT(QvParticlePopup, QvPopup)
public:
    static void Describe(ClassInfo<QvParticlePopup>& c);

    Ref<ParticleSystem> myParticleSystem; // its own, else the first below it
    bool hasStarted = false;

    // Plays the particles afresh from their start, and the sound.
    void Play() override;
    // Stops emitting; a played popup still completes once the particles in flight are gone.
    void Stop() override;

    void Awake() override;
    void Update() override;
};

} // namespace wb
