#pragma once

#include "audio/SoundFxManager.h"
#include "engine/EngineRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "game/GameRegistry.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace wb::test {

// Frames and fixed steps of 1/32 s, exact in binary, so timings land on exact frames; a sound
// service whose started clips the test reads back.
class EffectsTest : public EngineTest {
protected:
    static constexpr double STEP = 1.0 / 32;

    EffectsTest() {
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
        engine->clock().fixedDeltaTime = static_cast<float>(STEP);
        GameObject::Create("SoundFxManager")->AddComponent<SoundFxManager>();
    }

    static std::shared_ptr<AudioClip> Clip(const std::string& name) {
        return AudioClip::FromSamples(name, std::vector<float>(100, 0.1f), 1, 1000);
    }
    // Steps until the game clock reads `t` seconds from the start of the run.
    void StepTo(double t) {
        while (engine->clock().time + 1e-9 < t)
            Step(1, STEP);
    }
};

} // namespace wb::test
