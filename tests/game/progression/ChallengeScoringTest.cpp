#include "progression/ChallengeScoring.h"

#include <gtest/gtest.h>

#include <climits>

namespace wb {
namespace {

// The score of one finish: ten a letter, and five for every whole second left under par.
TEST(ChallengeScoringTest, LettersEarnTheirPointsAndEverySecondUnderParEarnsABonus) {
    const struct {
        int letters, seconds, par, score;
    } cases[] = {
        {9, 2, 20, 90 + 18 * 5}, // the first world in two seconds
        {9, 20, 20, 90},         // exactly par: three stars but nothing to spare
        {9, 21, 20, 90},         // past par: no bonus, never a penalty
        {9, 400, 20, 90},
        {36, 0, 105, 360 + 105 * 5},
        {0, 5, 20, 75},           // nothing found cannot finish a board, but scores only the time
        {9, -3, 20, 90 + 20 * 5}, // a clock below zero counts as zero
        {9, 5, 0, 90},            // a board without a par time has no bonus
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChallengeScoring::Score(c.letters, c.seconds, c.par), c.score)
            << c.letters << " letters, " << c.seconds << " s, par " << c.par;
    }
}

TEST(ChallengeScoringTest, StarsComeFromTheTimeAgainstPar) {
    const struct {
        int seconds, par, stars;
    } cases[] = {
        {0, 20, 3},  {20, 20, 3},   {21, 20, 2}, {40, 20, 2},
        {41, 20, 1}, {3600, 20, 1}, {0, 0, 3},   {1, 0, 1}, // no par: only an instant finish is inside it
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChallengeScoring::Stars(c.seconds, c.par), c.stars) << c.seconds << " s, par " << c.par;
}

// The one-star line is what every finished board reaches, so a finish always offers to go on.
TEST(ChallengeScoringTest, EveryFinishReachesTheOneStarLine) {
    for (int seconds : {0, 19, 20, 39, 40, 41, 1000})
        EXPECT_GE(ChallengeScoring::Score(12, seconds, 20), ChallengeScoring::OneStarScore(12)) << seconds;
    EXPECT_EQ(ChallengeScoring::OneStarScore(12), 120);
}

// Carrots pay only for stars above the world's best so far: a replay that does not beat them pays
// nothing, one that does pays the difference.
TEST(ChallengeScoringTest, CarrotsPayOnlyForStarsAboveThePreviousBest) {
    const struct {
        int stars, previous, carrots;
    } cases[] = {
        {3, 0, 15}, {1, 0, 5}, {3, 3, 0},  {2, 3, 0},
        {3, 1, 10}, {2, 1, 5}, {7, 0, 15}, {3, -4, 15}, // damaged stored stars read within 0 to 3
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChallengeScoring::CarrotsEarned(c.stars, c.previous), c.carrots)
            << c.stars << " stars after " << c.previous;
    }
}

TEST(ChallengeScoringTest, HugeInputsNeverOverflow) {
    EXPECT_GT(ChallengeScoring::Score(INT_MAX, 0, INT_MAX), 0);
    EXPECT_GT(ChallengeScoring::Score(INT_MAX, INT_MIN, INT_MAX), 0);
    EXPECT_EQ(ChallengeScoring::Stars(INT_MAX, INT_MAX), 3);
}

} // namespace
} // namespace wb
