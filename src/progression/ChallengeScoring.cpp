/*
 * Turns letters and whole seconds into points, stars and carrots, bounding or widening the numbers
 * so that damaged input cannot overflow.
 */
#include "progression/ChallengeScoring.h"

#include <algorithm>
#include <climits>

namespace wb {

namespace {
// Boards are small; this only keeps a damaged par time from overflowing.
constexpr int LONGEST_PAR = INT_MAX / 4 / ChallengeScoring::BONUS_PER_SECOND_UNDER_PAR;
} // namespace

int ChallengeScoring::LetterPoints(int letters) {
    // At most INT_MAX / 2, which leaves Score room for a bonus of at most INT_MAX / 4.
    return std::clamp(letters, 0, INT_MAX / 2 / POINTS_PER_LETTER) * POINTS_PER_LETTER;
}

int ChallengeScoring::TimeBonus(int seconds, int parSeconds) {
    const int par = std::clamp(parSeconds, 0, LONGEST_PAR);
    // 72 seconds against a par of 90 earn 18 * 5 = 90.
    return std::max(0, par - std::max(seconds, 0)) * BONUS_PER_SECOND_UNDER_PAR;
}

int ChallengeScoring::Score(int letters, int seconds, int parSeconds) {
    return LetterPoints(letters) + TimeBonus(seconds, parSeconds);
}

int ChallengeScoring::Stars(int seconds, int parSeconds) {
    // Wide enough for 2 * par; with par 60, 120 seconds give two stars and 121 one.
    const long long par = std::max(parSeconds, 0);
    if (seconds <= par)
        return 3;
    if (seconds <= 2 * par)
        return 2;
    return 1;
}

int ChallengeScoring::OneStarScore(int letters) {
    return LetterPoints(letters);
}

int ChallengeScoring::CarrotsEarned(int stars, int previousBestStars) {
    // Going from one star to three pays 2 * 5 = 10.
    const int gained = std::clamp(stars, 0, MAX_STARS) - std::clamp(previousBestStars, 0, MAX_STARS);
    return std::max(0, gained) * CARROTS_PER_STAR;
}

} // namespace wb
