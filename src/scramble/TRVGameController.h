#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "scramble/TRVWordUsage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wb {
class AudioClip;
class EventSystem;
class WordDictionaryComponent;
} // namespace wb

namespace wb::Tarvolin {

class TRVGameBoard;
class TRVHintController;
class TRVTile;
class TRVWords;

// Runs an arcade game: deals one word at a time as a scrambled tile row, judges every move, scores
// solved words, levels up to longer words every few words and ends the game when the clock runs out
// (game over) or the longest words are done (victory). Owns the word pool, the clock, the score, the
// level and the hint count; best scores go to the progress store.
class TRVGameController : public Component {
    WB_COMPONENT(TRVGameController, Component)
public:
    static void Describe(ClassInfo<TRVGameController>& c);

    static constexpr const char* HELP_TEXT_KEY = "shouldShowHelpText";

    // --- Settings ------------------------------------------------------------------------------
    float time = 10;             // base clock, seconds; the full clock is time x GetTimeLimitMultiplier()
    float timeBonusPerLevel = 5; // seconds; scales both clock bonuses
    float bonusPerLevel = 1;     // points per solved word
    int lettersCount = 3;        // the current word length
    int lettersIncrease = 1;     // letters added at each level-up
    int wordsPerLevel = 5;
    int wordsCount = 1;           // solved words of the current level
    int currentLevel = 1;         // never reset while the component lives
    int defaultNumberOfHints = 5; // per letter, at game start
    bool randomizeWords = true;
    int longestWordLength = 0;
    std::string mainMenuLevelName = "CS_StartMenu";

    std::shared_ptr<AudioClip> hintSound, soundCorrect, soundDisappear, soundTimeUp, soundLevelUp,
        soundGameOver, soundVictory, soundNewWord;
    std::vector<std::shared_ptr<AudioClip>> tickingSound; // the two alternating clock ticks

    Ref<GameObject> startCanvas, pauseCanvas, gameOverCanvas, victoryCanvas;
    Ref<TRVGameBoard> gameBoard;
    // The object of the hint row (its TRVHintController): reset with each dealt word, shown the solved one.
    Ref<GameObject> hintController;
    Ref<GameObject> helpText, correctMark, timeBonusAnimation, winParticleSystem, buttonHint, hintCountText,
        highScoreText;
    // The level-up moment: the banner shown (and its default clip played) at each level-up, and its
    // label, which names the new level and word length.
    Ref<GameObject> levelUpBanner, levelUpText;
    // "+1" by the hint count whenever a deal adds hints, so the count never changes unexplained.
    Ref<GameObject> hintGainText;
    // The dictionary of other words with the same letters; found in the scene when not set.
    Ref<WordDictionaryComponent> wordDictionary;

    // --- Word array and pool (filled by TRVWords) ---------------------------------------------
    std::vector<std::string> wordsWithHints;
    std::map<int, std::vector<TRVWordUsage>> words; // by length in characters, in array order
    int index = 0;

    // --- Game state ----------------------------------------------------------------------------
    float timeLeft = 0;
    bool timeRunning = false;
    float score = 0;
    float scoreCount = 0; // the shown score, chasing `score`
    float highScore = 0;  // best score of the starting length, read at game start
    std::string currentWord;
    std::vector<std::string> anagrams;
    bool isInitialized = false; // the word pool exists
    bool isGameOver = false;
    bool isInWinningSequence = false; // a solved word is being celebrated: the tiles take no input
    bool isSwapping = false;
    bool isPaused = false;
    int numberOfAvailableHint = 0;
    float timer = 1; // seconds since the last tick
    bool tickSoundIsEven = false;
    bool hasStartedGame = false; // a game has been dealt; the clock can only run out after that
    Ref<TRVTile> letterCurrent;  // the selected tile
    Ref<TRVTile> draggedTile;
    std::vector<std::string> solvedWords; // this game's solved arrangements, in order, for its end panel

    // --- Start and flow (the arcade screens and the scene's controls) ---------------------------
    void StartGame(int wordsLength);
    void Initialize();
    void OnWordsListInitialized();
    void StartGameAfterInitialize();
    void Clear();
    // Ends the game in play without its end panel (the player left the board).
    void StopGame();
    void RestartGame();
    void Pause(bool showMenu);
    void Unpause();
    void Restart();
    void MainMenu();
    void ExitingGame();
    void ShowBoard();
    void HideBoard();
    void ShowInterstitial();
    void ShowHelpText();

    // --- Word pool -------------------------------------------------------------------------------
    std::vector<std::string>& ShuffleWords(std::vector<std::string>& wordsArrayToShuffle);
    void BuildWordPool();
    void ResetWordsListIfNecessary(int length);

    // --- Judging ---------------------------------------------------------------------------------
    Routine CheckWord();
    void CallCheckWordCouroutine();
    bool IsInDictionary(const std::string& word) const;

    // --- Clock, score and levels -------------------------------------------------------------
    void ChangeScore(float changeValue);
    void UpdateScore();
    void UpdateTime();
    float GetTimeLimitMultiplier() const;
    void UpdateLevel();
    Routine LevelUp(float delay);
    Routine GameOver(float delay);
    Routine Victory(float delay);

    // --- Hints (the hint button) ---------------------------------------------------------------
    // Reveals the next letter of the dealt word for one hint, while there are hints and letters left.
    void OnHintButtonClicked();
    void UpdateHintButton();

    // --- Tile looks (the look panel's toggles have stored the choice already) -----------------
    void SetSelectedTileSettingsIndex(int index);
    void SetSelectedFontIndex(int index);

    // --- Tile input (the board and the tiles) -------------------------------------------------
    void SelectTile(TRVTile* source);
    // Lets go of the selected tile (a tap beside the row); nothing while one is dragged.
    void DeselectTile();
    void SwapLetters(TRVTile* firstLetter, Vec3 firstTarget, TRVTile* secondLetter, Vec3 secondTarget);
    void HasReachedTarget();

    // --- Engine ----------------------------------------------------------------------------------
    void Update() override;

private:
    void FindSceneObjects();
    // Re-applies the stored look to every tile of the loaded scenes.
    static void RefreshEveryTile();
    // Whether every length a game from `firstLength` can deal has words; logs the first that has none.
    bool HasWordsForEveryLength(int firstLength) const;
    // The burst over the row for a solved word.
    void PlayWinParticles();
    void StopWinParticles();
    void ShowTimeBonus(float shownAmount);
    std::string SolvedCountLabel() const;
    void ShowGameAhead();
    void ShowLevelUp();
    void ShowHintGain(int gained);
    // Shows the end panel's story (ArcadeEndPanel) when it has one.
    void TellRoundStory(GameObject* panel, const std::string& missedWord, bool isNewBest);
    void PlaySound(const std::shared_ptr<AudioClip>& clip, float volume = -1);
    // The final score to the game service: the arcade leaderboard and the score achievements.
    void SubmitFinalScore() const;
    void SetBarFill(float fill);
    // Stores the score under the scene's name + "HighScore" when it beats what is stored there.
    void SaveSceneHighScore() const;
    void UpdateCursor();
    TRVHintController* HintRow() const;

    Ref<EventSystem> eventSystem_;
    Ref<GameObject> selectedBeforePause_;
    Ref<GameObject> scoreText_, levelText_, lettersGrid_, timerIcon_, timerBar_, timerText_, timeBonusText_,
        cursor_, textHint_, imageHint_;
    bool firstInitializeDone_ = false;
    float levelUpBonus_ = 0; // seconds a level-up added, shown with the next deal's bonus
    bool boardHiddenByPause_ = false;
};

} // namespace wb::Tarvolin
