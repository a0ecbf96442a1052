// Saving the preferences happens on the main thread (every scene load, and a second after a change), so
// a save of a well-used store must stay far inside a frame: the goal is 500 keys in under 5 ms, including
// the flush to disk.
#include "engine/Log.h"
#include "engine/PreferencesStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A store shaped like a player's: per-level ints, some volumes and flags as floats, a few long texts.
void FillTypicalStore(wb::PreferencesStore& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 5) {
        case 0:
        case 1:
            store.SetInt("level" + n + "bestScore", i * 37);
            break;
        case 2:
            store.SetFloat("level" + n + "volume", static_cast<float>(i) / 7.0f);
            break;
        case 3:
            store.SetString("hasSeenTutorial_" + n, "true");
            break;
        default:
            store.SetString("savedData" + n,
                            R"({"Animals":[0,1,2,3],"Food":[0,4],"note":"a \"quoted\" word"})");
        }
    }
}

fs::path BenchFolder() {
    return fs::temp_directory_path() / ("wb-prefs-bench-" + std::to_string(::getpid()));
}

void BM_PreferencesSave(benchmark::State& state) {
    wb::Debug::SetEcho(false);
    const fs::path folder = BenchFolder();
    wb::PreferencesStore store(folder / "prefs.json");
    FillTypicalStore(store, static_cast<int>(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        store.SetInt("coins", ++round); // a save only writes when something changed
        if (!store.Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(folder / "prefs.json"));
    fs::remove_all(folder);
}
BENCHMARK(BM_PreferencesSave)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_PreferencesLoad(benchmark::State& state) {
    wb::Debug::SetEcho(false);
    const fs::path folder = BenchFolder();
    {
        wb::PreferencesStore store(folder / "prefs.json");
        FillTypicalStore(store, static_cast<int>(state.range(0)));
        store.Save();
    }
    for (auto _ : state) {
        wb::PreferencesStore store(folder / "prefs.json");
        benchmark::DoNotOptimize(store.size());
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_PreferencesLoad)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
