/*
 * Checks how a word list is loaded and then searched for exact words, prefixes and anagrams. The
 * fixture loads a small, untidy list before each test; a test that needs other words loads over it
 * or builds a dictionary of its own. Answers are compared with tables of expected results, with a
 * plain search over random words, and across shuffled orders of one list. Loads are also made to
 * fail, to fix what remains afterwards: no words, a kept error and a logged one. The log capture
 * is state shared through Debug, so it is cleared before entries are counted.
 */
#include "platform/WordDictionary.h"
#include "support/ErrorWatch.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace wb {
namespace {

// Windows line ends, upper case, blanks, punctuation and accents: the list a careless editor leaves.
constexpr const char* SAMPLE_LIST = "cat\n"
                                    "act\r\n"
                                    "TAC\n"
                                    "listen\n"
                                    "silent\n"
                                    "Enlist\n"
                                    "tinsel\n"
                                    "loop\n"
                                    "pool\n"
                                    "polo\n"
                                    "lop\n"
                                    "zebra\r\n"
                                    "\n"
                                    "   \n"
                                    "don't\n"
                                    "caf\xc3\xa9\n"
                                    "k9\n"
                                    "ice cream\n"
                                    "cat\n"
                                    "banana";

// Gives each test a dictionary already holding the sample list, with log echo off while the test
// runs.
class WordDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::ClearCapture();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // half-loaded dictionary.
        ASSERT_TRUE(dictionary.LoadFromText(SAMPLE_LIST));
    }
    // Runs even when SetUp failed, so the echo switched off there comes back on for the tests that
    // follow.
    void TearDown() override { Debug::SetEcho(true); }

    // Builds a path only; the callers create the file and remove it again.
    static std::string TempPath(const std::string& name) {
        return (std::filesystem::temp_directory_path() / ("wb_dictionary_" + name)).string();
    }

    WordDictionary dictionary;
};

// The sample has 20 lines: two are blank, four hold something besides the letters a to z, and one
// repeats "cat", which leaves 13.
TEST_F(WordDictionaryTest, CountsEachLetterWordOnce) {
    // cat act tac listen silent enlist tinsel loop pool polo lop zebra banana; "cat" twice is one word.
    EXPECT_EQ(dictionary.size(), 13u);
    // Lines that are skipped do not count as an error as long as some words remain.
    EXPECT_TRUE(dictionary.lastError().empty());
}

// A line with a foreign character is dropped whole, not cleaned up, so "don't" does not bring in
// "dont". Queries ignore case but are not trimmed: "zebra" followed by a carriage return is not
// found, though its own line in the list ended that way.
TEST_F(WordDictionaryTest, ContainsExactWordsOnly) {
    const struct {
        const char* word;
        bool expected;
    } cases[] = {
        {"cat", true},      {"CAT", true},    {"Tac", true},   {"enlist", true}, {"zebra", true},
        {"banana", true},   {"ca", false},    {"cats", false}, {"", false},      {"dont", false},
        {"don't", false},   {"caf", false},   {"k9", false},   {"k", false},     {"ice cream", false},
        {"zebra\r", false}, {"banan", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dictionary.Contains(c.word), c.expected) << "\"" << c.word << "\"";
    }
}

// A whole word is a prefix of itself, but one letter more is not, as "listen" and "listens" show.
// "ic" and "don" fail because the only lines starting with them were dropped at loading.
TEST_F(WordDictionaryTest, HasPrefixFollowsTheTree) {
    const struct {
        const char* prefix;
        bool expected;
    } cases[] = {
        {"", true},    {"c", true},    {"ZE", true},  {"lis", true},      {"listen", true},
        {"lo", true},  {"x", false},   {"lx", false}, {"listens", false}, {"k9", false},
        {"ic", false}, {"don", false}, {"ban", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dictionary.HasPrefix(c.prefix), c.expected) << "\"" << c.prefix << "\"";
    }
}

// The vectors are compared element by element, so the order counts: words come as first listed,
// not alphabetically. The query need not be a word itself, as "nelist" shows.
TEST_F(WordDictionaryTest, AnagramsUseExactlyTheSameLetters) {
    const struct {
        const char* query;
        std::vector<std::string> expected;
    } cases[] = {
        {"cat", {"cat", "act", "tac"}},
        {"TCA", {"cat", "act", "tac"}},
        {"nelist", {"listen", "silent", "enlist", "tinsel"}},
        // Repeated letters must match in number: "lop" is not an anagram of "loop".
        {"oolp", {"loop", "pool", "polo"}},
        {"pol", {"lop"}},
        {"loopp", {}},
        {"aaabnn", {"banana"}},
        {"aabnn", {}},
        // A word whose letters spell nothing else answers with itself.
        {"Zebra", {"zebra"}},
        {"dog", {}},
        {"", {}},
        {"c@t", {}},
        {"don't", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dictionary.Anagrams(c.query), c.expected) << "\"" << c.query << "\"";
    }
}

