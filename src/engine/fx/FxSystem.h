#pragma once

#include "engine/Engine.h"

#include <vector>

namespace wb {

class ParticleSystem;

// Advances the run's particle systems once a frame, after LateUpdate, so world-space particles leave
// from where the emitter ended up this frame. Only systems with something to do are visited: playing
// ones and stopped ones whose particles still live.
class FxSystem : public EngineSystem {
public:
    void PostLateUpdate() override;
    bool needsFrames() const override { return activeCount() > 0; }

    size_t activeCount() const;

    // --- Used by ParticleSystem --------------------------------------------------------------------
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

private:
    std::vector<ParticleSystem*> systems_;
    bool holes_ = false;
};

} // namespace wb
