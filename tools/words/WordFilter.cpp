/*
 * Decides whether one source entry may enter the game's lists and gives the reason when it may
 * not. Judge returns at the first check that fails, so an entry with several faults gets a single
 * verdict. The blocklist comes last because its lookup expects the lower-case letters that the
 * earlier checks establish. The filter holds a reference to the blocklist, which must outlive it.
 */
#include "words/WordFilter.h"

#include <algorithm>

namespace wb::wordtools {

const char* VerdictName(WordVerdict verdict) {
    switch (verdict) {
    case WordVerdict::Kept:
        return "kept";
    case WordVerdict::Capitalised:
        return "capitalised";
    case WordVerdict::NotPlainLetters:
        return "not plain letters";
    case WordVerdict::TooShort:
        return "too short";
    case WordVerdict::TooLong:
        return "too long";
    case WordVerdict::Blocked:
        return "blocked";
    }
    return "?";
}

WordFilter::WordFilter(const Blocklist& blocklist_, std::size_t minLength_, std::size_t maxLength_)
    : blocklist(blocklist_)
    , minLength(minLength_)
    , maxLength(maxLength_) {}

WordVerdict WordFilter::Judge(std::string_view entry) const {
    if (std::any_of(entry.begin(), entry.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        return WordVerdict::Capitalised;
    }
    // all_of is true for an empty range, so emptiness needs its own test.
    if (entry.empty() ||
        !std::all_of(entry.begin(), entry.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        return WordVerdict::NotPlainLetters;
    }
    if (entry.size() < minLength) {
        return WordVerdict::TooShort;
    }
    if (entry.size() > maxLength) {
        return WordVerdict::TooLong;
    }
    if (blocklist.Blocks(entry)) {
        return WordVerdict::Blocked;
    }
    return WordVerdict::Kept;
}

} // namespace wb::wordtools