TEST_F(WordDictionaryTest, AnagramsAgreeWithABruteForceSearch) {
    // Few letters and short words make many groups share hash slots and many words share groups.
    std::mt19937 random(7);
    // Words of 1 to 6 letters out of four allow 4 + 16 + 64 + 256 + 1024 + 4096 = 5460 spellings,
    // so 3000 draws repeat often among the short ones. The set drops the repeats and keeps the
    // rest in alphabetical order.
    std::set<std::string> words;
    std::string list;
    for (int i = 0; i < 3000; ++i) {
        std::string word(1 + random() % 6, 'a');
        for (char& c : word) {
            c = static_cast<char>('a' + random() % 4);
        }
        // The second member is true only for a word not seen before, so the list gets each word
        // once and its size can be compared with the set's.
        if (words.insert(word).second) {
            list += word + "\n";
        }
    }
    WordDictionary big;
    ASSERT_TRUE(big.LoadFromText(list));
    ASSERT_EQ(big.size(), words.size());

    std::vector<std::pair<std::string, std::string>> keyed; // sorted letters, word
    for (const std::string& word : words) {
        std::string key = word;
        // Sorting the letters gives all anagrams one key: "cab" and "bca" both become "abc".
        std::sort(key.begin(), key.end());
        keyed.emplace_back(key, word);
    }
    // Every word takes a turn as the query, and its expected answer includes the word itself.
    for (const auto& [queryKey, query] : keyed) {
        std::vector<std::string> expected;
        for (const auto& [key, word] : keyed) {
            if (key == queryKey) {
                expected.push_back(word);
            }
        }
        std::vector<std::string> found = big.Anagrams(query);
        // The dictionary answers in list order, while the expected words follow the set's
        // alphabetical order, so the answer is sorted before the two are compared.
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found, expected) << query;
        ASSERT_TRUE(big.Contains(query)) << query;
    }
}

// The tree is built letter position by letter position over groups of words, reading letters eight at a
// time: long words, words that are prefixes of one another and repeats around those eight-letter steps
// must come out the same whatever order the list is in.
TEST_F(WordDictionaryTest, AnyOrderOfTheListGivesTheSameWords) {
    // The lengths sit around the steps of eight: 7, 8 and 9 letters, then 16 and 17. "Intern" and
    // the second "abcdefgh" are repeats, one of them differing only in case.
    std::vector<std::string> lines = {"international",
                                      "internationalisation",
                                      "internationalise",
                                      "intern",
                                      "internal",
                                      "internals",
                                      "interns",
                                      "in",
                                      "i",
                                      "abcdefgh",
                                      "abcdefghi",
                                      "abcdefg",
                                      "abcdefghijklmnopq",
                                      "abcdefghijklmnop",
                                      "hgfedcba",
                                      "Intern",
                                      "abcdefgh",
                                      "zzzzzzzzzzzzzzzzzzzzzzzzz"};
    std::mt19937 random(3);
    for (int i = 0; i < 300; ++i) {
        // Many words under a few long shared prefixes: big groups at depths 8 and 16.
        std::string word = i % 2 ? "prefixesprefixes" : "prefixes";
        // Endings are 1 to 5 letters long: i = 7 takes the long prefix and adds 1 + 7 % 5 = 3
        // letters, a word of 16 + 3 = 19. With only three letters to draw from, short endings
        // repeat.
        for (int k = 0; k < 1 + i % 5; ++k) {
            word += static_cast<char>('a' + random() % 3);
        }
        lines.push_back(word);
    }
    // Holds what the dictionary should end up with: lower case, each word once, whatever the order
    // of the lines.
    std::set<std::string> unique;
    for (const std::string& line : lines) {
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        unique.insert(lower);
    }
    // The first pass takes the lines as written; the shuffle at the end of each pass gives the
    // next one a new order.
    for (int pass = 0; pass < 4; ++pass) {
        std::string list;
        for (const std::string& line : lines) {
            list += line + "\n";
        }
        WordDictionary shuffled;
        ASSERT_TRUE(shuffled.LoadFromText(list));
        EXPECT_EQ(shuffled.size(), unique.size()) << "pass " << pass;
        for (const std::string& word : unique) {
            ASSERT_TRUE(shuffled.Contains(word)) << word << ", pass " << pass;
            // No listed word ends in x, so adding one always makes a word that is not there.
            EXPECT_FALSE(shuffled.Contains(word + "x")) << word;
            EXPECT_TRUE(shuffled.HasPrefix(word.substr(0, word.size() / 2))) << word;
            std::vector<std::string> anagrams = shuffled.Anagrams(word);
            // Exactly one, since a word listed twice must not appear twice among its own anagrams.
            EXPECT_EQ(std::count(anagrams.begin(), anagrams.end(), word), 1) << word << ", pass " << pass;
        }
        EXPECT_FALSE(shuffled.Contains("inter"));
        // Ten letters lie on the way from the 9-letter word to the 16-letter one, so this is a
        // prefix without being a word.
        EXPECT_FALSE(shuffled.Contains("abcdefghij"));
        EXPECT_TRUE(shuffled.HasPrefix("abcdefghij"));
        // Anagrams come in list order, each word at its first listing.
        std::vector<std::string> firstListings;
        // The expected order is worked out from this pass's lines, as the shuffle decides which of
        // the two words comes first. The search skips the second "abcdefgh".
        for (const std::string& line : lines) {
            if ((line == "abcdefgh" || line == "hgfedcba") &&
                std::find(firstListings.begin(), firstListings.end(), line) == firstListings.end()) {
                firstListings.push_back(line);
            }
        }
        EXPECT_EQ(shuffled.Anagrams("HGFEDCBA"), firstListings) << "pass " << pass;
        std::shuffle(lines.begin(), lines.end(), random);
    }
}

