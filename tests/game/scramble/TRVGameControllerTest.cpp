/*
 * Checks the rules of a round behind the board: the word pool and its renewal, judging, clock
 * bonuses, level-ups, best scores, pause, and both ways a game can end. The pool tests fill the
 * controller's word array by hand and start no game. The round tests write word lists, build the
 * scene, start a game and step simulated time, so that the clock and the delayed steps of the
 * controller run as in play. Lists come before the build and stored best scores before StartGame,
 * which reads them. Tests that play several games call FreshRun in between.
 */
#include "game/scramble/ArcadeFixture.h"

#include "progression/LevelManager.h"
#include "scramble/TRVLevelManager.h"

#include <cmath>
#include <set>

namespace wb::test {
namespace {

// Twelve words of each length from 3 to `longest`, and the acceptance list holding each of them.
class RoundTest : public ArcadeTest {
protected:
    // Not part of SetUp, because the tests differ in the longest length, and that decides where
    // victory comes. A longest length of 5 gives 36 words. The clips get names of their own so
    // that Played can tell them apart.
    void BuildRound(int longest = 5) {
        std::string playable, acceptance;
        for (int length = 3; length <= longest; ++length) {
            const std::string list = DistinctWords(length, 12);
            playable += list;
            acceptance += Lower(list);
        }
        WritePlayable(playable);
        WriteAcceptance(acceptance);
        Build(longest);
        BuildHud();
        controller->tickingSound = {Clip("tickA"), Clip("tickB")};
        controller->soundTimeUp = Clip("timeUp");
        controller->soundGameOver = Clip("gameOver");
        controller->soundVictory = Clip("victory");
        controller->soundNewWord = Clip("newWord");
        controller->soundCorrect = Clip("correct");
    }

