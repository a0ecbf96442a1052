#include "../ArcadeMenus.h"
#include "app/SceneRegistry.h"
#include "engine/Camera.h"
#include "engine/Core.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "scramble/TRVGameBoard.h"
#include "scramble/TRVGameController.h"
#include "scramble/TRVTile.h"
#include "scramble/TRVWords.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace wb;
using namespace wb::Tarvolin;

constexpr double FRAME = 1.0 / 30.0;

// The shipped arcade scene with a game of `letters` letters under way, its clock made long enough that
// it never runs out while the benchmark runs.
struct ArcadeRun {
    explicit ArcadeRun(int letters) {
        RegisterAllComponents(TypeRegistry::Global());
        EngineOptions options;
        options.seed = 5;
        options.assetRoots = {WB_ASSET_DIR, WB_GENERATED_ASSET_DIR};
        engine = std::make_unique<Engine>(options);
        Debug::SetEcho(false);
        Preferences::SetString("GDPR_npa", "pa"); // the consent question answered: no dialog over the round
        if (!engine->scenes().LoadNow("ArcadeGameScene"))
            return;
        controller = PlayArcadeMenusToARound(letters, 1e7f, [this] { engine->Frame(FRAME); });
        if (controller == nullptr)
            return;
        board = controller->gameBoard.get();
        if (board == nullptr)
            return;
        for (int i = 0; i < 60; ++i)
            engine->Frame(FRAME); // tiles settle, the help text and labels are up
        ready = controller->timeRunning && static_cast<int>(board->tilesList.size()) == letters;
        Debug::ClearCapture();
    }

    Vec2 ScreenOf(float worldX) const {
        return Camera::main()->WorldToScreenPoint({worldX, board->tilesYPos, 0}).xy();
    }

    std::unique_ptr<Engine> engine;
    TRVGameController* controller = nullptr;
    TRVGameBoard* board = nullptr;
    bool ready = false;
};

// A frame of play with nothing touched: the clock, the score display, the tiles' glide checks and the
// board's input step, plus the engine's share of the scene (layout, animation, audio). Target: under
// 0.1 ms for the round's logic.
void BM_ArcadeFramePlaying(benchmark::State& state) {
    ArcadeRun run(static_cast<int>(state.range(0)));
    if (!run.ready) {
        state.SkipWithError("the arcade scene did not start a game");
        return;
    }
    for (auto _ : state) {
        run.engine->Frame(FRAME);
        if (run.controller->isInWinningSequence || run.controller->isGameOver) {
            state.SkipWithError("the round left play");
            return;
        }
    }
}
BENCHMARK(BM_ArcadeFramePlaying)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

// The busiest frames of play: a tile held and swept along the whole row, so the row re-sorts every
// frame around it and its neighbours glide to new slots.
void BM_ArcadeFrameDragging(benchmark::State& state) {
    ArcadeRun run(static_cast<int>(state.range(0)));
    if (!run.ready) {
        state.SkipWithError("the arcade scene did not start a game");
        return;
    }
    InputSystem& input = Input::State();
    const float left = run.board->columnsList.front(), right = run.board->columnsList.back();
    input.InjectMousePosition(run.ScreenOf(left));
    input.InjectMouseButton(0, true);
    run.engine->Frame(FRAME);
    float x = left, step = (right - left) / 20;
    for (auto _ : state) {
        x += step;
        if (x > right || x < left)
            step = -step;
        input.InjectMousePosition(run.ScreenOf(x));
        run.engine->Frame(FRAME);
    }
    if (!run.controller->draggedTile)
        state.SkipWithError("no tile was being dragged");
}
BENCHMARK(BM_ArcadeFrameDragging)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

// The round's own per-frame steps alone, without the engine around them: the controller's clock and
// score, every tile's glide and the board's input step.
void BM_ArcadeRoundLogicOnly(benchmark::State& state) {
    ArcadeRun run(static_cast<int>(state.range(0)));
    if (!run.ready) {
        state.SkipWithError("the arcade scene did not start a game");
        return;
    }
    std::vector<TRVTile*> tiles;
    for (const auto& t : run.board->tilesList)
        tiles.push_back(t.get());
    for (auto _ : state) {
        run.controller->Update();
        for (TRVTile* tile : tiles)
            tile->Update();
        run.board->Update();
        run.board->LateUpdate();
        benchmark::DoNotOptimize(run.controller->timeLeft);
    }
}
BENCHMARK(BM_ArcadeRoundLogicOnly)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace
