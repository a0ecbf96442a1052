#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

// The dictionary that decides whether an arrangement of letter tiles is a word: a prefix tree over a-z
// plus an index of the words by their letters regardless of order (sorted letters, in effect) so that an
// anagram query is a single hash lookup.
//
// The tree is built the way a radix sort runs, a letter position at a time over groups of words that
// share a prefix, so a build costs the same for a list in any order and grows with the number of letters,
// not with their order; each node's children lie next to each other, sorted by letter.
//
// A list is plain text, one word per line, "\n" between lines; a "\r" before the line end is dropped.
// Entries are lower-cased, and a line holding anything else than letters (apostrophes, accents, digits,
// blanks, empty lines) is skipped so that the tree stays over a-z. A word listed twice counts once.
//
// Queries ignore case. Text with anything but letters in it matches nothing.
class WordDictionary {
public:
    // Loading replaces what was loaded before. Both return false, log the reason and leave the
    // dictionary empty when the source holds no word (or the file cannot be read).
    bool LoadFromText(std::string_view text);
    bool LoadFromFile(const std::string& path);
    void Clear();

    bool Contains(std::string_view word) const;
    // True when some word starts with `prefix`; the empty prefix answers whether any word is loaded.
    bool HasPrefix(std::string_view prefix) const;
    // The words spelled with exactly the letters of `word`, the same letters as often, in list order and
    // lower case. `word` itself is among them when it is a word.
    std::vector<std::string> Anagrams(std::string_view word) const;

    std::size_t size() const { return wordCount; }
    bool empty() const { return size() == 0; }
    // Why the last load failed; empty after a load that succeeded.
    const std::string& lastError() const { return error; }

private:
    static constexpr std::uint32_t NONE = 0; // the root is never anyone's child
    // Groups of words up to this size are sorted by a letter in place rather than through buckets.
    static constexpr std::uint32_t SMALL_BRANCH = 8;

    // A node's children are the `childCount` nodes from `firstChild` on, in letter order.
    struct Node {
        std::uint32_t firstChild = NONE;
        std::uint8_t childCount = 0;
        char letter = 0;
        bool endsWord = false;
    };

    // Fills the dictionary from a list; false when it holds no word.
    bool Build(std::string_view text);
    // Reads the lines that are words into `letters` and `wordStarts`, duplicates included.
    void ReadWords(std::string_view text);
    // Builds the tree over every word read; returns, per word, whether an earlier line had it already.
    std::vector<bool> BuildTree();
    void IndexAnagrams(const std::vector<bool>& repeated);
    bool Fail(std::string message);
    // Walks the tree along a lower-case a-z string; NONE when it leaves the tree (or for the root).
    std::uint32_t Walk(std::string_view lowerWord) const;
    std::uint32_t Child(std::uint32_t node, char letter) const;
    // The slot of the group spelled with the letters of `lowerWord`, or the empty slot where it belongs.
    std::size_t FindSlot(std::string_view lowerWord, std::uint64_t hash) const;

    std::string_view WordAt(std::uint32_t index) const;
    static constexpr std::uint64_t TAG_MASK = 0xffffffff00000000ull;
    static constexpr std::uint32_t END_OF_GROUP = 0xffffffffu;
    static std::uint32_t FirstOf(std::uint64_t slot) {
        return static_cast<std::uint32_t>(slot & ~TAG_MASK) - 1;
    }

    std::vector<Node> nodes;
    std::string letters;                   // every word read back to back, in list order
    std::vector<std::uint32_t> wordStarts; // one past the last word too, so word i ends where i+1 starts
    // The words with the same letters form a chain in list order: a slot holds the first, nextInGroup
    // leads from each to the next.
    std::vector<std::uint32_t> nextInGroup;
    // Open addressing by the letters' hash: its high half over the group's first word + 1; 0 for empty.
    std::vector<std::uint64_t> slots;
    std::size_t wordCount = 0; // words without the repeats
    std::string error;
};

} // namespace wb
