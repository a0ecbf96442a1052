#include "platform/WordDictionary.h"

#include "engine/FileBytes.h"
#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace wb {

namespace {

// Each byte's lower-case letter, or 0 for a byte that is no ASCII letter.
constexpr std::array<char, 256> LOWER_LETTER = [] {
    std::array<char, 256> table{};
    for (char c = 'a'; c <= 'z'; ++c) {
        table[static_cast<unsigned char>(c)] = c;
        table[static_cast<unsigned char>(c - 'a' + 'A')] = c;
    }
    return table;
}();

// Lower-cases `text` into `out`; false when it holds anything but ASCII letters.
bool ToLowerLetters(std::string_view text, std::string& out) {
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[i] = LOWER_LETTER[static_cast<unsigned char>(text[i])];
        if (out[i] == 0) {
            return false;
        }
    }
    return true;
}

// One random value per letter; a word's hash is their sum, the same for every arrangement of its letters,
// so neither building nor a query has to sort.
constexpr std::array<std::uint64_t, 26> LETTER_VALUES = [] {
    std::array<std::uint64_t, 26> values{};
    std::uint64_t state = 0x9e3779b97f4a7c15ull;
    for (std::uint64_t& value : values) {
        state += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        value = z ^ (z >> 31);
    }
    return values;
}();