    // A search that may only match at position 0 is a test for a prefix, so "tick" finds both
    // tickA and tickB. Reading takes all sounds started since the last read, so a second call over
    // the same stretch of time finds nothing.
    std::vector<std::string> Played(const std::string& prefix) {
        std::vector<std::string> names;
        for (const auto& s : Sounds()) {
            if (s.clip.rfind(prefix, 0) == 0)
                names.push_back(s.clip);
        }
        return names;
    }
};

// --- Word pool ------------------------------------------------------------------------------------

class WordPoolTest : public ArcadeTest {
protected:
    // Ten words of three letters are one more than the number at which the pool is renewed, so a
    // single used word tips it over. The copy in `original` keeps the order from before any
    // shuffle.
    void SetUp() override {
        ArcadeTest::SetUp();
        Build(4, false);
        for (int i = 0; i < 10; ++i)
            original.push_back("W" + std::to_string(i) + "X");
        original.insert(original.end(), {"FOUR", "FIVE", "NINE"});
        controller->wordsWithHints = original;
        controller->BuildWordPool();
    }
    // Looks through every length, since renewal has to reach the lists that were not asked about
    // too. An empty pool also passes, so the tests check sizes separately.
    bool AllUnused() const {
        for (const auto& [length, list] : controller->words) {
            for (const auto& usage : list) {
                if (usage.isUsed)
                    return false;
            }
        }
        return true;
    }
    std::vector<std::string> original;
};

// Words of one length keep the order they have in the array, even with other lengths among them.
// The deal tests rely on this when they expect the first word of a list to be tried first.
TEST_F(WordPoolTest, PoolGroupsByLengthInArrayOrder) {
    ASSERT_EQ(controller->words.size(), 2u);
    ASSERT_EQ(controller->words[3].size(), 10u);
    EXPECT_EQ(controller->words[3][0].word, "W0X");
    EXPECT_EQ(controller->words[3][9].word, "W9X");
    EXPECT_EQ(controller->words[4][2].word, "NINE");
    EXPECT_TRUE(AllUnused());
}

// The address check proves that the array is shuffled in place and no copy is returned. Multisets
// ignore the order but count repeats, so a word lost or doubled would show.
TEST_F(WordPoolTest, ShuffleIsAPermutationOfTheSameArray) {
    std::vector<std::string>& shuffled = controller->ShuffleWords(controller->wordsWithHints);
    EXPECT_EQ(&shuffled, &controller->wordsWithHints);
    EXPECT_NE(shuffled, original);
    EXPECT_EQ(std::multiset<std::string>(shuffled.begin(), shuffled.end()),
              std::multiset<std::string>(original.begin(), original.end()));
}

TEST_F(WordPoolTest, RenewalComesAtNineUnusedWordsAndRenewsEveryLength) {
    // This four-letter word serves as a marker: asking about length 3 must leave it used while ten
    // words remain, and clear it once the renewal comes.
    controller->words[4][0].isUsed = true;
    controller->ResetWordsListIfNecessary(3);
    EXPECT_TRUE(Debug::Contains("numberOfUnusedWords=10"));
    EXPECT_TRUE(controller->words[4][0].isUsed) << "ten unused words leave the pool as it is";
    EXPECT_EQ(controller->wordsWithHints, original);

    controller->words[3][4].isUsed = true;
    controller->ResetWordsListIfNecessary(3);
    EXPECT_TRUE(Debug::Contains("numberOfUnusedWords=9"));
    EXPECT_TRUE(AllUnused());
    // The lists are filled anew, not added to: appending would give 20 and 6 words.
    EXPECT_EQ(controller->words[3].size(), 10u);
    EXPECT_EQ(controller->words[4].size(), 3u);
    // Renewal shuffles even when the game does not randomise its words.
    EXPECT_FALSE(controller->randomizeWords);
    EXPECT_NE(controller->wordsWithHints, original);
}

TEST_F(WordPoolTest, ALengthWithNoListIsRenewedWithoutFailing) {
    // No unused words is below the renewal limit, so this goes through a renewal. The length must
    // still be absent afterwards, which a careless words[7] would spoil by inserting an empty
    // list.
    controller->ResetWordsListIfNecessary(7);
    EXPECT_TRUE(Debug::Contains("numberOfUnusedWords=0"));
    EXPECT_EQ(controller->words.count(7), 0u);
}

// --- Judging and dealing --------------------------------------------------------------------------

TEST_F(RoundTest, AnArrangementCountsWhenItSpellsTheDealtWordOrAnotherDictionaryWord) {
    WritePlayable(DistinctWords(3, 12));
    WriteAcceptance("eat\nate\ntea\n");
    Build(3);
    // No game is started here, so the test does by hand what judging depends on: it loads the
    // dictionary, then sets the dealt word and its anagrams. The anagrams have to be fetched again
    // whenever the word changes.
    dictionary->Initialize();
    controller->currentWord = "TEA";
    controller->anagrams = dictionary->Anagrams("TEA");
    const struct {
        const char* row;
        bool counts;
    } cases[] = {{"TEA", true},  {"EAT", true},  {"ATE", true}, {"eat", true},
                 {"AET", false}, {"TAE", false}, {"", false}};
    // Case makes no difference, as "eat" shows, and an empty row does not count.
    for (const auto& c : cases)
        EXPECT_EQ(controller->IsInDictionary(c.row), c.counts) << c.row;
    EXPECT_TRUE(Debug::Contains("isInDictionary=True"));
    EXPECT_TRUE(Debug::Contains("isInDictionary=False"));

    // The dealt word counts even when the dictionary does not know it; nothing else then does.
    controller->currentWord = "OAT";
    controller->anagrams = dictionary->Anagrams("OAT");
    EXPECT_TRUE(controller->IsInDictionary("OAT"));
    EXPECT_FALSE(controller->IsInDictionary("TAO"));
}

TEST_F(RoundTest, ADealSkipsAWordWhoseScramblesAllSpellWords) {
    // Every order of A, B and C is a word, so ABC can never be dealt scrambled.
    WritePlayable("ABC\n" + DistinctWords(3, 12));
    WriteAcceptance("abc\nacb\nbac\nbca\ncab\ncba\n");
    Build(3);
    StartGame(3);
    ASSERT_TRUE(controller->timeRunning);
    // The skipped word comes first in the list and stays unused; only the word that was really
    // dealt is marked.
    EXPECT_EQ(controller->words[3][0].word, "ABC");
    EXPECT_FALSE(controller->words[3][0].isUsed);
    EXPECT_TRUE(controller->words[3][1].isUsed);
    EXPECT_EQ(controller->currentWord, controller->words[3][1].word);
    const std::string row = board->ReadLetters(true);
    EXPECT_NE(row, controller->currentWord);
    EXPECT_FALSE(controller->IsInDictionary(row));
    // The row must hold the same letters as the word, each as often, in an order that is neither
    // the word nor an anagram of it.
    EXPECT_EQ(std::multiset<char>(row.begin(), row.end()),
              std::multiset<char>(controller->currentWord.begin(), controller->currentWord.end()));
}

// Every scramble of AAAA is AAAA again, so none of the ten words can be dealt. The clock stands
// still until the controller moves on to five letters a moment later. In the second half the
// hopeless words have the longest length, so the game ends in victory instead.
TEST_F(RoundTest, ALengthWhoseWordsAllGetSkippedLevelsUpOrEndsInVictory) {
    std::string playable;
    for (int i = 0; i < 10; ++i)
        playable += "AAAA\n";
    playable += DistinctWords(5, 12);
    WritePlayable(playable);
    WriteAcceptance("aaaa\n");
    Build(5);
    BuildHud();
    StartGame(4);
    EXPECT_FALSE(controller->timeRunning);
    EXPECT_EQ(controller->currentWord, "AAAA");
    StepSeconds(0.3);
    EXPECT_EQ(controller->lettersCount, 5);
    EXPECT_EQ(controller->currentWord.size(), 5u);
    EXPECT_TRUE(controller->timeRunning);
    EXPECT_EQ(controller->wordsCount, 1);

    // The second half needs other word lists and a new scene, so everything is reset and built
    // again.
    FreshRun();
    playable.clear();
    for (int i = 0; i < 10; ++i)
        playable += "AAAAA\n";
    WritePlayable(playable);
    WriteAcceptance("aaaaa\n");
    Build(5);
    BuildHud();
    StartGame(5);
    EXPECT_TRUE(controller->isGameOver);
    EXPECT_FALSE(controller->victoryCanvas->activeSelf());
    StepSeconds(0.6);
    EXPECT_TRUE(controller->victoryCanvas->activeSelf());
}

// --- Start, clock and bonuses ---------------------------------------------------------------------

TEST_F(RoundTest, AThreeLetterGameStartsOnAFullClockWithoutBonus) {
    // The bonus for the first deal would be 5 s, but the clock is already at its limit of 10, so
    // nothing is added and no label appears.
    BuildRound();
    StartGame(3);
    EXPECT_FLOAT_EQ(controller->timeLeft, 10);
    EXPECT_EQ(controller->numberOfAvailableHint, 16) << "15 at the start and one for the first word";
    EXPECT_EQ(TextOf(controller->hintCountText.get()), "16");
    EXPECT_FALSE(timeBonusText->activeSelf());
    EXPECT_TRUE(controller->timeRunning);
    EXPECT_FALSE(controller->isGameOver);
    EXPECT_EQ(TextOf(scoreText), "0000");
    EXPECT_EQ(TextOf(levelText), "3-letter words solved: 0");
    EXPECT_EQ(TextOf(timerText), "10");
    EXPECT_EQ(board->tilesList.size(), 3u);
    EXPECT_TRUE(controller->helpText->activeSelf());
    EXPECT_EQ(Played("newWord").size(), 1u);
}

TEST_F(RoundTest, EachDealAddsAClockBonusCappedAtTheFullClock) {
    BuildRound(6);
    StartGame(3);
    // The limits are 10 s times the length's multiplier: 10, 20, 90 and 200 for three to six
    // letters. So 4 + 5 = 9 fits, while 190 s can gain only 10. A clock already above its limit,
    // 25 against 20, is left alone and not cut down.
    const struct {
        int letters;
        float before;
        int level;
        float after;
        const char* label; // null: no bonus shown; else the seconds actually added, whatever the level
    } cases[] = {
        {3, 10, 1, 10, nullptr}, {3, 4, 1, 9, "+5"},    {4, 5, 1, 20, "+15"},    {4, 5, 3, 20, "+15"},
        {4, 25, 1, 25, nullptr}, {5, 10, 1, 40, "+30"}, {6, 190, 2, 200, "+10"},
    };
    for (const auto& c : cases) {
        // Hidden first, so that a label left from the previous case cannot pass for a new one.
        timeBonusText->SetActive(false);
        controller->lettersCount = c.letters;
        controller->timeLeft = c.before;
        controller->currentLevel = c.level;
        controller->UpdateLevel();
        EXPECT_FLOAT_EQ(controller->timeLeft, c.after) << c.letters << " letters, " << c.before << " s";
        EXPECT_EQ(timeBonusText->activeSelf(), c.label != nullptr)
            << c.letters << " letters, " << c.before << " s";
        if (c.label != nullptr) {
            EXPECT_EQ(TextOf(timeBonusText), c.label);
        }
    }
}

TEST_F(RoundTest, TheTimeLimitGrowsWithTheWordLength) {
    BuildRound();
    // Lengths outside 3 to 8 fall back to 1, as 2 and 9 show.
    const struct {
        int letters;
        float multiplier;
    } cases[] = {{3, 1}, {4, 2}, {5, 9}, {6, 20}, {7, 30}, {8, 42}, {2, 1}, {9, 1}};
    for (const auto& c : cases) {
        controller->lettersCount = c.letters;
        EXPECT_FLOAT_EQ(controller->GetTimeLimitMultiplier(), c.multiplier) << c.letters;
    }
}

TEST_F(RoundTest, TicksAlternateAndGrowLouderAndFasterAsTheBarEmpties) {
    BuildRound();
    StartGame(4);
    StepSeconds(4.5); // 15.5 s left of 20: no tick yet
    EXPECT_TRUE(Played("tick").empty());

    // Four letters have 20 s, so 3 s left is a fill of 0.15 and the wait between ticks is 0.15 +
    // 0.26 = 0.41 s. Setting the timer to 0 and reading the sounds away starts the measurement
    // afresh.
    controller->timeLeft = 3; // fill 0.15
    controller->timer = 0;
    Sounds();
    std::vector<StartedSound> ticks;
    for (int frame = 0; frame < 45; ++frame) {
        Step();
        for (const auto& s : Sounds()) {
            if (s.clip.rfind("tick", 0) == 0)
                ticks.push_back(s);
        }
    }
    // Fatal, because the next lines index the first three ticks.
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].clip, "tickB");
    EXPECT_EQ(ticks[1].clip, "tickA");
    EXPECT_EQ(ticks[2].clip, "tickB");
    for (size_t i = 0; i < ticks.size(); ++i) {
        // Heard only under a quarter full, louder as it empties.
        EXPECT_GT(ticks[i].volume, 0.09f);
        EXPECT_LT(ticks[i].volume, 0.18f);
        if (i > 0) {
            EXPECT_GE(ticks[i].volume, ticks[i - 1].volume);
            // Every fill + 0.26 s: about 0.4 s here, well under the second a full bar waits.
            EXPECT_NEAR(ticks[i].time - ticks[i - 1].time, 0.40, 0.06);
        }
    }
}