TEST_F(WordDictionaryTest, LoadingReplacesTheOldWords) {
    ASSERT_TRUE(dictionary.LoadFromText("dog\ngod\n"));
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_FALSE(dictionary.Contains("cat"));
    // The anagram groups must go along with the old words, not just the words themselves.
    EXPECT_TRUE(dictionary.Anagrams("act").empty());
    EXPECT_EQ(dictionary.Anagrams("odg"), (std::vector<std::string>{"dog", "god"}));
}

TEST_F(WordDictionaryTest, FailedLoadsLeaveItEmptyWithAClearError) {
    wb::test::ExpectError("WordDictionary: cannot open the word list");
    wb::test::ExpectError("holds no words");
    const std::string missing = TempPath("missing.txt");
    // Clears any leftover file, so that the load really meets a missing one; removing a file that
    // is not there is no error.
    std::filesystem::remove(missing);
    const std::string empty = TempPath("empty.txt");
    std::ofstream(empty, std::ios::trunc).close();
    const std::string noWords = TempPath("nowords.txt");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is loaded.
    std::ofstream(noWords, std::ios::trunc) << "don't\n42\n\r\n";

    const struct {
        std::string path;
        std::string errorPart;
    } cases[] = {
        {missing, "cannot open"},
        {empty, "holds no words"},
        {noWords, "holds no words"},
    };
    for (const auto& c : cases) {
        // A good load comes before each failing one; otherwise the checks for emptiness would pass
        // merely because nothing had been loaded.
        ASSERT_TRUE(dictionary.LoadFromText("cat\n"));
        Debug::ClearCapture();
        EXPECT_FALSE(dictionary.LoadFromFile(c.path)) << c.path;
        EXPECT_EQ(dictionary.size(), 0u) << c.path;
        EXPECT_FALSE(dictionary.Contains("cat")) << c.path;
        // The empty prefix matches as soon as there are words, so a false answer here shows that
        // nothing is left.
        EXPECT_FALSE(dictionary.HasPrefix("")) << c.path;
        EXPECT_TRUE(dictionary.Anagrams("cat").empty()) << c.path;
        EXPECT_NE(dictionary.lastError().find(c.errorPart), std::string::npos) << dictionary.lastError();
        EXPECT_NE(dictionary.lastError().find(c.path), std::string::npos) << dictionary.lastError();
        // One failure gives one log entry, at error level and with the same text as lastError,
        // which also names the path.
        ASSERT_EQ(Debug::Captured().size(), 1u) << c.path;
        EXPECT_EQ(Debug::Captured()[0].level, LogLevel::Error);
        EXPECT_EQ(Debug::Captured()[0].text, dictionary.lastError());
    }
    std::filesystem::remove(empty);
    std::filesystem::remove(noWords);

    EXPECT_FALSE(dictionary.LoadFromText(""));
    EXPECT_FALSE(dictionary.lastError().empty());
    EXPECT_TRUE(Debug::Contains("holds no words"));
}

TEST_F(WordDictionaryTest, LoadsAFileWithWindowsLineEnds) {
    const std::string path = TempPath("crlf.txt");
    // Binary mode keeps the line ends as written; in text mode Windows would turn each "\n" into
    // "\r\n" and leave a doubled carriage return.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "Stop\r\nPots\r\nTops\r\nspot\r\n";
    ASSERT_TRUE(dictionary.LoadFromFile(path));
    std::filesystem::remove(path);
    EXPECT_TRUE(dictionary.lastError().empty());
    EXPECT_EQ(dictionary.Anagrams("OPTS"), (std::vector<std::string>{"stop", "pots", "tops", "spot"}));
}

TEST_F(WordDictionaryTest, LoadsTheShippedAcceptanceList) {
    const std::string path = std::string(WB_ASSET_DIR) + "/words/AcceptanceWords.txt";
    ASSERT_TRUE(dictionary.LoadFromFile(path)) << dictionary.lastError();
    std::ifstream in(path);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
    }
    // Holds only while each line of the list is a distinct, accepted word: a blank, repeated or
    // refused line would make the size smaller than the line count.
    EXPECT_EQ(dictionary.size(), lines);
    const std::vector<std::string> items = dictionary.Anagrams("ITEMS");
    for (const char* word : {"items", "mites", "smite", "times", "emits"}) {
        // Only presence is checked, so the list may hold further anagrams, in any order.
        EXPECT_NE(std::find(items.begin(), items.end(), word), items.end()) << word;
    }
}

} // namespace
} // namespace wb
