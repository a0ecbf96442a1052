#include "app/SceneRegistry.h"
#include "board/GameBoard.h"
#include "board/GameManager.h"
#include "board/GameTile.h"
#include "board/WordBoard.h"
#include "engine/Core.h"
#include "engine/Resources.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

using namespace wb;

constexpr double BOARD_FRAME = 1.0 / 30.0;

// The shipped board scene with a 6 x 6 board of the packs in play.
struct BoardRun {
    BoardRun() {
        RegisterAllComponents(TypeRegistry::Global());
        EngineOptions options;
        options.seed = 5;
        options.assetRoots = {WB_ASSET_DIR, WB_GENERATED_ASSET_DIR};
        engine = std::make_unique<Engine>(options);
        Debug::SetEcho(false);
        Preferences::SetString("GDPR_npa", "pa"); // the consent question answered: no dialog over the board
        if (!engine->scenes().LoadNow("GameScene"))
            return;
        for (int i = 0; i < 5; ++i)
            engine->Frame(BOARD_FRAME);
        manager = GameManager::Instance.get().get();
        board = manager != nullptr ? manager->gameBoard.get() : nullptr;
        ready = board != nullptr && manager->StartLevel("Animals", 12) && board->currentBoardSize == 6;
    }
    std::unique_ptr<Engine> engine;
    GameManager* manager = nullptr;
    GameBoard* board = nullptr;
    bool ready = false;
};

// The question asked after every found word that does not finish the board. Its worst case: one
// word left, so the letters still on the board are flood-filled.
void BM_DeadEndCheck6x6(benchmark::State& state) {
    BoardRun run;
    if (!run.ready) {
        state.SkipWithError("the board scene did not start a 6 x 6 board");
        return;
    }
    GameBoard& board = *run.board;
    board.numberOfWordsFound = static_cast<int>(board.currentWords.size()) - 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(board.HasReachedDeadEnd());
}
BENCHMARK(BM_DeadEndCheck6x6)->Unit(benchmark::kMicrosecond);

// The promise each shipped board is checked for: every word has exactly one path on the full board.
void BM_PathUniqueness6x6(benchmark::State& state) {
    std::ifstream in(std::string(WB_ASSET_DIR) + "/boards/Challenge_23.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto board = WordBoard::Parse(text, error);
    if (!board || board->size != 6) {
        state.SkipWithError("no 6 x 6 board to check");
        return;
    }
    for (auto _ : state) {
        bool unique = true;
        for (const std::string& word : board->words)
            unique = unique && board->CountPaths(word, 2) == 1;
        benchmark::DoNotOptimize(unique);
    }
}
BENCHMARK(BM_PathUniqueness6x6)->Unit(benchmark::kMicrosecond);

// What the board scene does with the packs as it starts: the level lists of every category, then the
// progress record, here with every level of every pack completed.
void BM_CategoryListsAndRecord(benchmark::State& state) {
    BoardRun run;
    if (run.manager == nullptr) {
        state.SkipWithError("the board scene did not start");
        return;
    }
    GameManager& manager = *run.manager;
    for (auto& [category, list] : manager.levels) {
        for (Level& level : list)
            level.completed = true;
    }
    manager.Save();
    for (auto _ : state) {
        manager.BuildLevels();
        benchmark::DoNotOptimize(manager.LoadSave());
    }
    state.counters["categories"] = static_cast<double>(manager.levels.size());
}
BENCHMARK(BM_CategoryListsAndRecord)->Unit(benchmark::kMicrosecond);

} // namespace
