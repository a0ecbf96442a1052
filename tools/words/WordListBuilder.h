#pragma once

#include "words/Blocklist.h"
#include "words/WordFilter.h"

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace wb::wordtools {

// Why common words did not make the playable list, for the builder's printout.
struct PlayableDrops {
    std::size_t filtered = 0;      // the filter said no
    std::size_t notAcceptable = 0; // missing from the acceptance list
    std::size_t excluded = 0;      // on the hand-kept list of words not to deal
    std::size_t plurals = 0;       // a plural of another playable word
    std::size_t inflections = 0;   // from the second tier and only another form of a playable word
    std::vector<std::string> sharesLettersWithBlocked;
};

// Where the playable words come from.
struct PlayableSources {
    std::vector<std::string> common; // the most common words: every form may be dealt
    // The next tier: only words that bring a new stem, so that the list is not padded with "-ed",
    // "-ing", "-est" and "-ly" forms of words it holds already. ("-er" makes too many words of their
    // own: "winner", "poster", "litter".)
    std::vector<std::string> more;
    std::vector<std::string> base; // the acceptance list's source, searched for never-on-tiles words
    Blocklist excluded;            // words not to deal, with their inflections, though they count
};

// Builds the game's two word lists from source lists.
class WordListBuilder {
public:
    WordListBuilder(const WordFilter& filter, const Blocklist& blocklist);

    // The words that count when the tiles spell them: every entry of the base list the filter keeps,
    // once, sorted, lower case.
    std::vector<std::string> BuildAcceptance(const std::vector<std::string>& baseEntries) const;

    // The words the arcade deals, upper case and sorted: the entries of both tiers that the filter keeps
    // and the acceptance list holds, minus the excluded ones, minus the second tier's inflections, minus
    // plurals of other playable words (so that "cats" does not crowd out words of its own), minus words
    // whose letters also spell a never-on-tiles word, since a scramble could show that word on the tiles.
    std::vector<std::string> BuildPlayable(const PlayableSources& sources,
                                           const std::vector<std::string>& acceptance,
                                           PlayableDrops* drops = nullptr) const;

    // True when `word` is a regular plural (or third person) of a word in `words`: +s, +es after
    // s/x/z/ch/sh/o, y→ies.
    static bool IsPluralOfAnother(const std::string& word, const std::unordered_set<std::string>& words);
    // True when `word` is another word of `words` with "-ed", "-ing", "-est" or "-ly" added, with the
    // usual spelling changes (a dropped "e", a doubled consonant, y→i).
    static bool IsInflectionOfAnother(const std::string& word, const std::unordered_set<std::string>& words);

private:
    const WordFilter& filter;
    const Blocklist& blocklist;
};

} // namespace wb::wordtools
