/*
 * Turns source entries into the acceptance list and then the playable list. BuildPlayable needs
 * the sorted output of BuildAcceptance, because it looks words up by binary search. It first
 * gathers the candidates of both tiers and then drops plurals, inflections and letter clashes,
 * since the first two tests compare a word with the complete set. The filter and the blocklist are
 * held by reference and must outlive the builder.
 */
#include "words/WordListBuilder.h"

#include <algorithm>

namespace wb::wordtools {

namespace {

// Words with the same letters get the same key: "tea" and "eat" both give "aet".
std::string SortedLetters(std::string word) {
    std::sort(word.begin(), word.end());
    return word;
}

// Changes A-Z alone; other bytes, such as those of accented letters, pass through.
std::string Lower(std::string word) {
    for (char& c : word) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return word;
}

// Correct for a-z alone, which holds here because the words have passed the filter.
std::string Upper(std::string word) {
    for (char& c : word) {
        c = static_cast<char>(c - 'a' + 'A');
    }
    return word;
}

} // namespace

WordListBuilder::WordListBuilder(const WordFilter& filter_, const Blocklist& blocklist_)
    : filter(filter_)
    , blocklist(blocklist_) {}

std::vector<std::string> WordListBuilder::BuildAcceptance(const std::vector<std::string>& baseEntries) const {
    std::vector<std::string> words;
    for (const std::string& entry : baseEntries) {
        if (filter.Judge(entry) == WordVerdict::Kept) {
            words.push_back(entry);
        }
    }
    // unique removes adjacent duplicates, so the sort has to come first.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

std::vector<std::string> WordListBuilder::BuildPlayable(const PlayableSources& sources,
                                                        const std::vector<std::string>& acceptance,
                                                        PlayableDrops* drops) const {
    PlayableDrops ignored;
    // The counters add to whatever the caller's struct already holds; they are not reset here.
    PlayableDrops& out = drops != nullptr ? *drops : ignored;

    std::unordered_set<std::string> forbiddenLetters;
    for (const std::string& entry : blocklist.NeverOnTilesEntries()) {
        forbiddenLetters.insert(SortedLetters(entry));
    }
    // The blocklist names stems, so the base list supplies their real inflections. It is searched
    // unfiltered, and thus capitalised or overlong entries count too.
    for (const std::string& entry : sources.base) {
        const std::string lower = Lower(entry);
        if (blocklist.IsNeverOnTiles(lower)) {
            forbiddenLetters.insert(SortedLetters(lower));
        }
    }

    std::unordered_set<std::string> candidates;
    std::unordered_set<std::string> secondTier;
    // Each dropped entry counts under the first reason that fits. Repeats count again, because
    // these are entries and not distinct words.
    const auto consider = [&](const std::vector<std::string>& entries, bool isSecondTier) {
        for (const std::string& entry : entries) {
            if (filter.Judge(entry) != WordVerdict::Kept) {
                ++out.filtered;
            } else if (!std::binary_search(acceptance.begin(), acceptance.end(), entry)) {
                ++out.notAcceptable;
            } else if (sources.excluded.Blocks(entry)) {
                ++out.excluded;
            } else if (candidates.insert(entry).second && isSecondTier) {
                secondTier.insert(entry);
            }
        }
    };
    // The common tier must go first: a word in both tiers is then already a candidate when the
    // second tier comes, stays out of secondTier and is spared the inflection test.
    consider(sources.common, false);
    consider(sources.more, true);

    std::vector<std::string> playable;
    for (const std::string& word : candidates) {
        // Looking in candidates rather than playable keeps the result independent of the set's
        // iteration order. A plural is dropped even if its singular falls to a later test.
        if (IsPluralOfAnother(word, candidates)) {
            ++out.plurals;
        } else if (secondTier.count(word) != 0 && IsInflectionOfAnother(word, candidates)) {
            ++out.inflections;
        } else if (forbiddenLetters.count(SortedLetters(word)) != 0) {
            out.sharesLettersWithBlocked.push_back(word);
        } else {
            playable.push_back(word);
        }
    }
    std::sort(playable.begin(), playable.end());
    std::sort(out.sharesLettersWithBlocked.begin(), out.sharesLettersWithBlocked.end());
    // Upper-casing comes last, since the tests above compare lower-case words; it does not disturb
    // the sort order of a-z words.
    std::transform(playable.begin(), playable.end(), playable.begin(), Upper);
    return playable;
}

bool WordListBuilder::IsPluralOfAnother(const std::string& word,
                                        const std::unordered_set<std::string>& words) {
    const std::size_t n = word.size();
    if (n < 2 || word.back() != 's') {
        return false;
    }
    // "ponies" gives "pony".
    if (n > 3 && word.ends_with("ies") && words.count(word.substr(0, n - 3) + "y") != 0) {
        return true;
    }
    if (n > 2 && word.ends_with("es")) {
        const std::string stem = word.substr(0, n - 2);
        // "boxes" gives "box". If the stem is not a word, the plain "s" test below still applies:
        // "horses" fails with "hors" and then matches "horse".
        const bool takesEs = stem.ends_with("s") || stem.ends_with("x") || stem.ends_with("z") ||
                             stem.ends_with("ch") || stem.ends_with("sh") || stem.ends_with("o");
        if (takesEs && words.count(stem) != 0) {
            return true;
        }
    }
    // The "ss" test keeps "princess" from passing as the plural of "princes".
    return !word.ends_with("ss") && words.count(word.substr(0, n - 1)) != 0;
}

bool WordListBuilder::IsInflectionOfAnother(const std::string& word,
                                            const std::unordered_set<std::string>& words) {
    const auto has = [&](const std::string& stem) {
        return stem != word && stem.size() >= 2 && words.count(stem) != 0;
    };
    for (std::string_view suffix : {"ed", "ing", "est"}) {
        // Requires at least two letters before the suffix, so "red", "king" and "best" are skipped
        // and stem.back() below has a letter to read.
        if (word.size() <= suffix.size() + 1 || !word.ends_with(suffix)) {
            continue;
        }
        const std::string stem = word.substr(0, word.size() - suffix.size());
        // "jumped" gives "jump"; "baked" gives "bak" and then "bake".
        if (has(stem) || has(stem + "e")) {
            return true;
        }
        const std::size_t n = stem.size();
        // A doubled consonant is undone: "stopped" leaves "stopp", which gives "stop".
        if (n >= 2 && stem[n - 1] == stem[n - 2] && has(stem.substr(0, n - 1))) {
            return true;
        }
        // "happiest" leaves "happi", which gives "happy".
        if (stem.back() == 'i' && has(stem.substr(0, n - 1) + "y")) {
            return true;
        }
    }
    // The length test spares short words such as "only" and "ugly".
    if (word.size() > 4 && word.ends_with("ly")) {
        const std::string stem = word.substr(0, word.size() - 2);
        // Three spellings are tried: "quickly" gives "quick", "gently" gives "gentle" by trading
        // the "y" for "e", and "happily" gives "happy".
        if (has(stem) || has(word.substr(0, word.size() - 1) + "e") ||
            (stem.back() == 'i' && has(stem.substr(0, stem.size() - 1) + "y"))) {
            return true;
        }
    }
    return false;
}

} // namespace wb::wordtools
