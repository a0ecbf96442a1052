/*
 * Finds a particle system at Awake, replays it on each Play, and polls it every frame while a play
 * is pending. `hasStarted` links Play to Update: it is set when playback begins and cleared at
 * completion.
 */
#include "util/QvParticlePopup.h"

#include "engine/fx/ParticleSystem.h"
#include "util/ParticleSystemController.h"

namespace wb {

void QvParticlePopup::Describe(ClassInfo<QvParticlePopup>& c) {
    WB_FIELD(c, myParticleSystem);
    WB_STATE(c, hasStarted);
}

void QvParticlePopup::Awake() {
    if (!myParticleSystem) {
        myParticleSystem = GetComponent<ParticleSystem>();
        if (!myParticleSystem)
            myParticleSystem = GetComponentInChildren<ParticleSystem>(true);
    }
    if (myParticleSystem)
        myParticleSystem->Stop();
    hasStarted = false;
}

void QvParticlePopup::Play() {
    hasStarted = true;
    if (ParticleSystem* system = myParticleSystem.get())
        ParticleSystemController::PlayFromStart(*system);
    PlaySound();
}

void QvParticlePopup::Stop() {
    if (ParticleSystem* system = myParticleSystem.get())
        ParticleSystemController::StopEmitting(*system);
}

void QvParticlePopup::Update() {
    if (!hasStarted)
        return;
    const ParticleSystem* system = myParticleSystem.get();
    // Without a particle system the popup completes on the first Update after Play, so it cannot
    // hold up the queue.
    if (system != nullptr && system->IsAlive())
        return;
    // Completed once: the queue goes on to the next popup.
    hasStarted = false;
    // Comes after the flag is cleared: the callback may play this same popup again, and clearing
    // afterwards would lose that play.
    DispatchCompleteEvent();
}

} // namespace wb