// The wait at a full bar is at most 1 + 0.26 = 1.26 s, so 1.4 s take in the first tick. The bar is
// then still far above a quarter full: the clip is started, but at volume 0.
TEST_F(RoundTest, FirstTickOfAFullBarIsSilent) {
    BuildRound();
    StartGame(3);
    Sounds();
    StepSeconds(1.4);
    const auto sounds = Sounds();
    auto tick =
        std::find_if(sounds.begin(), sounds.end(), [](const StartedSound& s) { return s.clip == "tickB"; });
    ASSERT_NE(tick, sounds.end());
    EXPECT_FLOAT_EQ(tick->volume, 0);
}

TEST_F(RoundTest, WhenTheClockRunsOutTheGameOverPanelShowsTheScore) {
    BuildRound();
    // Stored before the start, because the best score for the length is read when the game begins.
    Preferences::SetInt("level3bestScore", 4);
    StartGame(3);
    controller->ChangeScore(2);
    Sounds();
    // The clock needs 10 s and the panel follows 1.25 s later. The first wait therefore ends
    // between the two, and the second goes just past the panel's arrival at 11.25 s.
    StepSeconds(10.1);
    EXPECT_TRUE(controller->isGameOver);
    EXPECT_EQ(Played("timeUp").size(), 1u);
    EXPECT_FALSE(controller->gameOverCanvas->activeSelf());
    StepSeconds(1.3);
    ASSERT_TRUE(controller->gameOverCanvas->activeSelf());
    EXPECT_EQ(PanelText(controller->gameOverCanvas, "TextScore"), "Score: 2");
    EXPECT_EQ(PanelText(controller->gameOverCanvas, "TextHighScore"), "High Score: 4");
    EXPECT_EQ(Played("gameOver").size(), 1u);
    EXPECT_EQ(TextOf(timerText), "0");

    // A game over is final: the clock stays as it was and nothing more plays.
    StepSeconds(3);
    EXPECT_TRUE(Played("timeUp").empty());
    EXPECT_TRUE(Played("gameOver").empty());
}

