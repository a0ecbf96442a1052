#pragma once

namespace wb {

// How a challenge world is scored. The letters found earn a fixed amount each; finishing inside the
// board's par time earns a bonus for every whole second to spare. Stars come from the time alone:
// three within par, two within twice par, one otherwise. Carrots are paid only for stars beyond the
// world's best so far, so playing a world again pays nothing twice.
struct ChallengeScoring {
    static constexpr int POINTS_PER_LETTER = 10;
    static constexpr int BONUS_PER_SECOND_UNDER_PAR = 5;
    static constexpr int CARROTS_PER_STAR = 5;
    static constexpr int MAX_STARS = 3;

    // Times are the whole seconds the level's clock showed at the end.
    static int LetterPoints(int letters);
    static int TimeBonus(int seconds, int parSeconds);
    static int Score(int letters, int seconds, int parSeconds);
    static int Stars(int seconds, int parSeconds);
    // The score of a one-star finish: the line a finished board always reaches, and the results'
    // minimum to go on.
    static int OneStarScore(int letters);
    static int CarrotsEarned(int stars, int previousBestStars);
};

} // namespace wb
