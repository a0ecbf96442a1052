/*
 * Checks how Blocklist reads its text lines and then matches words against them. The sample list
 * is parsed once, and a table of words is put to both queries, so a blocked word that may still
 * appear on tiles is told apart from one that may not.
 */
#include "words/Blocklist.h"
#include "tools/words/WordsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wb::wordtools {
namespace {

TEST(BlocklistTest, ReadsEntriesMarksAndComments) {
    const Blocklist list = SampleBlocklist();
    // Four of the seven lines are entries. "#!cat" stays a comment in spite of its mark, which the
    // "cat" row below confirms.
    EXPECT_EQ(list.size(), 4u);
    std::vector<std::string> strong = list.NeverOnTilesEntries();
    std::sort(strong.begin(), strong.end());
    EXPECT_EQ(strong, (std::vector<std::string>{"rape", "shit"}));

    const struct {
        const char* word;
        bool blocked;
        bool neverOnTiles;
    } cases[] = {
        {"kill", true, false},
        {"kills", true, false},
        {"killed", true, false},
        {"killing", true, false},
        {"rape", true, true},
        {"rapes", true, true},
        {"raped", true, true},
        {"raping", true, true},
        {"shits", true, true},
        {"butt", true, false},
        {"butts", true, false},
        // Derived words are not inflections: a stem must not take innocent words with it.
        {"butter", false, false},
        {"skill", false, false},
        {"killer", false, false},
        {"grape", false, false},
        {"cat", false, false},
        {"rap", false, false},
        {"shite", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.Blocks(c.word), c.blocked) << c.word;
        EXPECT_EQ(list.IsNeverOnTiles(c.word), c.neverOnTiles) << c.word;
    }
}

} // namespace
} // namespace wb::wordtools
