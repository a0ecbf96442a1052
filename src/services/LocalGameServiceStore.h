#pragma once

#include <map>
#include <string>
#include <vector>

namespace wb {

// One score on a local leaderboard, with the day it was made ("2025-06-01").
struct LocalScore {
    float score = 0;
    std::string date;
    bool operator==(const LocalScore&) const = default;
};

// The local game service's records, kept in the preferences store: for each leaderboard its best
// BOARD_SIZE scores, best first, as JSON text under "localLeaderboard_" + id
// ([{"score": 12, "date": "2025-06-01"}, ...]); the unlocked achievements with the day of each,
// under "localAchievements" ({"id": "2025-06-01", ...}). A stored record that cannot be read is
// logged as an error and read as empty.
class LocalGameServiceStore {
public:
    static constexpr int BOARD_SIZE = 10;
    static constexpr const char* BOARD_KEY_PREFIX = "localLeaderboard_";
    static constexpr const char* ACHIEVEMENTS_KEY = "localAchievements";

    static std::vector<LocalScore> ReadBoard(const std::string& leaderboardId);
    // Puts the score in its place (below equal scores made earlier). Its rank from 0, or -1 when it
    // is not among the best BOARD_SIZE (or not a number).
    static int AddScore(const std::string& leaderboardId, float score, const std::string& date);

    // Unlocked achievements: id to the day it was unlocked.
    static std::map<std::string, std::string> ReadAchievements();
    // Records the unlock; false when it was unlocked already (its first day is kept).
    static bool Unlock(const std::string& achievementId, const std::string& date);

    // Today in the player's time zone, as the records write it.
    static std::string Today();
};

} // namespace wb
