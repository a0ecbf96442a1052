#pragma once

#include "engine/Component.h"
#include "engine/RunStatic.h"

#include <array>
#include <string>

namespace wb {

// The player's progress through the numbered levels and the carrot balance. Every operation is
// class-level and reads or writes the preferences store directly, so it can be called from any scene
// at any time. Level keys are "level" + number + suffix ("level3bestScore"); flags count as set only
// when they hold exactly 1.
//
// A component of this class may sit in a scene; creating one only records it as the current
// instance.
class LevelManager : public Component {
    WB_COMPONENT(LevelManager, Component)
public:
    static constexpr const char* COINS_KEY = "coins";
    static constexpr int LEVEL_NAME_COUNT = 27;
    static constexpr const char* LEVEL_NAME_PREFIX = "level-";

    // --- Transient state of the run (not persisted) ---------------------------------------------
    // The level the player chose or plays; handed from the world buttons to the level scene and
    // the results dialog.
    static inline RunStatic<int> levelNo{-1};
    // A continue past this level leads to the game-won scene.
    static inline RunStatic<int> numberOfLevels{24};
    static inline RunStatic<int> targetFrameRate{30};
    // Carrots that unlock level n, at entry n - 1. Level 28 and later have no price.
    static inline RunStatic<std::array<int, 27>> levelCoinsRequirement{{0,  5,  10, 10, 20, 20, 25, 25, 25,
                                                                        25, 25, 25, 25, 25, 25, 25, 25, 25,
                                                                        30, 30, 30, 30, 40, 40, 40, 40, 40}};
    static inline RunStatic<Ref<LevelManager>> instance{};

    // --- Per-level progress ---------------------------------------------------------------------
    // Absent, zero and negative values read as 0.
    static int GetBestScore(int levelNumber);
    // Writes the score only when it beats the stored one (a stored negative value is compared as
    // it is); an equal score writes nothing.
    static void SaveIfHighScore(int levelNumber, int newScore);
    // Best scores of levels 1 to 99, whatever the number of levels.
    static int GetTotalScore();
    static bool IsUnlocked(int levelNumber); // level 1 always is
    static void SetUnlocked(int levelNumber);
    static bool IsBeaten(int levelNumber);
    static void SetBeaten(int levelNumber);
    // Levels below 1 have no predecessor to beat.
    static bool IsPreviousLevelBeaten(int levelNumber);
    static int GetNumberOfStars(int levelNumber);
    static void SetNumberOfStars(int levelNumber, int numberOfStars);
    // "Level" + number: the scene that plays the level.
    static std::string GetGameSceneName(int levelNumber);

    // --- Carrots --------------------------------------------------------------------------------
    static int GetAvailableCoins();
    static void SetAvailableCoins(int coins);
    // The balance never goes below 0 (nor past the largest int).
    static void AddCoins(int coinsToAdd);
    static void RemoveCoins(int coinsToRemove);

    // --- Level names ----------------------------------------------------------------------------
    // The level named by what follows the name's first six characters ("level-7" gives 7), or -1
    // when that is not one of "1" to "27".
    static int GetLevelNumber(const std::string& levelName);

    // The key of one level's value: "level" + number + suffix.
    static std::string LevelKey(int levelNumber, const std::string& suffix);

    // The balance operations by name, for scene data and automation ("AddCoins", "RemoveCoins").
    static void Describe(ClassInfo<LevelManager>& c);
    void AddCoinsByName(int coinsToAdd) { AddCoins(coinsToAdd); }
    void RemoveCoinsByName(int coinsToRemove) { RemoveCoins(coinsToRemove); }

    void Awake() override;

private:
    static void StoreClampedCoins(long long coins);
};

} // namespace wb
