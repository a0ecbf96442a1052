#pragma once

#include "audio/AudioRegistry.h"
#include "audio/MusicManager.h"
#include "audio/PooledAudioSource.h"
#include "audio/SoundFxManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace wb::test {

// A fresh run with the audio components known to scene files, and small helpers to make clips and
// read what sounded.
class AudioTest : public EngineTest {
protected:
    AudioTest() {
        RegisterAudioComponents(TypeRegistry::Global());
        RegisterAudioGameComponents(TypeRegistry::Global());
    }

    // A new run in the middle of a test, for tables whose cases each need a fresh start.
    void Restart() {
        NewRun();
        Debug::ClearCapture();
    }

    // A quiet tone of the given length; a low rate keeps long clips small.
    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
        constexpr int RATE = 1000;
        std::vector<float> samples(static_cast<size_t>(seconds * RATE), 0.1f);
        return AudioClip::FromSamples(name, std::move(samples), 1, RATE);
    }

    SoundFxManager* MakeSoundManager(const std::string& name = "SoundFxManager") {
        return GameObject::Create(name)->AddComponent<SoundFxManager>();
    }

    std::vector<StartedSound> Started() { return engine->System<AudioSystem>().TakeStarted(); }

    static std::vector<std::string> Names(const std::vector<StartedSound>& sounds) {
        std::vector<std::string> names;
        for (const StartedSound& s : sounds)
            names.push_back(s.clip);
        return names;
    }

    static int IndexOf(const SoundFxManager& manager, const PooledAudioSource* source) {
        for (size_t i = 0; i < manager.audioSources.size(); ++i) {
            if (manager.audioSources[i].get() == source)
                return static_cast<int>(i);
        }
        return -1;
    }
};

} // namespace wb::test
