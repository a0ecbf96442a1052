#pragma once

#include "engine/Core.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "support/ErrorWatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace wb::test {

// A fresh run for every test: new engine, new clocks, empty in-memory preferences, the log captured
// and kept off the console. Frames step at the game's 30 frames a second unless a test says otherwise.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 30.0;

    EngineTest() {
        Debug::SetEcho(false);
        Debug::ClearCapture();
        NewRun();
    }

    // What every run of a test starts from: a fixed seed, the test fixtures before the game's assets.
    static EngineOptions RunOptions() {
        EngineOptions options;
        options.seed = 1234;
        options.assetRoots = {WB_TEST_FIXTURES, WB_ASSET_DIR, WB_GENERATED_ASSET_DIR};
        return options;
    }
    // A new run in the middle of a test, as a second launch would be: the last engine goes first.
    void NewRun(const EngineOptions& options = RunOptions()) {
        engine.reset();
        engine = std::make_unique<Engine>(options);
    }

    void Step(int frames = 1, double dt = FRAME) {
        for (int i = 0; i < frames; ++i)
            engine->Frame(dt);
    }
    // Steps until the game clock has advanced by at least the given seconds.
    void StepSeconds(double seconds, double dt = FRAME) {
        const double until = engine->clock().time + seconds - 1e-9;
        for (int guard = 0; engine->clock().time < until && guard < 1000000; ++guard)
            engine->Frame(dt);
    }

    // The clips of the sounds started since the last call, in the order they started.
    std::vector<std::string> SoundsStarted() {
        std::vector<std::string> names;
        for (const StartedSound& s : engine->System<AudioSystem>().TakeStarted())
            names.push_back(s.clip);
        return names;
    }

    std::unique_ptr<Engine> engine;
};

} // namespace wb::test
