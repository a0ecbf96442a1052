/*
 * Runs a table of entries through WordFilter and checks the verdict for each, with a filter built
 * on the sample blocklist and lengths 3 to 8, both ends included.
 */
#include "words/WordFilter.h"
#include "tools/words/WordsTestSupport.h"
#include "words/Blocklist.h"

#include <gtest/gtest.h>

namespace wb::wordtools {
namespace {

TEST(WordFilterTest, JudgesEachRule) {
    const Blocklist list = SampleBlocklist();
    const WordFilter filter(list, 3, 8);
    // Some entries break two rules, and the verdict shows which one wins: "Ann's" is Capitalised
    // despite its apostrophe, and the empty string is NotPlainLetters, not TooShort.
    const struct {
        const char* entry;
        WordVerdict verdict;
    } cases[] = {
        {"apple", WordVerdict::Kept},
        {"cat", WordVerdict::Kept},      // shortest length dealt
        {"elephant", WordVerdict::Kept}, // longest length dealt
        {"at", WordVerdict::TooShort},
        {"elephants", WordVerdict::TooLong},
        {"Apple", WordVerdict::Capitalised},
        {"NASA", WordVerdict::Capitalised},
        {"McDonald", WordVerdict::Capitalised},
        {"Ann's", WordVerdict::Capitalised},
        {"dog's", WordVerdict::NotPlainLetters},
        {"don't", WordVerdict::NotPlainLetters},
        {"caf\xc3\xa9", WordVerdict::NotPlainLetters},
        {"x-ray", WordVerdict::NotPlainLetters},
        {"r2d2", WordVerdict::NotPlainLetters},
        {"ice cream", WordVerdict::NotPlainLetters},
        {"", WordVerdict::NotPlainLetters},
        {"kill", WordVerdict::Blocked},
        {"killing", WordVerdict::Blocked},
        {"raped", WordVerdict::Blocked},
        {"butter", WordVerdict::Kept},
    };
    for (const auto& c : cases) {
        // Comparing names instead of enum values makes a failure print readable verdicts.
        EXPECT_STREQ(VerdictName(filter.Judge(c.entry)), VerdictName(c.verdict)) << c.entry;
    }
}

} // namespace
} // namespace wb::wordtools
