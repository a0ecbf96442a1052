/*
 * Checks the word lists on disk, not the code that builds them. The suite loads both lists and the
 * blocklist once, and the tests share them read-only. Between them the tests cover format, length
 * and order, that playable words are a subset of the acceptance list, and that blocked or excluded
 * words stay out. Playable words are upper case and the other lists lower case, so they go through
 * Lower before a lookup.
 */
#include "words/Blocklist.h"
#include "words/WordListFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_set>

namespace wb::wordtools {
namespace {

const std::string WORDS_DIR = std::string(WB_ASSET_DIR) + "/words/";
const std::string TOOL_DIR = std::string(WB_ASSET_DIR) + "/../tools/words/";

// The committed lists exactly as the game reads them: split at "\n" only, so a stray "\r" or blank
// line shows up as a bad entry.
std::vector<std::string> ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(!text.empty() && text.back() == '\n') << path << " must end with a line end";
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // "A\nB\n" gives two lines with no empty one after the last line end. Without a final line
        // end, substr clamps the length and the remainder is still kept as a line.
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::string Lower(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return word;
}

// Gives words made of the same letters the same key: "stop" and "spot" both become "opst".
std::string SortedLetters(std::string word) {
    std::sort(word.begin(), word.end());
    return word;
}

class WordListContentTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the files are not read again for each test.
    // TearDownTestSuite frees what is allocated here.
    static void SetUpTestSuite() {
        playable = new std::vector<std::string>(ReadRaw(WORDS_DIR + "TRVInGameDictionary.txt"));
        acceptance = new std::vector<std::string>(ReadRaw(WORDS_DIR + "AcceptanceWords.txt"));
        std::vector<std::string> lines;
        std::string error;
        ASSERT_TRUE(ReadLines(TOOL_DIR + "blocklist.txt", lines, error)) << error;
        blocklist = new Blocklist(Blocklist::FromLines(lines));
    }
    static void TearDownTestSuite() {
        delete playable;
        delete acceptance;
        delete blocklist;
    }

    static bool AllIn(const std::string& word, char from, char to) {
        return std::all_of(word.begin(), word.end(), [&](char c) { return c >= from && c <= to; });
    }

    // Static because the suite set-up runs without a test object. The tests must not change these,
    // or later tests would see the change.
    static std::vector<std::string>* playable;
    static std::vector<std::string>* acceptance;
    static Blocklist* blocklist;
};

std::vector<std::string>* WordListContentTest::playable = nullptr;
std::vector<std::string>* WordListContentTest::acceptance = nullptr;
Blocklist* WordListContentTest::blocklist = nullptr;

TEST_F(WordListContentTest, PlayableWordsAreUpperCaseAndEnoughOfEveryLength) {
    ASSERT_LE(playable->size(), 6000u);
    std::map<std::size_t, std::size_t> perLength;
    for (const std::string& word : *playable) {
        EXPECT_TRUE(word.size() >= 3 && word.size() <= 8 && AllIn(word, 'A', 'Z')) << "\"" << word << "\"";
        ++perLength[word.size()];
    }
    for (std::size_t length = 3; length <= 8; ++length) {
        // A length that never occurred reads as 0 from the map and fails here like any other
        // shortage.
        EXPECT_GE(perLength[length], 150u) << length << " letters";
    }
    // The playable list need not be in order, so a sorted copy is used to bring duplicates side by
    // side.
    std::vector<std::string> unique = *playable;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::adjacent_find(unique.begin(), unique.end()), unique.end()) << "a word is listed twice";
}

TEST_F(WordListContentTest, AcceptanceWordsAreLowerCaseSortedOnce) {
    ASSERT_FALSE(acceptance->empty());
    for (const std::string& word : *acceptance) {
        EXPECT_TRUE(word.size() >= 3 && word.size() <= 8 && AllIn(word, 'a', 'z')) << "\"" << word << "\"";
    }
    // Finding no neighbours with a >= b proves strictly rising order, which rules out both
    // misplaced and repeated words in one pass.
    EXPECT_EQ(std::adjacent_find(acceptance->begin(), acceptance->end(),
                                 [](const std::string& a, const std::string& b) { return a >= b; }),
              acceptance->end());
}

TEST_F(WordListContentTest, EveryPlayableWordIsAcceptable) {
    for (const std::string& word : *playable) {
        // binary_search needs sorted input, so this result relies on the order checked by the test
        // above.
        EXPECT_TRUE(std::binary_search(acceptance->begin(), acceptance->end(), Lower(word))) << word;
    }
}

TEST_F(WordListContentTest, NoBlockedWordInEitherList) {
    for (const std::string& word : *acceptance) {
        EXPECT_FALSE(blocklist->Blocks(word)) << word;
    }
    for (const std::string& word : *playable) {
        EXPECT_FALSE(blocklist->Blocks(Lower(word))) << word;
    }
}

TEST_F(WordListContentTest, NoPlayableWordCanBeScrambledIntoANeverOnTilesWord) {
    std::unordered_set<std::string> forbidden;
    for (const std::string& entry : blocklist->NeverOnTilesEntries()) {
        forbidden.insert(SortedLetters(entry));
    }
    for (const std::string& word : *playable) {
        // Keys match only when all letters are used, so "hits" collides with "shit" but a longer
        // word containing those letters does not.
        EXPECT_EQ(forbidden.count(SortedLetters(Lower(word))), 0u) << word;
    }
}

TEST_F(WordListContentTest, ExcludedWordsAreNotDealt) {
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(ReadLines(TOOL_DIR + "excluded.txt", lines, error)) << error;
    // Read as a Blocklist, so inflections of an excluded word are refused too.
    const Blocklist excluded = Blocklist::FromLines(lines);
    // With an empty list the loop below would pass without checking anything.
    ASSERT_GT(excluded.size(), 0u);
    for (const std::string& word : *playable) {
        EXPECT_FALSE(excluded.Blocks(Lower(word))) << word;
    }
}

} // namespace
} // namespace wb::wordtools