TEST_F(RoundTest, ABetterScoreAtGameOverBecomesTheBest) {
    BuildRound();
    StartGame(3);
    controller->ChangeScore(3);
    // 10 s of clock and 1.25 s until the panel, with a little to spare.
    StepSeconds(11.5);
    ASSERT_TRUE(controller->gameOverCanvas->activeSelf());
    EXPECT_EQ(PanelText(controller->gameOverCanvas, "TextHighScore"), "High Score: 3");
    EXPECT_FLOAT_EQ(controller->highScore, 3);
    // The best is kept in two places, one for the word length and one under the scene's name. With
    // nothing stored before, both take the new score.
    EXPECT_EQ(LevelManager::GetBestScore(3), 3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(SceneManager::GetActiveScene().name() + "HighScore"), 3);
}

// The best under the scene's name is kept for every length together, so beating the best of one length
// must not lower it: it only ever goes up, at game over and at victory alike.
TEST_F(RoundTest, TheSceneBestScoreNeverGoesDown) {
    const struct {
        bool victory;
        float stored; // NaN: nothing stored yet
        float score, expected;
    } cases[] = {
        {false, 50, 3, 50}, {false, 2, 3, 3},   {false, std::nanf(""), 3, 3},
        {true, 50, 13, 50}, {true, 12, 13, 13}, {true, std::nanf(""), 13, 13},
    };
    for (const auto& c : cases) {
        FreshRun();
        BuildRound();
        const std::string key = SceneManager::GetActiveScene().name() + "HighScore";
        // With NaN the key stays unset, which is not the same case as a stored 0. It takes isnan
        // to notice, as NaN is unequal even to itself.
        if (!std::isnan(c.stored))
            Preferences::SetFloat(key, c.stored);
        StartGame(3);
        controller->ChangeScore(c.score);
        if (c.victory) {
            // Victory is started directly with no delay, which saves playing through all the
            // lengths to get there.
            controller->StartCoroutine(controller->Victory(0));
            StepSeconds(0.1);
            ASSERT_TRUE(controller->victoryCanvas->activeSelf());
        } else {
            StepSeconds(11.5);
            ASSERT_TRUE(controller->gameOverCanvas->activeSelf());
        }
        EXPECT_FLOAT_EQ(controller->highScore, c.score) << "the best of the length still follows the game";
        EXPECT_FLOAT_EQ(Preferences::GetFloat(key), c.expected)
            << (c.victory ? "victory" : "game over") << ", stored " << c.stored << ", score " << c.score;
    }
}

