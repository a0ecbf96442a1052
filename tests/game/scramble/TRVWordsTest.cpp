#include "game/scramble/ArcadeFixture.h"

namespace wb::test {
namespace {

class TRVWordsTest : public ArcadeTest {
protected:
    // A start panel keeps the controller from dealing, so only the loader's work is seen.
    void BuildLoaderOnly(int longestWordLength) {
        Build(longestWordLength, false);
        controller->startCanvas = GameObject::Create("StartPanel");
    }
    // Frames from the start of loading until the list is handed over.
    int FramesToLoad() {
        words->Initialize();
        int frames = 0;
        while (!words->isInitialized && frames < 1000) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(TRVWordsTest, FilterKeepsThePlayableLengthsInListOrder) {
    WritePlayable("CAT\r\n"
                  "DOG\n"
                  "CAT\n" // a three-letter word listed twice counts once
                  "HOUSE\n"
                  "AT\n"      // too short
                  "HOUSE\r\n" // longer words keep every copy
                  "BANANAS\n" // longer than the longest playable length
                  "\n"
                  "TREE\n"
                  "QUEUE\n");
    BuildLoaderOnly(5);
    FramesToLoad();
    EXPECT_EQ(controller->wordsWithHints,
              (std::vector<std::string>{"CAT", "DOG", "HOUSE", "HOUSE", "TREE", "QUEUE"}));
    ASSERT_EQ(controller->words.size(), 3u);
    std::vector<std::string> five;
    for (const auto& usage : controller->words[5])
        five.push_back(usage.word);
    EXPECT_EQ(five, (std::vector<std::string>{"HOUSE", "HOUSE", "QUEUE"}));
    EXPECT_EQ(controller->words[3].size(), 2u);
    EXPECT_TRUE(std::none_of(controller->words[5].begin(), controller->words[5].end(),
                             [](const TRVWordUsage& u) { return u.isUsed; }));
    EXPECT_TRUE(controller->isInitialized);
    EXPECT_TRUE(controller->startCanvas->activeSelf());
}

// The tiles show the letters A to Z. A list in another encoding or case must not put other characters
// on them: lower case is raised, anything else is named in the log and left out.
TEST_F(TRVWordsTest, OnlyWordsOfTheLettersAToZArePlayable) {
    // A loader for five-letter rounds given no five-letter word: the round does not start.
    ExpectError("TRVGameController: no words of length 5");
    std::string list = "\xEF\xBB\xBF" // a byte order mark before the first word
                       "cat\n"
                       "Tree\n"
                       "1-2\n"
                       "caf\xC9\n"     // Latin-1
                       "CAF\xC3\x89\n" // UTF-8, but no letter of A to Z
                       "DOG S\n"
                       "MOON\n";
    for (int i = 0; i < 20; ++i)
        list += "#" + std::to_string(i) + "\n";
    WritePlayable(list);
    BuildLoaderOnly(5);
    FramesToLoad();
    EXPECT_EQ(controller->wordsWithHints, (std::vector<std::string>{"CAT", "TREE", "MOON"}));
    const auto& lines = Debug::Captured();
    const auto skips = std::count_if(lines.begin(), lines.end(), [](const LogLine& l) {
        return l.level == LogLevel::Warning && l.text.find("skipped") != std::string::npos;
    });
    EXPECT_EQ(skips, TRVWords::MAX_SKIPS_LOGGED);
    EXPECT_TRUE(Debug::Contains("skipped \"caf\\xC9\"")) << "named as it stands in the list";
    EXPECT_TRUE(Debug::Contains("skipped=24"));
}

TEST_F(TRVWordsTest, WithNoLongestLengthOnlyThreeLetterWordsStay) {
    WritePlayable("CAT\nHOUSE\nTREE\nSUN\n");
    BuildLoaderOnly(0);
    FramesToLoad();
    EXPECT_EQ(controller->wordsWithHints, (std::vector<std::string>{"CAT", "SUN"}));
}

// Both passes share one budget of 200 lines a frame, after a first pause at the end of the starting
// frame: 450 lines pause before lines 200 and 400 of the cleaning pass, leaving 50 on the count, so the
// filter pauses before its lines 150 and 350.
TEST_F(TRVWordsTest, LoadingHandlesAtMostTwoHundredLinesAFrameAcrossBothPasses) {
    // Lists of three-letter words only: a round asking for four letters finds none.
    ExpectError("TRVGameController: no words of length 4");
    const struct {
        int lines;
        int frames;
    } cases[] = {{1, 1}, {100, 1}, {101, 2}, {200, 2}, {201, 3}, {300, 3}, {450, 5}};
    for (const auto& c : cases) {
        FreshRun();
        std::string list;
        for (int i = 0; i < c.lines; ++i)
            list += "CAT\n";
        list.pop_back(); // no empty last line, so the count is exact
        WritePlayable(list);
        BuildLoaderOnly(8);
        EXPECT_EQ(FramesToLoad(), c.frames) << c.lines << " lines";
        EXPECT_EQ(controller->wordsWithHints.size(), 1u);
    }
}

TEST_F(TRVWordsTest, AListLoadedOnceIsHandedOverAtOnceAfterwards) {
    WritePlayable(DistinctWords(3, 12));
    BuildLoaderOnly(3);
    FramesToLoad();
    controller->wordsWithHints.pop_back();
    controller->startCanvas->SetActive(false);
    words->Initialize();
    EXPECT_TRUE(controller->startCanvas->activeSelf());
    EXPECT_EQ(controller->words[3].size(), 11u);
}

TEST_F(TRVWordsTest, BadContentLogsAnErrorAndStartsNoGame) {
    ExpectError("text resource \"TRVInGameDictionary\" not found");
    ExpectError("TRVGameController: no words of length");
    const struct {
        const char* name;
        bool write;
        const char* list;
        const char* error;
    } cases[] = {
        {"missing list", false, "", "text resource \"TRVInGameDictionary\" not found"},
        {"empty list", true, "", "no words of length 3"},
        {"blank lines only", true, "\n\r\n\n", "no words of length 3"},
        {"a longer length has none", true, "CAT\nDOG\nSUN\nHOUSE\n", "no words of length 4"},
    };
    for (const auto& c : cases) {
        FreshRun();
        if (c.write) {
            WritePlayable(c.list);
        } else {
            engine->resources().SetRoots({folder}); // not even the shipped list
        }
        WriteAcceptance("cat\n");
        Build(5);
        StartGame(3);
        StepSeconds(20);
        EXPECT_TRUE(Debug::Contains(c.error)) << c.name;
        EXPECT_FALSE(controller->timeRunning) << c.name;
        EXPECT_FALSE(controller->isGameOver) << c.name;
        EXPECT_TRUE(controller->currentWord.empty()) << c.name;
        EXPECT_TRUE(board->tilesList.empty()) << c.name;
    }
}

} // namespace
} // namespace wb::test