std::uint64_t HashLetters(std::string_view lowerWord) {
    std::uint64_t sum = 0;
    for (char c : lowerWord) {
        sum += LETTER_VALUES[static_cast<std::size_t>(c - 'a')];
    }
    return sum ^ (sum >> 29);
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    if (a.size() <= 16) {
        return std::is_permutation(a.begin(), a.end(), b.begin());
    }
    std::array<std::size_t, 26> counts{};
    for (char c : a) {
        ++counts[static_cast<std::size_t>(c - 'a')];
    }
    for (char c : b) {
        if (counts[static_cast<std::size_t>(c - 'a')]-- == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

bool WordDictionary::LoadFromFile(const std::string& path) {
    Clear();
    const std::optional<std::string> text = ReadFileBytes(path);
    if (!text) {
        return Fail("WordDictionary: cannot open the word list \"" + path + "\"");
    }
    if (!Build(*text)) {
        return Fail("WordDictionary: the word list \"" + path + "\" holds no words");
    }
    return true;
}

bool WordDictionary::LoadFromText(std::string_view text) {
    if (!Build(text)) {
        return Fail("WordDictionary: the word list holds no words");
    }
    return true;
}

bool WordDictionary::Build(std::string_view text) {
    Clear();
    // Offsets are 32 bits; a list this large is no word list anyway.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    ReadWords(text);
    IndexAnagrams(BuildTree());
    return !empty();
}

void WordDictionary::ReadWords(std::string_view text) {
    letters.resize(text.size());
    wordStarts.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 2);
    wordStarts.push_back(0);
    // One pass over the bytes, lower-casing into place; a line that turns out not to be a word is taken
    // back when it ends.
    std::uint32_t out = 0, lineStart = 0;
    bool isWord = true;
    auto endLine = [&] {
        if (isWord && out > lineStart) {
            wordStarts.push_back(out);
        } else {
            out = lineStart;
        }
        lineStart = out;
        isWord = true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            endLine();
        } else if (const char lower = LOWER_LETTER[static_cast<unsigned char>(c)]; lower != 0) {
            letters[out++] = lower;
        } else if (c != '\r' || (i + 1 < text.size() && text[i + 1] != '\n')) {
            isWord = false;
        }
    }
    endLine();
    letters.resize(out);
}

std::vector<bool> WordDictionary::BuildTree() {
    const auto count = static_cast<std::uint32_t>(wordStarts.size() - 1);
    std::vector<bool> repeated(count, false);
    nodes.reserve(letters.size() / 2 + 1);
    nodes.emplace_back();
    if (count == 0) {
        return repeated;
    }
    // The words in the order of the sort so far, each with its next eight letters beside it (1 to 26,
    // 0 past its end): a pass reads the letters from the array it rearranges instead of from all over
    // the list, and goes back to the list only every eighth letter.
    std::vector<std::uint32_t> order(count), orderScratch(count);
    std::vector<std::uint64_t> keys(count), keysScratch(count);
    auto loadKey = [&](std::uint32_t at, std::uint32_t depth) {
        const std::uint32_t w = order[at];
        const std::uint32_t begin = wordStarts[w] + depth, end = wordStarts[w + 1];
        std::uint64_t key = 0;
        for (std::uint32_t k = 0; k < 8 && begin + k < end; ++k) {
            key |= static_cast<std::uint64_t>(letters[begin + k] - 'a' + 1) << (8 * k);
        }
        keys[at] = key;
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        order[i] = i;
        loadKey(i, 0);
    }
    auto addChild = [this](std::uint32_t parent, char letter) {
        const auto child = static_cast<std::uint32_t>(nodes.size());
        nodes.push_back(Node{NONE, 0, letter, false});
        Node& p = nodes[parent];
        if (p.childCount++ == 0) {
            p.firstChild = child;
        }
        return child;
    };

    // A group of words sharing the first `depth` letters, which lead to `node`. Within a group the words
    // stay in list order (every pass is stable), so the first word ending at a node is its first listing.
    struct Branch {
        std::uint32_t node, begin, end, depth;
    };
    struct Run {
        unsigned letter; // 0: the words that end here
        std::uint32_t begin, end;
    };
    std::vector<Branch> pending{{0, 0, count, 0}};
    std::array<Run, 27> runs{};
    std::array<std::uint32_t, 27> counts{};
    Branch g = pending.back();
    pending.pop_back();
    for (;;) {
        const unsigned shift = 8 * (g.depth % 8);
        if (g.end - g.begin == 1) {
            // One word left: the rest of it is a chain of single children, read from its key while the
            // key lasts.
            std::uint32_t node = g.node;
            std::uint32_t depth = g.depth;
            bool ended = false;
            if (depth % 8 != 0 || depth == 0) {
                std::uint64_t key = keys[g.begin] >> shift;
                do {
                    if ((key & 0xff) == 0) {
                        ended = true;
                        break;
                    }
                    node = addChild(node, static_cast<char>('a' + (key & 0xff) - 1));
                    key >>= 8;
                    ++depth;
                } while (depth % 8 != 0);
            }
            if (!ended) {
                const std::uint32_t w = order[g.begin];
                for (std::uint32_t i = wordStarts[w] + depth; i < wordStarts[w + 1]; ++i) {
                    node = addChild(node, letters[i]);
                }
            }
            nodes[node].endsWord = true;
            if (pending.empty()) {
                break;
            }
            g = pending.back();
            pending.pop_back();
            continue;
        }
        if (g.depth > 0 && g.depth % 8 == 0) {
            for (std::uint32_t at = g.begin; at < g.end; ++at) {
                loadKey(at, g.depth);
            }
        }
        auto letterAt = [&](std::uint32_t at) { return static_cast<unsigned>((keys[at] >> shift) & 0xff); };
        std::size_t runCount = 0;
        if (g.end - g.begin <= SMALL_BRANCH) {
            // A few words: a stable insertion sort by the letter costs less than 27 buckets.
            for (std::uint32_t i = g.begin + 1; i < g.end; ++i) {
                const std::uint32_t w = order[i];
                const std::uint64_t k = keys[i];
                const unsigned letter = static_cast<unsigned>((k >> shift) & 0xff);
                std::uint32_t j = i;
                for (; j > g.begin && letterAt(j - 1) > letter; --j) {
                    order[j] = order[j - 1];
                    keys[j] = keys[j - 1];
                }
                order[j] = w;
                keys[j] = k;
            }
            for (std::uint32_t at = g.begin; at < g.end; ++at) {
                const unsigned letter = letterAt(at);
                if (runCount == 0 || runs[runCount - 1].letter != letter) {
                    runs[runCount++] = Run{letter, at, at};
                }
                runs[runCount - 1].end = at + 1;
            }
        } else {
            counts.fill(0);
            for (std::uint32_t at = g.begin; at < g.end; ++at) {
                ++counts[letterAt(at)];
            }
            std::uint32_t cursor = g.begin;
            for (unsigned b = 0; b < counts.size(); ++b) {
                if (counts[b] > 0) {
                    runs[runCount++] = Run{b, cursor, cursor};
                    cursor += counts[b];
                }
            }
            std::array<std::uint32_t*, 27> next{};
            for (std::size_t r = 0; r < runCount; ++r) {
                next[runs[r].letter] = &runs[r].end;
            }
            for (std::uint32_t at = g.begin; at < g.end; ++at) {
                const std::uint32_t to = (*next[letterAt(at)])++;
                orderScratch[to] = order[at];
                keysScratch[to] = keys[at];
            }
            std::copy(orderScratch.begin() + g.begin, orderScratch.begin() + g.end, order.begin() + g.begin);
            std::copy(keysScratch.begin() + g.begin, keysScratch.begin() + g.end, keys.begin() + g.begin);
        }

        // The children go on the list to do, but the last one is done next: a long shared prefix walks
        // down without going through the list at all.
        const Branch parent = g;
        bool descended = false;
        for (std::size_t r = 0; r < runCount; ++r) {
            const Run& run = runs[r];
            if (run.letter == 0) {
                nodes[parent.node].endsWord = true;
                for (std::uint32_t at = run.begin + 1; at < run.end; ++at) {
                    repeated[order[at]] = true;
                }
                continue;
            }
            const std::uint32_t child = addChild(parent.node, static_cast<char>('a' + run.letter - 1));
            if (descended) {
                pending.push_back(g);
            }
            g = Branch{child, run.begin, run.end, parent.depth + 1};
            descended = true;
        }
        if (!descended) {
            if (pending.empty()) {
                break;
            }
            g = pending.back();
            pending.pop_back();
        }
    }
    return repeated;
}

void WordDictionary::IndexAnagrams(const std::vector<bool>& repeated) {
    const auto listed = static_cast<std::uint32_t>(repeated.size());
    wordCount = listed - static_cast<std::size_t>(std::count(repeated.begin(), repeated.end(), true));
    nextInGroup.assign(listed, END_OF_GROUP);
    // The table is never more than three quarters full (the tags keep probing cheap), so it never grows.
    std::size_t slotCount = 16;
    while (slotCount * 3 < wordCount * 4) {
        slotCount *= 2;
    }
    slots.assign(slotCount, 0);
    // From the last word back, each going in front of its group: the chains come out in list order.
    for (std::uint32_t w = listed; w-- > 0;) {
        if (repeated[w]) {
            continue;
        }
        const std::string_view word = WordAt(w);
        const std::uint64_t hash = HashLetters(word);
        std::uint64_t& slot = slots[FindSlot(word, hash)];
        if (slot != 0) {
            nextInGroup[w] = FirstOf(slot);
        }
        slot = (hash & TAG_MASK) | (w + 1);
    }
}

void WordDictionary::Clear() {
    nodes.clear();
    letters.clear();
    wordStarts.clear();
    nextInGroup.clear();
    slots.clear();
    wordCount = 0;
    error.clear();
}

bool WordDictionary::Fail(std::string message) {
    Clear();
    Debug::LogError(message);
    error = std::move(message);
    return false;
}

bool WordDictionary::Contains(std::string_view word) const {
    std::string lower;
    if (word.empty() || !ToLowerLetters(word, lower)) {
        return false;
    }
    const std::uint32_t node = Walk(lower);
    return node != NONE && nodes[node].endsWord;
}

bool WordDictionary::HasPrefix(std::string_view prefix) const {
    if (prefix.empty()) {
        return !empty();
    }
    std::string lower;
    return ToLowerLetters(prefix, lower) && Walk(lower) != NONE;
}

std::vector<std::string> WordDictionary::Anagrams(std::string_view word) const {
    std::vector<std::string> found;
    std::string lower;
    if (word.empty() || slots.empty() || !ToLowerLetters(word, lower)) {
        return found;
    }
    const std::size_t slot = FindSlot(lower, HashLetters(lower));
    if (slots[slot] == 0) {
        return found;
    }
    for (std::uint32_t w = FirstOf(slots[slot]); w != END_OF_GROUP; w = nextInGroup[w]) {
        found.emplace_back(WordAt(w));
    }
    return found;
}

std::uint32_t WordDictionary::Child(std::uint32_t node, char letter) const {
    const Node& parent = nodes[node];
    for (std::uint32_t c = parent.firstChild, last = c + parent.childCount; c < last; ++c) {
        if (nodes[c].letter == letter) {
            return c;
        }
        if (nodes[c].letter > letter) {
            break;
        }
    }
    return NONE;
}

std::uint32_t WordDictionary::Walk(std::string_view lowerWord) const {
    if (nodes.empty()) {
        return NONE;
    }
    std::uint32_t node = 0;
    for (char c : lowerWord) {
        node = Child(node, c);
        if (node == NONE) {
            return NONE;
        }
    }
    return node;
}

std::size_t WordDictionary::FindSlot(std::string_view lowerWord, std::uint64_t hash) const {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t entry = slots[slot];
        if (entry == 0) {
            return slot;
        }
        // The tag turns most other groups away without reading them.
        if ((entry & TAG_MASK) != (hash & TAG_MASK)) {
            continue;
        }
        if (SameLetters(WordAt(FirstOf(entry)), lowerWord)) {
            return slot;
        }
    }
}

std::string_view WordDictionary::WordAt(std::uint32_t index) const {
    return std::string_view(letters).substr(wordStarts[index], wordStarts[index + 1] - wordStarts[index]);
}

} // namespace wb
