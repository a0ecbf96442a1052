#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wb::wordtools {

// Words that must not appear in the game, in either word list. An entry also blocks its plain
// inflections (+s, +es, +ed, +ing, and +d, -e+ing for entries ending in "e"), so the list names stems
// and spells out only irregular forms. Longer derived words are not blocked: "butt" must not take
// "butter" with it.
//
// An entry written with a leading "!" is one that must never be seen, not even as a scramble of the
// tiles: a playable word spelled with the same letters is dropped too (see WordListBuilder).
//
// Text form: one entry per line, "#" starts a comment line, blank lines are ignored, case is ignored.
// The builder keeps the words it does not deal in a list of this kind too.
class Blocklist {
public:
    static Blocklist FromLines(const std::vector<std::string>& lines);

    void Add(std::string_view entry, bool neverOnTiles);

    bool Blocks(std::string_view lowerWord) const;
    // True when the word is blocked by a "!" entry.
    bool IsNeverOnTiles(std::string_view lowerWord) const;
    // The "!" entries themselves, lower case.
    std::vector<std::string> NeverOnTilesEntries() const;

    std::size_t size() const { return entries.size(); }

private:
    // The entry that blocks the word, or nullptr; the value tells whether it is a "!" entry.
    const bool* Find(std::string_view lowerWord) const;

    std::unordered_map<std::string, bool> entries;
};

} // namespace wb::wordtools