// ChangeScore adds to the score: 7 stays below the stored 10, and 7 + 5 = 12 beats it. The stored
// best and its label move at once, whereas the score text is given a second to catch up.
TEST_F(RoundTest, ScoreShowsFourDigitsAndTheBestLabelFollowsABetterScore) {
    BuildRound();
    Preferences::SetInt("level3bestScore", 10);
    StartGame(3);
    EXPECT_EQ(TextOf(controller->highScoreText.get()), "BEST: 10");
    controller->ChangeScore(7);
    EXPECT_EQ(LevelManager::GetBestScore(3), 10);
    StepSeconds(1);
    EXPECT_EQ(TextOf(scoreText), "0007");
    controller->ChangeScore(5);
    EXPECT_EQ(LevelManager::GetBestScore(3), 12);
    EXPECT_EQ(TextOf(controller->highScoreText.get()), "BEST: 12");
    StepSeconds(1);
    EXPECT_EQ(TextOf(scoreText), "0012");
    EXPECT_FLOAT_EQ(controller->highScore, 10) << "the best read at the start stays for the game";
}

// The clock is 0.3 s from its end when a celebration of about a second begins, so it stands near
// -0.7 at the next deal. A bonus of 5 lifts it above zero and the game goes on; 0.01 does not, and
// the game ends.
TEST_F(RoundTest, TheClockRunningOutDuringACelebrationIsJudgedAfterTheNextDeal) {
    const struct {
        float bonusPerLevel;
        bool endsTheGame;
    } cases[] = {{5, false}, {0.01f, true}};
    for (const auto& c : cases) {
        FreshRun();
        BuildRound();
        StartGame(3);
        controller->timeBonusPerLevel = c.bonusPerLevel;
        controller->timeLeft = 0.3f;
        Arrange(controller->currentWord);
        controller->CallCheckWordCouroutine();
        ASSERT_TRUE(controller->isInWinningSequence);
        StepSeconds(0.9);
        EXPECT_LE(controller->timeLeft, 0);
        EXPECT_FALSE(controller->isGameOver) << "nothing happens during the celebration";
        StepSeconds(0.3); // the next word is dealt, with its bonus
        // One more short step, because the clock is judged only after the deal has added its
        // bonus.
        StepSeconds(0.1);
        EXPECT_EQ(controller->isGameOver, c.endsTheGame) << c.bonusPerLevel;
        EXPECT_EQ(controller->timeLeft > 0, !c.endsTheGame) << c.bonusPerLevel;
    }
}

