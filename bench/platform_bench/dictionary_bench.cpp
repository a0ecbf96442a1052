#include "platform/WordDictionary.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

const std::string ACCEPTANCE_WORDS = std::string(WB_ASSET_DIR) + "/words/AcceptanceWords.txt";

// The arcade builds the dictionary once while its loading panel shows; the target is under 15 ms.
void BM_DictionaryBuildFromAcceptanceWords(benchmark::State& state) {
    for (auto _ : state) {
        wb::WordDictionary dictionary;
        if (!dictionary.LoadFromFile(ACCEPTANCE_WORDS)) {
            state.SkipWithError("AcceptanceWords.txt did not load");
            return;
        }
        benchmark::DoNotOptimize(dictionary.size());
    }
}
BENCHMARK(BM_DictionaryBuildFromAcceptanceWords)->Unit(benchmark::kMillisecond);

// Every deal fetches the anagrams of the dealt word, as the tiles show it; the target is a median under
// 2 µs.
void BM_DictionaryAnagramQuery(benchmark::State& state) {
    wb::WordDictionary dictionary;
    if (!dictionary.LoadFromFile(ACCEPTANCE_WORDS)) {
        state.SkipWithError("AcceptanceWords.txt did not load");
        return;
    }
    const std::array<const char*, 8> dealt = {"LISTEN", "STOP",     "ITEMS", "GARDEN",
                                              "CAT",    "PAINTERS", "SMILE", "BALLOON"};
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dictionary.Anagrams(dealt[next]));
        next = (next + 1) % dealt.size();
    }
}
BENCHMARK(BM_DictionaryAnagramQuery)->Repetitions(9)->DisplayAggregatesOnly(true);

} // namespace
