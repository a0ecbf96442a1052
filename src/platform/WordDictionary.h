#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

// The dictionary that decides whether an arrangement of letter tiles is a word: a prefix tree over a-z
// built in one pass from a word list, plus an index of the words by their letters regardless of order
// (sorted letters, in effect) so that an anagram query is a single hash lookup.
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

    std::size_t size() const { return wordStarts.empty() ? 0 : wordStarts.size() - 1; }
    bool empty() const { return size() == 0; }
    // Why the last load failed; empty after a load that succeeded.
    const std::string& lastError() const { return error; }

private:
    static constexpr std::uint32_t NONE = 0; // the root is never anyone's child or sibling

    // Children form a singly linked list, newest first: a sorted list revisits the newest branch next.
    struct Node {
        std::uint32_t firstChild = NONE;
        std::uint32_t nextSibling = NONE;
        char letter = 0;
        bool endsWord = false;
    };

    // One group per set of letters; its words are chained through nextInGroup in list order.
    struct Group {
        std::uint64_t hash = 0;
        std::uint32_t firstWord = 0;
        std::uint32_t lastWord = 0;
    };

    // Fills the dictionary from a list; false when it holds no word.
    bool Build(std::string_view text);
    bool Fail(std::string message);
    // Walks the tree along a lower-case a-z string; NONE when it leaves the tree.
    std::uint32_t Walk(std::string_view lowerWord) const;
    // Adds the word to the tree; false when it was there already.
    bool InsertIntoTree(std::string_view lowerWord);
    void AddWord(std::string_view lowerWord);
    // The slot of the group spelled with the letters of `lowerWord`, or the empty slot where it belongs.
    std::size_t FindSlot(std::string_view lowerWord, std::uint64_t hash) const;

    std::string_view WordAt(std::uint32_t index) const;

    std::vector<Node> nodes;
    std::string letters;                   // every word back to back, in list order
    std::vector<std::uint32_t> wordStarts; // one past the last word too, so word i ends where i+1 starts
    std::vector<std::uint32_t> nextInGroup;
    std::vector<Group> groups;
    std::vector<std::uint32_t> slots; // open addressing, group index + 1, 0 for empty
    std::string error;
};

} // namespace wb
