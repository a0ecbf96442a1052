/*
 * Covers the hint button from press to effect: a press reveals the next letter of the dealt word
 * in the row, takes one from the count and plays a sound. The tests follow the count through
 * deals, its upper limit and a restart, and check the states in which a press must do nothing.
 * Most build a round, start it at a word length and compare the row as text, where an underscore
 * is a letter not yet revealed.
 */
#include "game/scramble/hints/HintTestSupport.h"

#include <map>

namespace wb::test {
namespace {

using HintButtonTest = HintRoundTest;

TEST_F(HintButtonTest, AThreeLetterWordRunsOutAfterThreeHints) {
    BuildRound("", "");
    StartGame(3);
    ASSERT_FALSE(controller->currentWord.empty());
    const std::string word = controller->currentWord;
    // 5 per letter at the start, and one for the first deal.
    EXPECT_EQ(controller->numberOfAvailableHint, 16);
    EXPECT_EQ(Row(), "___");
    // The result is dropped on purpose: reading the sounds clears those of the deal, so the count
    // below covers only the presses.
    Sounds();

    for (int i = 1; i <= 3; ++i) {
        PressHint();
        // Letters open from the left: for CAT, two presses give "CA_".
        EXPECT_EQ(Row(),
                  word.substr(0, static_cast<size_t>(i)) + std::string(static_cast<size_t>(3 - i), '_'));
        EXPECT_EQ(controller->numberOfAvailableHint, 16 - i);
    }
    EXPECT_EQ(HintSounds(), 3);
    EXPECT_EQ(TextOf(controller->hintCountText.get()), "13");

    PressHint();
    EXPECT_EQ(Row(), word);
    EXPECT_EQ(controller->numberOfAvailableHint, 13);
    // The three sounds were used up by the read above, so zero means that this press was silent.
    EXPECT_EQ(HintSounds(), 0);
    EXPECT_EQ(TextOf(controller->hintCountText.get()), "13");
}

TEST_F(HintButtonTest, WithoutHintsLeftAPressChangesNothing) {
    BuildRound("", "");
    StartGame(3);
    controller->numberOfAvailableHint = 0;
    Sounds();
    PressHint();
    EXPECT_EQ(Row(), "___");
    EXPECT_EQ(controller->numberOfAvailableHint, 0);
    EXPECT_EQ(HintSounds(), 0);
    EXPECT_EQ(TextOf(controller->hintCountText.get()), "0") << "the press still refreshes the label";
}

TEST_F(HintButtonTest, RevealedLettersGoWithTheWordAndTheCountStays) {
    BuildRound("", "");
    StartGame(3);
    PressHint();
    PressHint();
    // Two presses leave 16 - 2 = 14. Solving the word deals the next one, which adds 1 for three
    // letters, so 15 is expected below.
    const int left = controller->numberOfAvailableHint;
    SolveCurrentWord();
    ASSERT_FALSE(controller->isGameOver);
    EXPECT_EQ(Row(), "___");
    EXPECT_EQ(controller->numberOfAvailableHint, left + 1);
}

// One deal: the hint count before it, the word length played, and the count expected after it.
struct CapCase {
    int before;
    int length;
    int after;
};

TEST_F(HintButtonTest, EveryDealAddsAThirdOfTheLengthUpToAThousand) {
    // The third is rounded down, so 3 and 4 letters both add 1. At 999 that just reaches the
    // limit; at 1000 nothing is added.
    const CapCase cases[] = {{1000, 3, 1000}, {999, 3, 1000}, {998, 4, 999}, {500, 4, 501}};
    for (const CapCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " at " + std::to_string(c.length) + " letters");
        FreshRun();
        BuildRound("", "", 4);
        StartGame(c.length);
        // Set after StartGame, because the start and its first deal put their own number there.
        controller->numberOfAvailableHint = c.before;
        controller->hintGainText->SetActive(false); // the first deal's, which has no clip to end it here
        SolveCurrentWord();
        ASSERT_FALSE(controller->isGameOver);
        EXPECT_EQ(controller->numberOfAvailableHint, c.after);
        EXPECT_EQ(TextOf(controller->hintCountText.get()), std::to_string(c.after));
        // The deal's hints show beside the count, so it never changes unexplained.
        EXPECT_EQ(controller->hintGainText->activeSelf(), c.after > c.before);
        // At the limit the gain is zero and the label stays hidden, so its text is not checked.
        if (c.after > c.before) {
            EXPECT_EQ(TextOf(controller->hintGainText.get()), "+" + std::to_string(c.after - c.before));
        }
    }
}

// The button spends hints only on a word in play: not while a solved word is cheered, during a
// level-up, with the round paused, or once it is over.
TEST_F(HintButtonTest, OutOfPlayAPressSpendsNothing) {
    const struct {
        const char* when;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // controller built for its own case.
        void (*set)(TRVGameController&);
    } cases[] = {
        {"cheering", [](TRVGameController& c) { c.isInWinningSequence = true; }},
        {"levelling up", [](TRVGameController& c) { c.timeRunning = false; }},
        {"paused", [](TRVGameController& c) { c.Pause(false); }},
        {"over", [](TRVGameController& c) { c.isGameOver = true; }},
    };
    for (const auto& c : cases) {
        FreshRun();
        BuildRound("", "");
        StartGame(3);
        Sounds();
        // Applied once the round is running and its sounds are cleared, so the state set here is
        // all that differs from a press that would work.
        c.set(*controller);
        PressHint();
        EXPECT_EQ(controller->numberOfAvailableHint, 16) << c.when;
        EXPECT_EQ(Row(), "___") << c.when;
        EXPECT_EQ(HintSounds(), 0) << c.when;
        // The time scale is static state outside the round, so it is put back to 1 before the next
        // case, whatever this one did to it.
        Time::SetTimeScale(1);
    }
}

TEST_F(HintButtonTest, ASolvedWordShowsInTheRowEvenWhenItIsAnotherAnagram) {
    // Each of these has one other word of its letters; whichever is dealt, the other solves it.
    const std::map<std::string, std::string> partner = {
        {"OWL", "LOW"}, {"NAP", "PAN"}, {"TOP", "POT"}, {"RAT", "ART"}, {"DOG", "GOD"}};
    // Only one word of each pair can be dealt, but the dictionary has both, so the partner counts
    // as a solution.
    BuildRound("OWL\nNAP\nTOP\nRAT\nDOG\n", "owl\nlow\nnap\npan\ntop\npot\nrat\nart\ndog\ngod\n");
    StartGame(3);
    ASSERT_TRUE(partner.count(controller->currentWord)) << controller->currentWord;
    const std::string dealt = controller->currentWord;
    const std::string other = partner.at(dealt);
    // Opens a letter of the dealt word first. With OWL dealt the row reads "O__", and solving with
    // LOW must replace that O, not just fill the blanks.
    PressHint();
    EXPECT_EQ(Row(), dealt.substr(0, 1) + "__");

    Arrange(other);
    controller->CallCheckWordCouroutine();
    ASSERT_TRUE(controller->isInWinningSequence);
    EXPECT_EQ(Row(), other);
    Step(5);
    EXPECT_EQ(Row(), other) << "the solved word stays while it is celebrated";
}

TEST_F(HintButtonTest, ARestartStartsTheRowAndTheCountOver) {
    BuildRound("", "");
    StartGame(3);
    PressHint();
    PressHint();
    controller->RestartGame();
    EXPECT_EQ(Row(), "___");
    // Were this still 2, the next press would go on from the third letter instead of opening the
    // first letter of the new word.
    EXPECT_EQ(hints->hintLength, 0);
    // The two presses had left 14 of the 16.
    EXPECT_EQ(controller->numberOfAvailableHint, 15);
    PressHint();
    EXPECT_EQ(Row(), controller->currentWord.substr(0, 1) + "__");
}

} // namespace
} // namespace wb::test
