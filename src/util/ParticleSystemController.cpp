/*
 * Ties a particle system to a sound behind Play and Stop. Awake settles which system is used, and
 * the instance methods pass it to the static helpers, which work on any system given to them.
 * Without a system Play still plays the sound, and Stop does nothing.
 */
#include "util/ParticleSystemController.h"

#include "audio/SoundFxManager.h"
#include "engine/fx/ParticleSystem.h"

namespace wb {

void ParticleSystemController::Describe(ClassInfo<ParticleSystemController>& c) {
    WB_FIELD(c, myParticleSystem);
    WB_FIELD(c, sound);
    WB_FIELD(c, shouldStopOnAwake);
    WB_OPERATION(c, Play);
    WB_OPERATION(c, Stop);
}

ParticleSystem* ParticleSystemController::GetParticleSystem() const {
    return myParticleSystem.get();
}

void ParticleSystemController::PlayFromStart(ParticleSystem& system) {
    system.gameObject()->SetActive(true);
    system.Clear();
    // StopEmitting leaves emission switched off, so a replay has to switch it on again.
    system.SetEmissionEnabled(true);
    system.Simulate(0, true, true);
    system.Play();
}

void ParticleSystemController::StopEmitting(ParticleSystem& system) {
    system.Stop();
    system.SetEmissionEnabled(false);
}

void ParticleSystemController::Awake() {
    // A system assigned beforehand is kept; the search runs only when the reference is empty.
    if (!myParticleSystem) {
        myParticleSystem = GetComponent<ParticleSystem>();
        if (!myParticleSystem)
            myParticleSystem = GetComponentInChildren<ParticleSystem>(true);
    }
    // This only stops the system and, unlike StopEmitting, does not touch its emission switch.
    if (myParticleSystem && shouldStopOnAwake)
        myParticleSystem->Stop();
}

void ParticleSystemController::Play() {
    if (SoundFxManager* sounds = SoundFxManager::GetInstance())
        sounds->Play(sound);
    if (ParticleSystem* system = myParticleSystem.get())
        PlayFromStart(*system);
}

void ParticleSystemController::Stop() {
    if (ParticleSystem* system = myParticleSystem.get())
        StopEmitting(*system);
}

void ParticleSystemController::OnDestroy() {
    ParticleSystem* system = myParticleSystem.get();
    // A system on the controller's own object needs no separate destruction, so only one on a
    // different object is destroyed here.
    if (system != nullptr && system->gameObject() != gameObject())
        wb::Destroy(system->gameObject());
}

} // namespace wb
