/*
 * Pins down how level progress, coins, solved-word counts and the vibration setting are kept in
 * the preferences store. Tests write raw keys and read them through the managers, or write through
 * the managers and look at the raw keys, so both the key names and the values are fixed here.
 * Several are tables whose rows share one store, which is why they clear or overwrite it before
 * each row. The rest covers level names, scene names and the static state that starts afresh with
 * each engine.
 */
#include "progression/LevelManager.h"
#include "progression/LManager.h"
#include "progression/WordGameLevelManager.h"
#include "scramble/TRVLevelManager.h"
#include "support/EngineFixture.h"

#include <climits>

namespace wb {
namespace {

using test::EngineTest;

class LevelManagerTest : public EngineTest {};

TEST_F(LevelManagerTest, AFreshInstallationStartsWithOnlyLevelOneOpen) {
    for (int level : {1, 2, 3, 24, 27}) {
        EXPECT_EQ(LevelManager::GetBestScore(level), 0) << level;
        EXPECT_EQ(LevelManager::GetNumberOfStars(level), 0) << level;
        EXPECT_FALSE(LevelManager::IsBeaten(level)) << level;
        EXPECT_EQ(LevelManager::IsUnlocked(level), level == 1) << level;
    }
    EXPECT_EQ(LevelManager::GetAvailableCoins(), 0);
    EXPECT_EQ(LevelManager::GetTotalScore(), 0);
    // Level 1 gets no free pass on an empty store, but 0 and -3 have no earlier level to check and
    // count as cleared.
    EXPECT_FALSE(LevelManager::IsPreviousLevelBeaten(1));
    EXPECT_TRUE(LevelManager::IsPreviousLevelBeaten(0));
    EXPECT_TRUE(LevelManager::IsPreviousLevelBeaten(-3));
}

// Every stored value under every reading rule: a count reads negatives as 0, a flag is set only by
// exactly 1, and level 1 is open whatever its key holds.
TEST_F(LevelManagerTest, ReadingRulesOfTheStoredValues) {
    // Each reader is a lambda without captures, so it converts to a plain function pointer; flags
    // are cast to int to share the column with counts.
    const struct {
        const char* key;
        int stored;
        int (*read)();
        int expected;
    } cases[] = {
        {"level3bestScore", 12, [] { return LevelManager::GetBestScore(3); }, 12},
        {"level3bestScore", 0, [] { return LevelManager::GetBestScore(3); }, 0},
        {"level3bestScore", -5, [] { return LevelManager::GetBestScore(3); }, 0},
        {"level4stars", 3, [] { return LevelManager::GetNumberOfStars(4); }, 3},
        {"level4stars", -1, [] { return LevelManager::GetNumberOfStars(4); }, 0},
        {"level5isUnlocked", 1, [] { return int(LevelManager::IsUnlocked(5)); }, 1},
        {"level5isUnlocked", 2, [] { return int(LevelManager::IsUnlocked(5)); }, 0},
        {"level5isUnlocked", 0, [] { return int(LevelManager::IsUnlocked(5)); }, 0},
        {"level1isUnlocked", 0, [] { return int(LevelManager::IsUnlocked(1)); }, 1},
        {"level6isBeaten", 1, [] { return int(LevelManager::IsBeaten(6)); }, 1},
        {"level6isBeaten", 2, [] { return int(LevelManager::IsBeaten(6)); }, 0},
        {"level6isBeaten", 1, [] { return int(LevelManager::IsPreviousLevelBeaten(7)); }, 1},
        {"level6isBeaten", 2, [] { return int(LevelManager::IsPreviousLevelBeaten(7)); }, 0},
        {"level-2bestScore", 9, [] { return LevelManager::GetBestScore(-2); }, 9},
        {"coins", 17, [] { return LevelManager::GetAvailableCoins(); }, 17},
        {"coins", -40, [] { return LevelManager::GetAvailableCoins(); }, 0},
        {"level3numOfRoundsPlayed", 8, [] { return Tarvolin::TRVLevelManager::GetNumberOfRoundsPlayed(3); },
         8},
    };
    for (const auto& c : cases) {
        // Several rows reuse a key, so the store is emptied to keep one row's value from reaching
        // the next.
        Preferences::DeleteAll();
        Preferences::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.stored;
    }
}

TEST_F(LevelManagerTest, KeysAreCaseSensitive) {
    Preferences::SetInt("Level3BestScore", 40);
    // Only the capital U differs from the real key, so one wrong letter is enough to leave the
    // level locked.
    Preferences::SetInt("level3isunlocked", 1);
    EXPECT_EQ(LevelManager::GetBestScore(3), 0);
    EXPECT_FALSE(LevelManager::IsUnlocked(3));
}

TEST_F(LevelManagerTest, SaveIfHighScoreWritesOnlyAStrictlyHigherScore) {
    // The comparison uses the raw stored number, not the one read as 0 when negative: -3 beats a
    // stored -5 and is written. With nothing stored the score to beat is 0, so offers of 0 and -2
    // write nothing.
    const struct {
        bool hasStored;
        int stored;
        int offered;
        int expectedStored;
    } cases[] = {
        {false, 0, 5, 5},   {true, 5, 5, 5},  {true, 5, 4, 5},   {true, 5, 6, 6},
        {true, -5, -3, -3}, {false, 0, 0, 0}, {false, 0, -2, 0},
    };
    for (const auto& c : cases) {
        Preferences::DeleteAll();
        if (c.hasStored)
            Preferences::SetInt("level2bestScore", c.stored);
        LevelManager::SaveIfHighScore(2, c.offered);
        EXPECT_EQ(Preferences::GetInt("level2bestScore", 0), c.expectedStored)
            << c.stored << " vs " << c.offered;
        // A missing key and a stored 0 both read as 0 above, so only the key's presence shows that
        // nothing was written.
        EXPECT_EQ(Preferences::HasKey("level2bestScore"), c.hasStored || c.offered > 0)
            << c.stored << " vs " << c.offered;
    }
    EXPECT_TRUE(Debug::Contains("bestScore=-5 newScore=-3"));
}

TEST_F(LevelManagerTest, TotalScoreCountsLevelsOneToNinetyNine) {
    Preferences::SetInt("level1bestScore", 10);
    Preferences::SetInt("level99bestScore", 5);
    Preferences::SetInt("level100bestScore", 1000);
    Preferences::SetInt("level0bestScore", 1000);
    Preferences::SetInt("level50bestScore", -20);
    // 10 + 5 = 15: levels 0 and 100 lie outside the range, and the -20 of level 50 adds nothing
    // instead of lowering the sum.
    EXPECT_EQ(LevelManager::GetTotalScore(), 15);
}

TEST_F(LevelManagerTest, FlagsAreWrittenAsOne) {
    LevelManager::SetUnlocked(8);
    LevelManager::SetBeaten(8);
    LevelManager::SetNumberOfStars(8, 2);
    EXPECT_EQ(Preferences::GetInt("level8isUnlocked"), 1);
    EXPECT_EQ(Preferences::GetInt("level8isBeaten"), 1);
    EXPECT_EQ(Preferences::GetInt("level8stars"), 2);
    EXPECT_TRUE(LevelManager::IsUnlocked(8));
    EXPECT_TRUE(LevelManager::IsPreviousLevelBeaten(9));
}

TEST_F(LevelManagerTest, CarrotBalanceNeverGoesBelowZeroNorWraps) {
    // Results are held between 0 and INT_MAX. 3 + -7 would be -4 and gives 0; removing INT_MIN
    // from 0 would be 2147483648, one more than an int holds, and gives INT_MAX.
    const struct {
        int start;
        bool add;
        int amount;
        int expected;
    } cases[] = {
        {4, false, 10, 0},
        {3, true, -7, 0},
        {3, true, 4, 7},
        {10, false, 4, 6},
        {INT_MAX - 1, true, 5, INT_MAX},
        {0, false, INT_MIN, INT_MAX},
        // A balance damaged below zero is none: a world's carrots are not swallowed by it.
        {-40, true, 15, 15},
        {-40, false, 5, 0},
    };
    for (const auto& c : cases) {
        LevelManager::SetAvailableCoins(c.start);
        if (c.add) {
            LevelManager::AddCoins(c.amount);
        } else {
            LevelManager::RemoveCoins(c.amount);
        }
        EXPECT_EQ(LevelManager::GetAvailableCoins(), c.expected)
            << c.start << (c.add ? " + " : " - ") << c.amount;
    }
}

TEST_F(LevelManagerTest, SceneNamesAndLevelNames) {
    EXPECT_EQ(LevelManager::GetGameSceneName(12), "Level12");
    EXPECT_EQ(LevelManager::GetGameSceneName(1), "Level1");
    // Names match in any letter case, and numbers run from 1 to 27 without leading zeros. Anything
    // else gives -1, so "level-07" is refused although 7 is in range.
    const struct {
        const char* name;
        int expected;
    } cases[] = {
        {"level-1", 1}, {"level-27", 27}, {"level-28", -1}, {"level-0", -1}, {"level-07", -1},
        {"LEVEL-9", 9}, {"level-", -1},   {"lvl", -1},      {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelManager::GetLevelNumber(c.name), c.expected) << c.name;
    EXPECT_TRUE(Debug::Contains("GetLevelNumber of level-27"));
    EXPECT_TRUE(Debug::Contains("returning 27"));
}

TEST_F(LevelManagerTest, TransientStateStartsOverWithEveryRun) {
    EXPECT_EQ(LevelManager::levelNo.get(), -1);
    EXPECT_EQ(LevelManager::numberOfLevels.get(), 24);
    EXPECT_EQ(LevelManager::targetFrameRate.get(), 30);
    const auto& prices = LevelManager::levelCoinsRequirement.get();
    EXPECT_EQ(prices[0], 0);
    EXPECT_EQ(prices[1], 5);
    EXPECT_EQ(prices[17], 25);
    EXPECT_EQ(prices[18], 30);
    EXPECT_EQ(prices[26], 40);
    // A value other than the initial -1 is needed here, or the last check would pass even if the
    // state survived the engine.
    LevelManager::levelNo = 7;
    EXPECT_EQ(LevelManager::levelNo + 1, 8);

    // The old engine is destroyed first; assigning alone would construct the new one while the old
    // one was still alive.
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_EQ(LevelManager::levelNo.get(), -1);
}

TEST_F(LevelManagerTest, SceneComponentsRecordTheCurrentInstance) {
    GameObject* object = GameObject::Create("Progress");
    auto* manager = object->AddComponent<WordGameLevelManager>();
    // No Step comes before this check, so the instance must be recorded while the component is
    // being added.
    EXPECT_EQ(LevelManager::instance.get().get(), manager);
}

TEST_F(LevelManagerTest, VibrationSettingReadsExactlyOne) {
    EXPECT_TRUE(LManager::isVibrationEnabled.get());
    Preferences::SetInt("isVibrationEnabled", 0);
    // The static keeps its own copy of the setting; adding the component is what brings the stored
    // 0 into it.
    GameObject::Create("Settings")->AddComponent<LManager>();
    EXPECT_FALSE(LManager::isVibrationEnabled.get());
    // Like the level flags, the setting is on only at exactly 1, so 2 reads as off.
    Preferences::SetInt("isVibrationEnabled", 2);
    EXPECT_FALSE(LManager::GetEnableVibration());
    LManager::SetEnableVibration(true);
    EXPECT_EQ(Preferences::GetInt("isVibrationEnabled"), 1);
    EXPECT_TRUE(LManager::GetEnableVibration());
    LManager::SetEnableVibration(false);
    EXPECT_EQ(Preferences::GetInt("isVibrationEnabled"), 0);
    EXPECT_FALSE(LManager::isVibrationEnabled.get());
}

TEST_F(LevelManagerTest, SolvedWordCountsAddUpPerLength) {
    using Tarvolin::TRVLevelManager;
    EXPECT_EQ(TRVLevelManager::GetNumberOfRoundsPlayed(4), 0);
    // Calls for one length add up, 1 + 2 = 3, while length 5 keeps its own count under its own
    // key.
    TRVLevelManager::AddNumberOfRounds(4, 1);
    TRVLevelManager::AddNumberOfRounds(4, 2);
    TRVLevelManager::AddNumberOfRounds(5, 1);
    EXPECT_EQ(TRVLevelManager::GetNumberOfRoundsPlayed(4), 3);
    EXPECT_EQ(Preferences::GetInt("level4numOfRoundsPlayed"), 3);
    EXPECT_EQ(TRVLevelManager::GetNumberOfRoundsPlayed(5), 1);
    // One more round on a full counter must stay at INT_MAX; a plain addition would overflow a
    // signed int, which is undefined behaviour.
    Preferences::SetInt("level6numOfRoundsPlayed", INT_MAX);
    TRVLevelManager::AddNumberOfRounds(6, 1);
    EXPECT_EQ(TRVLevelManager::GetNumberOfRoundsPlayed(6), INT_MAX);
}

} // namespace
} // namespace wb
