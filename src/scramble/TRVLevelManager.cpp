#include "scramble/TRVLevelManager.h"

#include "engine/ClassInfo.h"
#include "engine/Preferences.h"

#include <algorithm>
#include <climits>

namespace wb::Tarvolin {

namespace {
std::string RoundsKey(int levelNumber) {
    return LevelManager::LevelKey(levelNumber, "numOfRoundsPlayed");
}
} // namespace

int TRVLevelManager::GetNumberOfRoundsPlayed(int levelNumber) {
    return Preferences::GetInt(RoundsKey(levelNumber), 0);
}

// A count that has reached the largest int stays there instead of wrapping round to a negative one.
void TRVLevelManager::AddNumberOfRounds(int levelNumber, int numOfRoundsToAdd) {
    const long long sum = static_cast<long long>(GetNumberOfRoundsPlayed(levelNumber)) + numOfRoundsToAdd;
    Preferences::SetInt(RoundsKey(levelNumber),
                        static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

} // namespace wb::Tarvolin