// --- Solving and levels ---------------------------------------------------------------------------

TEST_F(RoundTest, FiveWordsLevelUpThenFourAndTheLongestLengthEndsInVictory) {
    BuildRound(5);
    StartGame(3);
    const std::string first = controller->currentWord;
    // Solving the first word also puts the help text away for good: the preference is written as
    // 0, so it outlasts this game.
    SolveCurrentWord();
    EXPECT_FLOAT_EQ(controller->score, 1);
    EXPECT_NE(controller->currentWord, first);
    EXPECT_EQ(TextOf(levelText), "3-letter words solved: 1");
    EXPECT_FALSE(controller->helpText->activeSelf());
    EXPECT_EQ(Preferences::GetInt("shouldShowHelpText", 1), 0);
    for (int i = 0; i < 3; ++i)
        SolveCurrentWord();
    EXPECT_EQ(controller->lettersCount, 3);
    EXPECT_EQ(controller->wordsCount, 4);

    // The level-up bonus is not capped: a clock beyond the 4-letter limit keeps it all.
    controller->timeLeft = 30;
    // The fifth word ends the level. From 30 s the celebration takes a little over one and the
    // level adds 5, which gives the range of 33 to 35. The word bonus adds nothing, as the clock
    // is already above the 20 s limit for four letters.
    SolveCurrentWord();
    EXPECT_EQ(controller->lettersCount, 4);
    EXPECT_EQ(controller->currentLevel, 2);
    EXPECT_EQ(controller->wordsCount, 1);
    EXPECT_EQ(controller->currentWord.size(), 4u);
    EXPECT_GT(controller->timeLeft, 33);
    EXPECT_LT(controller->timeLeft, 35);
    // The level-up says so, and its label tells the time added: the level's 5 s, the word's none.
    EXPECT_TRUE(controller->levelUpBanner->activeSelf());
    EXPECT_EQ(TextOf(controller->levelUpText.get()), "Level 2 \u2014 4 letters!");
    EXPECT_EQ(TextOf(timeBonusText), "+5");
    EXPECT_EQ(TextOf(levelText), "4-letter words solved: 0");

    for (int i = 0; i < 3; ++i)
        SolveCurrentWord();
    EXPECT_EQ(controller->lettersCount, 4) << "the second level takes four words";
    // A nearly empty clock leaves room for both bonuses, so the label shows their sum and not just
    // the last one.
    controller->timeLeft = 2;
    SolveCurrentWord();
    EXPECT_EQ(controller->lettersCount, 5);
    // 2 s, less the celebration, plus 10 for level 2, then the word bonus up to the full 90 s.
    EXPECT_GT(controller->timeLeft, 30);
    EXPECT_EQ(TextOf(controller->levelUpText.get()), "Level 3 \u2014 5 letters!");
    EXPECT_EQ(TextOf(timeBonusText), "+40") << "10 for the level and 30 for the word";

    for (int i = 0; i < 3; ++i)
        SolveCurrentWord();
    EXPECT_FALSE(controller->isGameOver);
    // Five letters is the longest length built here, so its fourth word ends the game instead of
    // raising the level. The game is over at once, and the panel comes up shortly after.
    SolveCurrentWord();
    EXPECT_TRUE(controller->isGameOver);
    EXPECT_FALSE(controller->timeRunning);
    StepSeconds(0.6);
    ASSERT_TRUE(controller->victoryCanvas->activeSelf());
    // Worded like the game-over panel.
    EXPECT_EQ(PanelText(controller->victoryCanvas, "TextScore"), "Score: 13");
    EXPECT_EQ(PanelText(controller->victoryCanvas, "TextHighScore"), "High Score: 13");
    // Rounds are counted per length, 5 + 4 + 4 = 13 words in all. The score runs on through the
    // lengths, so the best for five letters is the whole 13 and the one for three letters is the 5
    // reached there.
    EXPECT_EQ(TRVLevelManager::GetNumberOfRoundsPlayed(3), 5);
    EXPECT_EQ(TRVLevelManager::GetNumberOfRoundsPlayed(4), 4);
    EXPECT_EQ(TRVLevelManager::GetNumberOfRoundsPlayed(5), 4);
    EXPECT_EQ(LevelManager::GetBestScore(3), 5);
    EXPECT_EQ(LevelManager::GetBestScore(5), 13);
}

