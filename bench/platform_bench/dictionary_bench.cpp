#include "engine/FileBytes.h"
#include "platform/WordDictionary.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string ACCEPTANCE_WORDS = std::string(WB_ASSET_DIR) + "/words/AcceptanceWords.txt";

enum Order { SORTED, SHUFFLED };

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words)
        text += w + '\n';
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return lines;
}

// The shipped acceptance list (sorted as it ships) or the same words shuffled.
const std::string& ShippedList(Order order) {
    static const std::string sorted = wb::ReadFileBytes(ACCEPTANCE_WORDS).value_or("");
    static const std::string shuffled = [] {
        std::vector<std::string> words = Lines(sorted);
        std::shuffle(words.begin(), words.end(), std::mt19937(11));
        return Joined(words);
    }();
    return order == SORTED ? sorted : shuffled;
}

// 1.7 million made-up words of 3 to 12 letters, drawn with English letter frequencies so that they share
// prefixes the way real words do.
const std::string& SyntheticList(Order order) {
    static const std::vector<std::string> words = [] {
        const char* frequent =
            "eeeeeeeeeeeetttttttttaaaaaaaaoooooooiiiiiiinnnnnnnsssssshhhhhhrrrrrrddddllllcccuuumm"
            "mwwffggyyppbbvkjxqz";
        const std::size_t pool = std::char_traits<char>::length(frequent);
        std::mt19937 random(3);
        std::vector<std::string> out(1'700'000);
        for (std::string& w : out) {
            w.resize(3 + random() % 10);
            for (char& c : w)
                c = frequent[random() % pool];
        }
        return out;
    }();
    static const std::string shuffled = Joined(words);
    static const std::string sorted = [] {
        std::vector<std::string> copy = words;
        std::sort(copy.begin(), copy.end());
        return Joined(copy);
    }();
    return order == SORTED ? sorted : shuffled;
}

void Build(benchmark::State& state, const std::string& text) {
    if (text.empty()) {
        state.SkipWithError("no word list");
        return;
    }
    for (auto _ : state) {
        wb::WordDictionary dictionary;
        dictionary.LoadFromText(text);
        benchmark::DoNotOptimize(dictionary.size());
    }
    state.counters["words/s"] =
        benchmark::Counter(static_cast<double>(std::count(text.begin(), text.end(), '\n')),
                           benchmark::Counter::kIsIterationInvariantRate);
}

// The arcade builds the dictionary once while its loading panel shows. Target: the shipped list under
// 5 ms, in either order.
void BM_DictionaryBuildShipped(benchmark::State& state) {
    Build(state, ShippedList(static_cast<Order>(state.range(0))));
}
BENCHMARK(BM_DictionaryBuildShipped)
    ->ArgName("shuffled")
    ->Arg(SORTED)
    ->Arg(SHUFFLED)
    ->Unit(benchmark::kMillisecond);

// The build grows with the number of words and not with their order. Target: 1.7 million words under
// 1 s, sorted or shuffled alike.
void BM_DictionaryBuild1700kWords(benchmark::State& state) {
    Build(state, SyntheticList(static_cast<Order>(state.range(0))));
}
BENCHMARK(BM_DictionaryBuild1700kWords)
    ->ArgName("shuffled")
    ->Arg(SORTED)
    ->Arg(SHUFFLED)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Every deal fetches the anagrams of the dealt word. A random word of the shipped list each time, so the
// lookups land all over the table as a game's deals do. Target: under 0.5 us.
void BM_DictionaryAnagramQueryRandomWord(benchmark::State& state) {
    const std::string& text = ShippedList(SORTED);
    wb::WordDictionary dictionary;
    if (!dictionary.LoadFromText(text)) {
        state.SkipWithError("AcceptanceWords.txt did not load");
        return;
    }
    std::vector<std::string> words = Lines(text);
    for (std::string& w : words) {
        for (char& c : w)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); // dealt words are upper case
    }
    std::shuffle(words.begin(), words.end(), std::mt19937(5));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dictionary.Anagrams(words[next]));
        next = next + 1 == words.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_DictionaryAnagramQueryRandomWord)->Repetitions(5)->DisplayAggregatesOnly(true);

} // namespace
