#include "../ArcadeMenus.h"
#include "app/SceneRegistry.h"
#include "app/SdlAppPlatform.h"
#include "engine/Core.h"
#include "engine/Input.h"
#include "scramble/TRVGameController.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace wb;
using namespace wb::Tarvolin;

namespace {

constexpr double FRAME_STEP = 1.0 / 30.0;

// The arcade scene drawn by the game's own platform: headless (SDL's software renderer into a surface of
// the given size), or a window on SDL's dummy video driver, which draws with the software renderer into
// the window's surface and can be resized like a real one. A ten-minute round is under way, its clock
// bar shrinking as in play, and the first frames are drawn before anything is measured, so every picture
// is rasterised already.
struct DrawnArcade {
    DrawnArcade(int width, int height, bool window) {
        Debug::SetEcho(false);
        if (window) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        }
        RegisterAllComponents(TypeRegistry::Global());
        engine = std::make_unique<Engine>(
            EngineOptions{.assetRoots = {WB_ASSET_DIR, WB_GENERATED_ASSET_DIR}, .seed = 5});
        std::string error;
        if (!platform.Init(PlatformConfig{.headless = !window, .width = width, .height = height}, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        platform.Attach(*engine);
        engine->SetRenderHook([this] { platform.Draw(); });
        Preferences::SetString("GDPR_npa", "pa"); // the consent question answered: no dialog over the round
        if (!engine->scenes().LoadNow("ArcadeGameScene"))
            return;
        controller = PlayArcadeMenusToARound(3, 600, [this] { Frame(); });
        if (controller == nullptr)
            return;
        for (int i = 0; i < 90; ++i)
            Frame();
        ready = controller->timeRunning;
    }
    ~DrawnArcade() {
        engine->SetRenderHook(nullptr);
        engine.reset();
        platform.Shutdown();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    void Frame() {
        platform.Pump(*engine);
        engine->Frame(FRAME_STEP);
    }

    SdlAppPlatform platform;
    std::unique_ptr<Engine> engine;
    TRVGameController* controller = nullptr;
    bool ready = false;
};

// A frame of play as the window loop runs it, drawn: the clock bar moves every frame, so every frame
// draws what changed. Warm: every picture is rasterised before the first measured frame.
void BM_ArcadeFramePlayingDrawn(benchmark::State& state) {
    DrawnArcade run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    if (!run.ready) {
        state.SkipWithError("the arcade scene did not start a game");
        return;
    }
    for (auto _ : state)
        run.Frame();
}
BENCHMARK(BM_ArcadeFramePlayingDrawn)
    ->ArgNames({"width", "height"})
    ->Args({1280, 800})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// The same frame drawn whole, as after the window was uncovered: what drawing only the changes saves.
void BM_ArcadeFrameDrawnWhole(benchmark::State& state) {
    DrawnArcade run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    if (!run.ready) {
        state.SkipWithError("the arcade scene did not start a game");
        return;
    }
    for (auto _ : state) {
        SDL_Event exposed{};
        exposed.type = SDL_WINDOWEVENT;
        exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
        SDL_PushEvent(&exposed);
        run.Frame();
    }
}
BENCHMARK(BM_ArcadeFrameDrawnWhole)
    ->ArgNames({"width", "height"})
    ->Args({1280, 800})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// A window dragged to a new size every frame, wider and narrower between 800x500 and 1024x768 (the
// dummy display's size), as a player resizing it does. Target: no frame over 50 ms; the counter
// "longest ms" is the slowest frame of the run.
void BM_ArcadeWindowResized(benchmark::State& state) {
    DrawnArcade run(1024, 768, true);
    if (!run.ready) {
        state.SkipWithError("the arcade scene did not start a game");
        return;
    }
    SDL_Window* window = SDL_GetWindowFromID(1);
    if (window == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    int width = 1024, height = 768, step = -6;
    double longest = 0;
    for (auto _ : state) {
        width += step;
        height += step * 3 / 4;
        if (width <= 800 || width >= 1024)
            step = -step;
        SDL_SetWindowSize(window, width, height);
        const auto start = std::chrono::steady_clock::now();
        run.Frame();
        longest = std::max(
            longest,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["longest ms"] = longest;
}
BENCHMARK(BM_ArcadeWindowResized)->Unit(benchmark::kMillisecond)->Iterations(120);

} // namespace
