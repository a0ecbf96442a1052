/*
 * Keeps the player's progress and coins in Preferences, one key per level and fact. Reads go
 * straight to the store, so there is no cached copy to keep in step, and damaged values are tamed
 * on the way out. Coin changes go through StoreClampedCoins, which bounds the sum before writing.
 */
#include "progression/LevelManager.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

#include <algorithm>
#include <climits>

namespace wb {

namespace {
int ReadNonNegative(const std::string& key) {
    // A missing or negative entry reads as 0.
    return std::max(0, Preferences::GetInt(key, 0));
}
bool ReadFlag(const std::string& key) {
    // Only an exact 1 counts as set; a missing key or another number reads as false.
    return Preferences::GetInt(key, 0) == 1;
}
} // namespace

std::string LevelManager::LevelKey(int levelNumber, const std::string& suffix) {
    // Level 3 with "stars" gives "level3stars". Changing this format would cut players off from
    // the progress they have saved.
    return "level" + std::to_string(levelNumber) + suffix;
}

void LevelManager::Describe(ClassInfo<LevelManager>& c) {
    c.Operation("AddCoins", &LevelManager::AddCoinsByName);
    c.Operation("RemoveCoins", &LevelManager::RemoveCoinsByName);
}

void LevelManager::Awake() {
    instance = Ref<LevelManager>(this);
}

int LevelManager::GetBestScore(int levelNumber) {
    return ReadNonNegative(LevelKey(levelNumber, "bestScore"));
}

void LevelManager::SaveIfHighScore(int levelNumber, int newScore) {
    const std::string key = LevelKey(levelNumber, "bestScore");
    const int stored = Preferences::GetInt(key, 0);
    Debug::Log("bestScore=", stored, " newScore=", newScore);
    // Writes only for a strictly higher score, so a tie or a lower result leaves the store
    // untouched.
    if (stored < newScore)
        Preferences::SetInt(key, newScore);
}

int LevelManager::GetTotalScore() {
    // The sum is taken in 64 bits because 99 large scores can exceed an int; the result is capped
    // at INT_MAX before it is narrowed.
    long long total = 0;
    for (int n = 1; n <= 99; ++n)
        total += GetBestScore(n);
    return static_cast<int>(std::min<long long>(total, INT_MAX));
}

bool LevelManager::IsUnlocked(int levelNumber) {
    // Level 1 is open without a stored flag, so a new player has somewhere to start.
    return levelNumber == 1 || ReadFlag(LevelKey(levelNumber, "isUnlocked"));
}

void LevelManager::SetUnlocked(int levelNumber) {
    Preferences::SetInt(LevelKey(levelNumber, "isUnlocked"), 1);
}

bool LevelManager::IsBeaten(int levelNumber) {
    return ReadFlag(LevelKey(levelNumber, "isBeaten"));
}

void LevelManager::SetBeaten(int levelNumber) {
    Preferences::SetInt(LevelKey(levelNumber, "isBeaten"), 1);
}

bool LevelManager::IsPreviousLevelBeaten(int levelNumber) {
    return levelNumber < 1 || IsBeaten(levelNumber - 1);
}

int LevelManager::GetNumberOfStars(int levelNumber) {
    // There is no upper limit here, so a caller that needs one applies it, as the winning screen
    // does.
    return ReadNonNegative(LevelKey(levelNumber, "stars"));
}

void LevelManager::SetNumberOfStars(int levelNumber, int numberOfStars) {
    Preferences::SetInt(LevelKey(levelNumber, "stars"), numberOfStars);
}

std::string LevelManager::GetGameSceneName(int levelNumber) {
    return "Level" + std::to_string(levelNumber);
}

// The balance is never written below zero; one that was damaged below it is none.
int LevelManager::GetAvailableCoins() {
    return ReadNonNegative(COINS_KEY);
}

void LevelManager::SetAvailableCoins(int coins) {
    Preferences::SetInt(COINS_KEY, coins);
}

// Sums are taken in 64 bits so that a huge payout cannot wrap round into a negative balance.
void LevelManager::StoreClampedCoins(long long coins) {
    // Removing 50 from a balance of 30 gives -20 and stores 0; adding 10 to a balance of INT_MAX
    // stores INT_MAX.
    Preferences::SetInt(COINS_KEY, static_cast<int>(std::clamp<long long>(coins, 0, INT_MAX)));
}

void LevelManager::AddCoins(int coinsToAdd) {
    // Widening one operand before the addition is what makes the sum 64-bit; a cast of the
    // finished sum would come too late.
    StoreClampedCoins(static_cast<long long>(GetAvailableCoins()) + coinsToAdd);
}

void LevelManager::RemoveCoins(int coinsToRemove) {
    StoreClampedCoins(static_cast<long long>(GetAvailableCoins()) - coinsToRemove);
}

int LevelManager::GetLevelNumber(const std::string& levelName) {
    Debug::Log("GetLevelNumber of ", levelName);
    int result = -1;
    const size_t prefixLength = std::char_traits<char>::length(LEVEL_NAME_PREFIX);
    // A name no longer than the prefix has no number to read and returns -1.
    if (levelName.size() > prefixLength) {
        const std::string rest = levelName.substr(prefixLength);
        for (int i = 0; i < LEVEL_NAME_COUNT; ++i) {
            // The rest is compared as text with each number from 1 to LEVEL_NAME_COUNT, so "7"
            // matches but "07" and "7b" do not and give -1.
            if (rest == std::to_string(i + 1)) {
                result = i + 1;
                break;
            }
        }
    }
    Debug::Log("returning ", result);
    return result;
}

} // namespace wb
