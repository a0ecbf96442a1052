#pragma once

#include "words/Blocklist.h"

#include <cstddef>
#include <string_view>

namespace wb::wordtools {

// Why an entry of a source list is kept out of the game's lists, in the order the checks run.
enum class WordVerdict {
    Kept,
    Capitalised,     // proper nouns and abbreviations: the source lists write them with capitals
    NotPlainLetters, // possessives, contractions, accents, hyphens, digits
    TooShort,
    TooLong,
    Blocked,
};

const char* VerdictName(WordVerdict verdict);

// The rules every word of both game lists passes: lower-case a-z only, a length the game deals, and not
// on the blocklist.
class WordFilter {
public:
    WordFilter(const Blocklist& blocklist, std::size_t minLength, std::size_t maxLength);

    // `entry` is one line of a source list with its line end already removed.
    WordVerdict Judge(std::string_view entry) const;

private:
    const Blocklist& blocklist;
    std::size_t minLength;
    std::size_t maxLength;
};

} // namespace wb::wordtools
