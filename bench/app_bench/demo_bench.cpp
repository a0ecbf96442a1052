#include "app/SceneRegistry.h"
#include "app/SdlAppPlatform.h"
#include "engine/Core.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

using namespace wb;

namespace {

constexpr double STEP = 1.0 / 30.0;

// A run of the demo scene on the headless platform, as the game itself starts it.
struct DemoRun {
    explicit DemoRun(bool withPlatform) {
        Debug::SetEcho(false);
        RegisterAllComponents(TypeRegistry::Global());
        engine = std::make_unique<Engine>(
            EngineOptions{.assetRoots = {WB_ASSET_DIR, WB_GENERATED_ASSET_DIR}, .seed = 1});
        if (withPlatform) {
            std::string error;
            if (!platform.Init(PlatformConfig{.headless = true, .width = 1280, .height = 800}, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                std::abort();
            }
            platform.Attach(*engine);
        }
        ok = engine->scenes().LoadNow("Demo");
        for (int i = 0; i < 30; ++i)
            engine->Frame(STEP);
    }
    ~DemoRun() {
        engine.reset();
        platform.Shutdown();
    }
    SdlAppPlatform platform;
    std::unique_ptr<Engine> engine;
    bool ok = false;
};

// One frame of the demo scene simulated and drawn by the software renderer at 1280x800.
void BM_DemoFrameDrawnInSoftware(benchmark::State& state) {
    DemoRun run(true);
    if (!run.ok)
        state.SkipWithError("Demo did not load");
    for (auto _ : state) {
        run.engine->Frame(STEP);
        run.platform.Draw();
    }
}
BENCHMARK(BM_DemoFrameDrawnInSoftware)->Unit(benchmark::kMillisecond);

// A thousand headless frames of the demo scene with no drawing: the simulation alone.
void BM_Demo1000FramesWithoutDrawing(benchmark::State& state) {
    DemoRun run(false);
    if (!run.ok)
        state.SkipWithError("Demo did not load");
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            run.engine->Frame(STEP);
    }
}
BENCHMARK(BM_Demo1000FramesWithoutDrawing)->Unit(benchmark::kMillisecond);

// The whole process, from start to its first frame drawn and written out: an upper bound on the
// time to the first frame presented.
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    const std::string shot = (std::filesystem::temp_directory_path() / "wb-bench-first-frame.png").string();
    const std::string prefs = (std::filesystem::temp_directory_path() / "wb-bench-prefs").string();
    const std::string command = std::string("'") + WB_GAME_BINARY +
                                "' --headless --scene Demo --frames 1 --seed 1 --prefs-dir '" + prefs +
                                "' --screenshot '" + shot + "' >/dev/null 2>&1";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the game did not start");
    }
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