TEST_F(RoundTest, AWordIsJudgedOnceAndOnlyAfterTheTilesHaveSettled) {
    BuildRound();
    StartGame(3);
    Arrange(controller->currentWord);
    // One tile is still on its way to its slot: nothing is cheered while it slides.
    TRVTile* last = Tiles().back();
    const float slot = board->columnsList.back();
    // Two units from its slot and with a target set, the tile is under way, although the letters
    // already read as the word.
    last->transform().SetPosition({slot + 2, last->transform().position().y, 0});
    last->SetTargetXPos(slot);
    controller->CallCheckWordCouroutine();
    // The second request comes while the first is still waiting. The score and the round count
    // below must both end at 1, so the two may not lead to two celebrations.
    controller->CallCheckWordCouroutine();
    EXPECT_FALSE(controller->isInWinningSequence);
    EXPECT_FALSE(controller->correctMark->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(controller->isInWinningSequence);
    EXPECT_FLOAT_EQ(controller->score, 0);
    // A held tile keeps the row unsettled too (the press puts the others in their slots).
    Press(CentreOf(Tiles().front()));
    StepSeconds(1.5);
    EXPECT_FALSE(controller->isInWinningSequence) << "judged while a tile is held";
    Release();
    // Letting go settles the row, and the request that has been waiting since the start is now
    // carried out.
    StepSeconds(0.1);
    EXPECT_TRUE(controller->isInWinningSequence);
    EXPECT_TRUE(controller->correctMark->activeSelf());
    StepSeconds(3);
    EXPECT_FLOAT_EQ(controller->score, 1);
    EXPECT_EQ(TRVLevelManager::GetNumberOfRoundsPlayed(3), 1);
    EXPECT_FALSE(controller->isInWinningSequence);
}

TEST_F(RoundTest, RestartKeepsTheWordAndStartsTheClockAndScoreOver) {
    BuildRound();
    StartGame(3);
    const std::string word = controller->currentWord;
    controller->ChangeScore(4);
    StepSeconds(11.5);
    ASSERT_TRUE(controller->gameOverCanvas->activeSelf());
    // Restarting deals no new word. That is why the hints are back at 15 and not at the 16 of a
    // first start, which includes one for the word dealt.
    controller->RestartGame();
    EXPECT_FALSE(controller->isGameOver);
    EXPECT_FALSE(controller->gameOverCanvas->activeSelf());
    EXPECT_FLOAT_EQ(controller->score, 0);
    EXPECT_FLOAT_EQ(controller->timeLeft, 10);
    EXPECT_EQ(controller->numberOfAvailableHint, 15);
    EXPECT_EQ(controller->currentWord, word);
    EXPECT_EQ(TextOf(scoreText), "0000");
    StepSeconds(1);
    EXPECT_TRUE(controller->timeRunning);
    // The clock must really run again after a game over, not just show its full 10 s.
    EXPECT_LT(controller->timeLeft, 9.1);
}

TEST_F(RoundTest, ANewGameDropsWhatThePreviousOneHadPending) {
    BuildRound();
    StartGame(3);
    StepSeconds(10.1); // time up: the game-over panel is 1.25 s away
    ASSERT_TRUE(controller->isGameOver);
    // The old panel was due 1.25 s after the time ran out. Two seconds of play go well past that
    // moment, so a panel left pending would show up over the new game.
    controller->StartGame(3);
    StepSeconds(2);
    EXPECT_FALSE(controller->gameOverCanvas->activeSelf());
    EXPECT_FALSE(controller->isGameOver);
    EXPECT_TRUE(controller->timeRunning);
}

TEST_F(RoundTest, PauseFreezesTheRoundAndItsCelebration) {
    BuildRound();
    StartGame(3);
    controller->pauseCanvas = GameObject::Create("PausePanel");
    Arrange(controller->currentWord);
    controller->CallCheckWordCouroutine();
    // Paused right after the word was handed in, so the celebration is cut off before it can
    // score.
    controller->Pause(true);
    EXPECT_TRUE(controller->pauseCanvas->activeSelf());
    EXPECT_FALSE(board->gameObject()->activeSelf());
    const float left = controller->timeLeft;
    // Counted in frames, since the round's own time stands still during the pause.
    Step(60);
    EXPECT_FLOAT_EQ(controller->timeLeft, left);
    controller->Unpause();
    EXPECT_TRUE(board->gameObject()->activeSelf());
    // Enough for what is left of the celebration and for the score that follows it. The board had
    // to be shown again first, as pausing hides it.
    StepSeconds(1.3);
    EXPECT_FLOAT_EQ(controller->score, 1) << "the celebration goes on after the pause";
    EXPECT_FALSE(controller->isInWinningSequence);
}

} // namespace
} // namespace wb::test
