#include "platform/WordDictionary.h"

#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <sstream>

namespace wb {

namespace {

// Lower-cases `text` into `out`; false when it holds anything but ASCII letters.
bool ToLowerLetters(std::string_view text, std::string& out) {
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (c < 'a' || c > 'z') {
            return false;
        }
        out[i] = c;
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail("WordDictionary: cannot open the word list \"" + path + "\"");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Build(text.str())) {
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

    const std::size_t lineEstimate = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    letters.reserve(text.size());
    wordStarts.reserve(lineEstimate + 1);
    nextInGroup.reserve(lineEstimate);
    groups.reserve(lineEstimate);
    nodes.reserve(text.size() / 2 + 1);
    nodes.emplace_back();
    wordStarts.push_back(0);
    // Twice as many slots as lines: the table never gets more than half full, so it never grows.
    std::size_t slotCount = 16;
    while (slotCount < lineEstimate * 2) {
        slotCount *= 2;
    }
    slots.assign(slotCount, 0);

    std::string word;
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty() && ToLowerLetters(line, word) && InsertIntoTree(word)) {
            AddWord(word);
        }
        lineStart = lineEnd + 1;
    }
    return !empty();
}

void WordDictionary::Clear() {
    nodes.clear();
    letters.clear();
    wordStarts.clear();
    nextInGroup.clear();
    groups.clear();
    slots.clear();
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
    const Group& group = groups[slots[slot] - 1];
    for (std::uint32_t w = group.firstWord;; w = nextInGroup[w]) {
        found.emplace_back(WordAt(w));
        if (w == group.lastWord) {
            break;
        }
    }
    return found;
}

std::uint32_t WordDictionary::Walk(std::string_view lowerWord) const {
    if (nodes.empty()) {
        return NONE;
    }
    std::uint32_t node = 0;
    for (char c : lowerWord) {
        std::uint32_t child = nodes[node].firstChild;
        while (child != NONE && nodes[child].letter != c) {
            child = nodes[child].nextSibling;
        }
        if (child == NONE) {
            return NONE;
        }
        node = child;
    }
    return node;
}

bool WordDictionary::InsertIntoTree(std::string_view lowerWord) {
    std::uint32_t node = 0;
    for (char c : lowerWord) {
        std::uint32_t child = nodes[node].firstChild;
        while (child != NONE && nodes[child].letter != c) {
            child = nodes[child].nextSibling;
        }
        if (child == NONE) {
            child = static_cast<std::uint32_t>(nodes.size());
            Node added;
            added.letter = c;
            added.nextSibling = nodes[node].firstChild;
            nodes.push_back(added);
            nodes[node].firstChild = child;
        }
        node = child;
    }
    if (nodes[node].endsWord) {
        return false;
    }
    nodes[node].endsWord = true;
    return true;
}

void WordDictionary::AddWord(std::string_view lowerWord) {
    const auto index = static_cast<std::uint32_t>(size());
    letters.append(lowerWord);
    wordStarts.push_back(static_cast<std::uint32_t>(letters.size()));
    nextInGroup.push_back(index);

    const std::uint64_t hash = HashLetters(lowerWord);
    const std::size_t slot = FindSlot(lowerWord, hash);
    if (slots[slot] != 0) {
        Group& group = groups[slots[slot] - 1];
        nextInGroup[group.lastWord] = index;
        group.lastWord = index;
        return;
    }
    groups.push_back(Group{hash, index, index});
    slots[slot] = static_cast<std::uint32_t>(groups.size());
}

std::size_t WordDictionary::FindSlot(std::string_view lowerWord, std::uint64_t hash) const {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = slots[slot];
        if (entry == 0) {
            return slot;
        }
        const Group& group = groups[entry - 1];
        if (group.hash == hash && SameLetters(WordAt(group.firstWord), lowerWord)) {
            return slot;
        }
    }
}

std::string_view WordDictionary::WordAt(std::uint32_t index) const {
    return std::string_view(letters).substr(wordStarts[index], wordStarts[index + 1] - wordStarts[index]);
}

} // namespace wb
