/*
 * Runs the arcade round: it deals scrambled words, judges the row, keeps clock, score and hints,
 * and ends the game. StartGame goes through Initialize and the loading of the word list to
 * OnWordsListInitialized, then directly or by way of the start panel to StartGameAfterInitialize,
 * whose UpdateLevel deals the first word. Letting go of a tile starts CheckWord; a solved word
 * leads back to UpdateLevel, sometimes through LevelUp, until Victory or GameOver. The coroutines
 * and the input methods share timeRunning, isInWinningSequence and isGameOver, which decide who
 * may act.
 */
#include "scramble/TRVGameController.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/WordDictionaryComponent.h"
#include "progression/LevelManager.h"
#include "scramble/ArcadeEndPanel.h"
#include "scramble/ArcadeSound.h"
#include "scramble/ClipPlayer.h"
#include "scramble/TRVGameBoard.h"
#include "scramble/TRVHintController.h"
#include "scramble/TRVLevelManager.h"
#include "scramble/TRVTile.h"
#include "scramble/TRVWords.h"
#include "scramble/TextFormat.h"
#include "screens/ScreenController.h"
#include "services/GameServicesManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace wb::Tarvolin {

namespace {
constexpr int MAX_HINTS = 1000;
constexpr int SCRAMBLE_ATTEMPTS = 5;
constexpr int SCRAMBLES_THAT_COUNT = 4; // a later scramble that spells nothing comes too late
constexpr float TICK_GAP = 0.26f;
constexpr float TICKS_BELOW_SECONDS = 15;
constexpr float TICK_LOUDEST_FILL = 0.25f;
constexpr float GAME_OVER_DELAY = 1.25f;
constexpr float LEVEL_UP_DELAY = 0.2f;
constexpr float VICTORY_DELAY = 0.5f;
// Both end panels word their scores alike.
constexpr const char* SCORE_LABEL = "Score: ";
constexpr const char* HIGH_SCORE_LABEL = "High Score: ";
constexpr float SWAP_ARC_HEIGHT = 0.6f; // of a tile's size: how high the passing tile of a swap rises
constexpr float SETTLE_CHECK = 0.05f;   // seconds between looks at whether the row has settled

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

std::string Lower(const std::string& text) {
    std::string out = text;
    // Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
    // negative values other than EOF, and char may be signed.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

GameObject* Child(GameObject* parent, const std::string& path) {
    if (parent == nullptr)
        return nullptr;
    Transform* found = parent->transform().Find(path);
    return found != nullptr ? found->gameObject() : nullptr;
}
} // namespace

void TRVGameController::Describe(ClassInfo<TRVGameController>& c) {
    WB_FIELD(c, time);
    WB_FIELD(c, timeBonusPerLevel);
    WB_FIELD(c, bonusPerLevel);
    WB_FIELD(c, lettersCount);
    WB_FIELD(c, lettersIncrease);
    WB_FIELD(c, wordsPerLevel);
    WB_FIELD(c, wordsCount);
    WB_FIELD(c, currentLevel);
    WB_FIELD(c, defaultNumberOfHints);
    WB_FIELD(c, randomizeWords);
    WB_FIELD(c, longestWordLength);
    WB_FIELD(c, mainMenuLevelName);
    WB_FIELD(c, hintSound);
    WB_FIELD(c, soundCorrect);
    WB_FIELD(c, soundDisappear);
    WB_FIELD(c, soundTimeUp);
    WB_FIELD(c, soundLevelUp);
    WB_FIELD(c, soundGameOver);
    WB_FIELD(c, soundVictory);
    WB_FIELD(c, soundNewWord);
    WB_FIELD(c, tickingSound);
    WB_FIELD(c, startCanvas);
    WB_FIELD(c, pauseCanvas);
    WB_FIELD(c, gameOverCanvas);
    WB_FIELD(c, victoryCanvas);
    WB_FIELD(c, gameBoard);
    WB_FIELD(c, hintController);
    WB_FIELD(c, helpText);
    WB_FIELD(c, correctMark);
    WB_FIELD(c, timeBonusAnimation);
    WB_FIELD(c, winParticleSystem);
    WB_FIELD(c, buttonHint);
    WB_FIELD(c, hintCountText);
    WB_FIELD(c, highScoreText);
    WB_FIELD(c, levelUpBanner);
    WB_FIELD(c, levelUpText);
    WB_FIELD(c, hintGainText);
    WB_FIELD(c, wordDictionary);

    WB_STATE(c, timeLeft);
    WB_STATE(c, timeRunning);
    WB_STATE(c, score);
    WB_STATE(c, scoreCount);
    WB_STATE(c, highScore);
    WB_STATE(c, currentWord);
    WB_STATE(c, anagrams);
    WB_STATE(c, isInitialized);
    WB_STATE(c, isGameOver);
    WB_STATE(c, isInWinningSequence);
    WB_STATE(c, isSwapping);
    WB_STATE(c, isPaused);
    WB_STATE(c, numberOfAvailableHint);
    WB_STATE(c, timer);
    WB_STATE(c, tickSoundIsEven);
    WB_STATE(c, hasStartedGame);
    WB_STATE(c, letterCurrent);
    WB_STATE(c, draggedTile);
    WB_STATE(c, solvedWords);

    WB_OPERATION(c, StartGame);
    WB_OPERATION(c, Initialize);
    WB_OPERATION(c, OnWordsListInitialized);
    WB_OPERATION(c, StartGameAfterInitialize);
    WB_OPERATION(c, Clear);
    WB_OPERATION(c, StopGame);
    WB_OPERATION(c, RestartGame);
    WB_OPERATION(c, Pause);
    WB_OPERATION(c, Unpause);
    WB_OPERATION(c, Restart);
    WB_OPERATION(c, MainMenu);
    WB_OPERATION(c, ExitingGame);
    WB_OPERATION(c, ShowBoard);
    WB_OPERATION(c, HideBoard);
    WB_OPERATION(c, ShowInterstitial);
    WB_OPERATION(c, ShowHelpText);
    WB_OPERATION(c, CheckWord);
    WB_OPERATION(c, CallCheckWordCouroutine);
    WB_OPERATION(c, ChangeScore);
    WB_OPERATION(c, UpdateScore);
    WB_OPERATION(c, UpdateTime);
    WB_OPERATION(c, UpdateLevel);
    WB_OPERATION(c, LevelUp);
    WB_OPERATION(c, GameOver);
    WB_OPERATION(c, Victory);
    WB_OPERATION(c, OnHintButtonClicked);
    WB_OPERATION(c, SetSelectedTileSettingsIndex);
    WB_OPERATION(c, SetSelectedFontIndex);
    WB_OPERATION(c, UpdateHintButton);
    WB_OPERATION(c, HasReachedTarget);
}

// --- Start and flow -------------------------------------------------------------------------------

// A length the word list has no words for is refused before anything changes, so the round on the
// board stays as it was.
void TRVGameController::StartGame(int wordsLength) {
    // Before the first load the pool is empty and would refuse every length, so the check is then
    // left to OnWordsListInitialized.
    if (isInitialized && !HasWordsForEveryLength(wordsLength))
        return;
    // Set before Initialize, which may run straight on to OnWordsListInitialized and check this
    // very length.
    lettersCount = wordsLength;
    Initialize();
    if (ScreenController* screen = ScreenController::OfScene())
        screen->SetupAds();
    ShowHelpText();
}

void TRVGameController::Initialize() {
    if (firstInitializeDone_) {
        // A list still loading starts the game itself when it is done.
        TRVWords* loader = GetComponent<TRVWords>();
        if (loader != nullptr && !loader->isInitialized)
            return;
        OnWordsListInitialized();
        return;
    }
    // Set before the load begins, so a StartGame during loading takes the branch above and does
    // not start a second load. That call's new lettersCount still counts, since it is read when
    // the list is ready.
    firstInitializeDone_ = true;
    SetActive(correctMark, false);
    eventSystem_ = EventSystem::current();
    FindSceneObjects();
    if (GameObject* grid = lettersGrid_.get()) {
        for (GameObject* child : grid->children())
            child->SetActive(false);
    }
    if (winParticleSystem) {
        winParticleSystem->SetActive(false);
        if (auto* particles = winParticleSystem->GetComponent<ParticleSystem>())
            particles->Stop();
    }
    TRVWords* loader = GetComponent<TRVWords>();
    if (loader == nullptr) {
        Debug::LogWarning("TRVGameController::Initialize no TRVWords on ", gameObject()->path(),
                          "; adding one");
        loader = gameObject()->AddComponent<TRVWords>();
    }
    loader->Initialize();
}

void TRVGameController::FindSceneObjects() {
    scoreText_ = GameObject::Find("ScoreText");
    levelText_ = GameObject::Find("LevelText");
    lettersGrid_ = GameObject::Find("LettersGrid");
    timerIcon_ = GameObject::Find("TimerIcon");
    // Without a timer icon the scene has no clock: UpdateTime returns at once, so the bar, its
    // text and the bonus label are not looked up either.
    if (timerIcon_) {
        timerBar_ = Child(timerIcon_.get(), "Bar");
        timerText_ = Child(timerIcon_.get(), "Text");
        timeBonusText_ = GameObject::Find("TimeBonusText");
        SetActive(timeBonusText_, false);
    }
    cursor_ = GameObject::Find("Cursor");
    SetActive(cursor_, false);
    textHint_ = GameObject::Find("TextHint");
    SetActive(textHint_, false);
    imageHint_ = GameObject::Find("ImageHint");
    SetActive(imageHint_, false);
    SetActive(levelUpBanner, false);
    SetActive(hintGainText, false);
}

void TRVGameController::OnWordsListInitialized() {
    BuildWordPool();
    // Set even if the length is refused below, so the next StartGame can check its own length
    // against the loaded pool at once.
    isInitialized = true;
    if (!HasWordsForEveryLength(lettersCount))
        return;
    if (startCanvas) {
        ShowGameAhead();
        startCanvas->SetActive(true);
    } else {
        StartGameAfterInitialize();
    }
}

// Walks the first length and the ones level-ups step to. From 3 with an increase of 1 and a
// longest length of 6 it checks 3, 4, 5 and 6; with an increase of 2 only 3 and 5. The first
// length is checked even when it is above the longest, and a step of at least 1 keeps the loop
// from standing still when lettersIncrease is 0.
bool TRVGameController::HasWordsForEveryLength(int firstLength) const {
    const int step = std::max(1, lettersIncrease);
    for (int length = firstLength; length == firstLength || length <= longestWordLength; length += step) {
        auto it = words.find(length);
        if (it == words.end() || it->second.empty()) {
            Debug::LogError("TRVGameController: no words of length ", length, " in ",
                            TRVWords::WORD_LIST_RESOURCE, "; the game does not start");
            return false;
        }
    }
    return true;
}

std::string TRVGameController::SolvedCountLabel() const {
    return std::to_string(lettersCount) +
           "-letter words solved: " + std::to_string(TRVLevelManager::GetNumberOfRoundsPlayed(lettersCount));
}

// Under its start panel the round shows the game about to start, not what the last one left. The last
// game's score goes too: the score shown counts up towards it every frame and would bring it back.
void TRVGameController::ShowGameAhead() {
    score = 0;
    scoreCount = 0;
    highScore = static_cast<float>(LevelManager::GetBestScore(lettersCount));
    UpdateScore();
    SetLabel(levelText_.get(), SolvedCountLabel());
    SetBarFill(1);
    SetLabel(timerText_.get(),
             TextFormat::ClockTime(static_cast<int>(std::nearbyint(time * GetTimeLimitMultiplier()))));
    // No word is dealt yet, so the hint row gets as many blanks as the word will have letters. The
    // max matters because a negative count would turn into a huge size_t.
    if (TRVHintController* row = HintRow())
        row->Initialize(std::string(static_cast<size_t>(std::max(0, lettersCount)), ' '));
}

void TRVGameController::StartGameAfterInitialize() {
    if (!isInitialized || !HasWordsForEveryLength(lettersCount))
        return;
    // Whatever the last game still had pending (its game-over panel, a level-up) belongs to that game.
    StopAllCoroutines();
    CancelInvoke();
    ShowBoard();
    isGameOver = false;
    isInWinningSequence = false;
    score = 0;
    scoreCount = 0;
    wordsCount = 0;
    solvedWords.clear();
    levelUpBonus_ = 0;
    SetActive(levelUpBanner, false);
    timeLeft = time * GetTimeLimitMultiplier();
    SetActive(gameOverCanvas, false);
    SetActive(victoryCanvas, false);
    SetActive(pauseCanvas, false);
    SetActive(startCanvas, false);
    highScore = static_cast<float>(LevelManager::GetBestScore(lettersCount));
    UpdateScore();
    // Hints are granted per letter: with a default of 2, a five-letter game starts with 10.
    // UpdateLevel below adds its own share for the first word.
    numberOfAvailableHint = defaultNumberOfHints * lettersCount;
    UpdateHintButton();
    // Must precede UpdateLevel, since UpdateTime leaves the clock display alone until a game has
    // started.
    hasStartedGame = true;
    UpdateLevel();
}

// The player left the board: the game ends where it is, without its end panel, and its score counts
// toward the best. An ended game keeps what its end is still to do (the interstitial after it).
void TRVGameController::StopGame() {
    // Skipped for an ended game, so the pending interstitial survives and the score is not saved a
    // second time.
    if (!isGameOver) {
        ExitingGame();
        StopAllCoroutines();
        CancelInvoke();
    }
    isGameOver = true;
    timeRunning = false;
    isInWinningSequence = false;
    isSwapping = false;
    letterCurrent = nullptr;
    draggedTile = nullptr;
    SetActive(levelUpBanner, false);
    SetActive(correctMark, false);
    SetActive(startCanvas, false);
    StopWinParticles();
}

void TRVGameController::PlayWinParticles() {
    if (!winParticleSystem)
        return;
    winParticleSystem->SetActive(true);
    if (auto* particles = winParticleSystem->GetComponent<ParticleSystem>())
        particles->Play();
}

void TRVGameController::StopWinParticles() {
    if (auto* particles = winParticleSystem ? winParticleSystem->GetComponent<ParticleSystem>() : nullptr)
        particles->Stop();
}

void TRVGameController::Clear() {
    if (gameBoard)
        gameBoard->HideTiles();
}

// Plays the word already on the board again with a fresh clock, score and hints. Unlike
// StartGameAfterInitialize it deals nothing and keeps lettersCount, so clock and hints are those
// of the length reached, not of the first level.
void TRVGameController::RestartGame() {
    Tween::StopAll();
    isGameOver = false;
    isSwapping = false;
    isInWinningSequence = false;
    SetActive(gameOverCanvas, false);
    SetActive(levelUpBanner, false);
    wordsCount = 0;
    score = 0;
    scoreCount = 0;
    solvedWords.clear();
    UpdateScore();
    timeRunning = true;
    draggedTile = nullptr;
    timeLeft = time * GetTimeLimitMultiplier();
    if (TRVHintController* row = HintRow())
        row->Initialize(currentWord);
    numberOfAvailableHint = defaultNumberOfHints * lettersCount;
    UpdateHintButton();
    UpdateTime();
    ShowHelpText();
}

// The paused menu hides the board rather than this object: deactivating the controller would end its
// timed sequences (a word being celebrated, a level-up, the game-over panel) and leave the round stuck.
void TRVGameController::Pause(bool showMenu) {
    isPaused = true;
    Time::SetTimeScale(0);
    selectedBeforePause_ = eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
    if (showMenu) {
        SetActive(pauseCanvas, true);
        // Only a board that was showing is remembered, so Unpause does not bring up one that
        // something else had hidden.
        boardHiddenByPause_ = gameBoard && gameBoard->gameObject()->activeSelf();
        if (boardHiddenByPause_)
            HideBoard();
    }
}

void TRVGameController::Unpause() {
    isPaused = false;
    Time::SetTimeScale(1);
    SetActive(pauseCanvas, false);
    gameObject()->SetActive(true);
    if (boardHiddenByPause_)
        ShowBoard();
    boardHiddenByPause_ = false;
    if (eventSystem_)
        eventSystem_->SetSelectedGameObject(selectedBeforePause_.get());
}

void TRVGameController::Restart() {
    SceneManager::ReloadActiveScene();
}

void TRVGameController::MainMenu() {
    SceneManager::LoadScene(mainMenuLevelName);
}

void TRVGameController::ExitingGame() {
    LevelManager::SaveIfHighScore(lettersCount, static_cast<int>(score));
}

void TRVGameController::ShowBoard() {
    if (gameBoard)
        gameBoard->gameObject()->SetActive(true);
}

void TRVGameController::HideBoard() {
    if (gameBoard)
        gameBoard->gameObject()->SetActive(false);
}

void TRVGameController::ShowInterstitial() {
    if (ScreenController* screen = ScreenController::OfScene())
        screen->ShowInterstitial(false);
}

void TRVGameController::ShowHelpText() {
    // A missing key reads as 1, so the help shows until CheckWord stores 0 at the first solved
    // word.
    SetActive(helpText, Preferences::GetInt(HELP_TEXT_KEY, 1) == 1);
}

// --- Word pool ------------------------------------------------------------------------------------

std::vector<std::string>& TRVGameController::ShuffleWords(std::vector<std::string>& wordsArrayToShuffle) {
    const int n = static_cast<int>(wordsArrayToShuffle.size());
    // A Fisher-Yates shuffle: each position swaps with one picked from itself onward, so entries
    // already placed stay put. The counter is the member index, which UpdateLevel's dealing loop
    // uses as well, so this must not be called from inside that loop.
    for (index = 0; index < n; ++index) {
        const int j = Random::Range(index, n);
        std::swap(wordsArrayToShuffle[static_cast<size_t>(index)],
                  wordsArrayToShuffle[static_cast<size_t>(j)]);
    }
    return wordsArrayToShuffle;
}

// Groups the flat list by letter count. The entries are made anew, so every word counts as unused
// again after a rebuild.
void TRVGameController::BuildWordPool() {
    if (wordsWithHints.empty()) {
        words.clear();
        return;
    }
    if (randomizeWords)
        ShuffleWords(wordsWithHints);
    words.clear();
    for (const std::string& word : wordsWithHints)
        words[TextFormat::Length(word)].emplace_back(word);
}

void TRVGameController::ResetWordsListIfNecessary(int length) {
    int unused = 0;
    auto it = words.find(length);
    if (it != words.end()) {
        unused = static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                                [](const TRVWordUsage& w) { return !w.isUsed; }));
    }
    Debug::Log("numberOfUnusedWords=", unused);
    // Ten or more unused words leave the pool as it is. With nine or fewer the pool is rebuilt for
    // all lengths and played words may come back; a length that has fewer than ten words in total
    // is therefore rebuilt for each deal.
    if (unused > 9)
        return;
    ShuffleWords(wordsWithHints);
    words.clear();
    for (const std::string& word : wordsWithHints)
        words[TextFormat::Length(word)].emplace_back(word);
}

// --- Judging --------------------------------------------------------------------------------------

bool TRVGameController::IsInDictionary(const std::string& word) const {
    if (word == currentWord)
        return true;
    const std::string lower = Lower(word);
    const bool found = std::find(anagrams.begin(), anagrams.end(), lower) != anagrams.end();
    Debug::Log("isInDictionary=", found ? "True" : "False");
    return found;
}

void TRVGameController::CallCheckWordCouroutine() {
    StartCoroutine(CheckWord());
}

// The row is judged once it has settled: a word is not cheered while its tiles still slide into place
// or one is held. A drag that was under way when the clock ran out may still be let go of on a word;
// the game is over by then, and the word must not score and deal again behind the game-over panel.
Routine TRVGameController::CheckWord() {
    while (gameBoard && (draggedTile || !gameBoard->AreAllTilesOnTarget()))
        co_await WaitForSeconds(SETTLE_CHECK);
    const std::string arrangement = gameBoard ? gameBoard->ReadLetters(true) : std::string();
    // Several checks can be waiting on the same row. The first one to pass sets
    // isInWinningSequence before it waits again, so the others end here and the word scores once.
    if (!IsInDictionary(arrangement) || isInWinningSequence || isGameOver)
        co_return;

    Preferences::SetInt(HELP_TEXT_KEY, 0);
    SetActive(helpText, false);
    SetActive(correctMark, true);
    ClipPlayer::RewindAndPlay(correctMark.get(), "CorrectMark");
    // While this is set the board refuses input and UpdateTime neither redraws the clock nor ends
    // the game. UpdateLevel clears it when it deals the next word.
    isInWinningSequence = true;
    solvedWords.push_back(arrangement);
    if (TRVHintController* row = HintRow())
        row->HandleWordCompleted(arrangement);
    PlaySound(soundCorrect);
    PlayWinParticles();

    bool allReached = false;
    do {
        allReached = !gameBoard || gameBoard->AreAllTilesOnTarget();
        co_await WaitForSeconds(0.05f);
    } while (!allReached);

    if (gameBoard) {
        for (const auto& tile : gameBoard->tilesList) {
            if (tile && tile->gameObject()->activeInHierarchy())
                ClipPlayer::Play(tile->gameObject(), "LetterCorrect");
        }
    }
    ChangeScore(bonusPerLevel);
    PlaySound(soundDisappear);
    co_await WaitForSeconds(1);

    if (gameBoard)
        gameBoard->HideTiles();
    co_await WaitForFixedUpdate();

    wordsCount += 1;
    // Counted before UpdateLevel, whose level label shows this stored number, and before LevelUp
    // changes lettersCount, so the word is credited to its own length.
    TRVLevelManager::AddNumberOfRounds(lettersCount, 1);
    if (wordsCount < wordsPerLevel) {
        UpdateLevel();
    } else {
        wordsCount = 1;
        // A finished level below the longest length goes on to longer words; at the longest there
        // is nowhere left to go and the game is won.
        if (lettersCount < longestWordLength) {
            StartCoroutine("LevelUp", LEVEL_UP_DELAY);
        } else {
            timeRunning = false;
            StartCoroutine(Victory(VICTORY_DELAY));
        }
    }
}

// --- Clock, score and levels ------------------------------------------------------------------

float TRVGameController::GetTimeLimitMultiplier() const {
    switch (lettersCount) {
    case 3:
        return 1;
    case 4:
        return 2;
    case 5:
        return 9;
    case 6:
        return 20;
    case 7:
        return 30;
    case 8:
        return 42;
    default:
        return 1;
    }
}

void TRVGameController::ChangeScore(float changeValue) {
    score += changeValue;
    // The new best is stored at once, but highScore is not raised. GameOver and Victory compare
    // the score with it later to tell whether this game set a new best.
    if (score > highScore)
        LevelManager::SaveIfHighScore(lettersCount, static_cast<int>(score));
    UpdateScore();
}

void TRVGameController::UpdateScore() {
    // scoreCount trails the score and nears it in ever smaller steps. Rounding up lets a count of
    // 99.2 on its way to 100 already read 100.
    SetLabel(scoreText_.get(), TextFormat::D4(static_cast<int>(std::ceil(scoreCount))));
    if (highScoreText)
        SetLabel(highScoreText.get(), "BEST: " + TextFormat::Number(std::max(highScore, score)));
}

TRVHintController* TRVGameController::HintRow() const {
    return hintController ? hintController->GetComponent<TRVHintController>() : nullptr;
}

// Hints are for a word in play: not while a solved word is cheered, during a level-up, with the round
// paused or over (the button may still be pressed by a key or a stale tap then).
void TRVGameController::OnHintButtonClicked() {
    TRVHintController* row = HintRow();
    const bool inPlay = timeRunning && !isGameOver && !isInWinningSequence && !isPaused;
    // The count falls only if the row can take another hint, so a press that cannot help costs
    // nothing.
    if (inPlay && numberOfAvailableHint > 0 && row != nullptr && row->CanIncreaseHint()) {
        row->IncreaseHintLength();
        numberOfAvailableHint -= 1;
        PlaySound(hintSound);
    }
    UpdateHintButton();
}

void TRVGameController::UpdateHintButton() {
    if (hintCountText)
        SetLabel(hintCountText.get(), std::to_string(numberOfAvailableHint));
}

void TRVGameController::SetBarFill(float fill) {
    GameObject* bar = timerBar_.get();
    if (bar == nullptr)
        return;
    // The last frame can take the time slightly below 0, and a level-up bonus may take it past the
    // limit; the bar stays between empty and full.
    const float shown = Mathf::Clamp01(fill);
    if (auto* image = bar->GetComponent<Image>()) {
        image->fillAmount = shown;
    } else {
        // A world bar is a sprite with its pivot on the left that shrinks in x.
        Vec3 s = bar->transform().localScale();
        s.x = shown;
        bar->transform().SetLocalScale(s);
    }
}

// The clock neither ticks nor runs out before the first word is dealt: while the list loads it reads 0.
void TRVGameController::UpdateTime() {
    if (!timerIcon_ || isInWinningSequence || isGameOver || !hasStartedGame)
        return;
    const float limit = time * GetTimeLimitMultiplier();
    const float fill = limit > 0 ? timeLeft / limit : 0;
    SetBarFill(fill);
    SetLabel(timerText_.get(), TextFormat::ClockTime(static_cast<int>(std::nearbyint(timeLeft))));

    timer += Time::deltaTime();
    // The wait between ticks is the bar's fill plus 0.26 seconds, so ticking quickens as time runs
    // out. With a limit of 40 seconds, 12 left give a fill of 0.3 and a tick about every 0.56
    // seconds; 4 left give 0.1 and 0.36. The volume is 0.25 less the fill, at least 0: silent at
    // 12 seconds, 0.15 at 4.
    if (timer > fill + TICK_GAP && timeLeft < TICKS_BELOW_SECONDS) {
        const size_t tick = tickSoundIsEven ? 0 : 1;
        // Ticks alternate between the first two sounds. With only one in the list, every other
        // tick is silent.
        if (tick < tickingSound.size())
            PlaySound(tickingSound[tick], std::max(0.0f, TICK_LOUDEST_FILL - fill));
        timer = 0;
        tickSoundIsEven = !tickSoundIsEven;
    }

    if (timeLeft <= 0 && !isGameOver) {
        // Ends the checks still waiting on the row, so none can score now. It has to come before
        // GameOver is started, or it would stop that as well.
        StopAllCoroutines();
        StartCoroutine(GameOver(GAME_OVER_DELAY));
        ClipPlayer::Play(timerIcon_.get());
        PlaySound(soundTimeUp);
    }
}

void TRVGameController::ShowTimeBonus(float shownAmount) {
    if (!timeBonusText_)
        return;
    timeBonusText_->SetActive(true);
    SetLabel(timeBonusText_.get(), "+" + TextFormat::Number(shownAmount));
    ClipPlayer::RewindAndPlay(timeBonusText_.get(), "");
}

void TRVGameController::ShowLevelUp() {
    SetLabel(levelUpText.get(), "Level " + std::to_string(currentLevel) + " \u2014 " +
                                    std::to_string(lettersCount) + " letters!");
    if (!levelUpBanner)
        return;
    levelUpBanner->SetActive(true);
    ClipPlayer::RewindAndPlay(levelUpBanner.get(), "");
}

void TRVGameController::ShowHintGain(int gained) {
    if (!hintGainText || gained <= 0)
        return;
    hintGainText->SetActive(true);
    SetLabel(hintGainText.get(), "+" + std::to_string(gained));
    ClipPlayer::RewindAndPlay(hintGainText.get(), "");
}

// Deals the next word at the current length, whether or not the level changed. Clock and hint
// bonuses come first, then the search for an unused word that can be scrambled, then play is
// opened again. If no word can be dealt it goes on to LevelUp or Victory.
void TRVGameController::UpdateLevel() {
    // The clock gets a bonus for every word, never past the full clock of this length. The label tells
    // what was actually added, with a level-up's bonus just before.
    float bonus = timeBonusPerLevel * static_cast<float>(lettersCount - 2);
    // The bonus doubles from four letters on. With timeBonusPerLevel at 5, three letters earn 5 *
    // 1 = 5 seconds and five letters 5 * 3 * 2 = 30.
    if (lettersCount >= 4)
        bonus *= 2;
    const float limit = time * GetTimeLimitMultiplier();
    // With a limit of 180 and 160 left, a bonus of 30 is cut to 20. A new game starts on the full
    // clock, so its first word earns nothing. If the time is already past the limit the bonus
    // turns negative, and the tests below keep it from being subtracted.
    if (!(timeLeft + bonus < limit))
        bonus = limit - timeLeft;
    // LevelUp has already put levelUpBonus_ on the clock. It is added here for the label only,
    // then cleared so that it is shown once.
    const float added = std::max(0.0f, bonus) + levelUpBonus_;
    levelUpBonus_ = 0;
    if (bonus > 0) {
        timeLeft += bonus;
        ClipPlayer::Play(timeBonusAnimation.get());
    }
    // In whole seconds, as the clock counts; a sliver of a second still shows as one.
    if (added > 0)
        ShowTimeBonus(std::max(1.0f, std::round(added)));
    UpdateTime();

    const int hintsBefore = numberOfAvailableHint;
    // Integer division: words of three to five letters bring one hint, six to eight bring two. The
    // gain shown is the difference after the cap, so at the maximum none is announced.
    numberOfAvailableHint = std::min(numberOfAvailableHint + lettersCount / 3, MAX_HINTS);
    ShowHintGain(numberOfAvailableHint - hintsBefore);
    UpdateHintButton();

    SetActive(correctMark, false);
    isInWinningSequence = false;
    SetActive(imageHint_, false);
    SetActive(textHint_, false);
    SetActive(buttonHint, false);
    SetLabel(levelText_.get(), SolvedCountLabel());

    // Has to come before the lookup below: a rebuild clears words, which would leave the iterator
    // list dangling.
    ResetWordsListIfNecessary(lettersCount);

    auto list = words.find(lettersCount);
    if (list == words.end() || list->second.empty()) {
        // Only a level-up past the lengths the list holds gets here; end the game rather than spin.
        Debug::LogError("TRVGameController::UpdateLevel no words of length ", lettersCount);
        timeRunning = false;
        StartCoroutine(Victory(VICTORY_DELAY));
        return;
    }
    if (!wordDictionary)
        wordDictionary = FindObjectOfType<WordDictionaryComponent>();
    TRVGameBoard* board = gameBoard.get();

    // Takes the first unused word for which a scramble is found. A word that is passed over is not
    // marked as used, so it stays available for a later deal.
    for (index = 0; index < static_cast<int>(list->second.size()); ++index) {
        TRVWordUsage& entry = list->second[static_cast<size_t>(index)];
        if (entry.isUsed)
            continue;
        currentWord = entry.word;
        if (board != nullptr)
            board->Setup(currentWord);
        // Fetched before scrambling, because IsInDictionary judges each arrangement by currentWord
        // and these anagrams.
        anagrams = wordDictionary ? wordDictionary->Anagrams(currentWord) : std::vector<std::string>{};

        bool accepted = false;
        // Each attempt swaps the front tile with a randomly picked one and reads the row; if it
        // spells an accepted word, the next attempt scrambles further. Attempts count from 0: a
        // row that spells nothing is accepted at attempts 0 to 3, but at attempt 4 the loop ends
        // without accepting it and the next word is tried.
        for (int attempt = 0; attempt < SCRAMBLE_ATTEMPTS; ++attempt) {
            std::string arrangement;
            if (board != nullptr && board->tilesList.size() > 1) {
                const int count = static_cast<int>(board->tilesList.size());
                board->SwapTiles(board->tilesList.front().get(),
                                 board->tilesList[static_cast<size_t>(Random::Range(0, count - 1))].get());
                for (const auto& tile : board->tilesList) {
                    if (!tile)
                        continue;
                    arrangement += tile->GetText();
                    // The score is still 0 when a game's first word is dealt, so that word appears
                    // without the spawn clip.
                    if (score > 0)
                        ClipPlayer::Play(tile->gameObject(), "LetterSpawn");
                }
            }
            if (!IsInDictionary(arrangement)) {
                accepted = attempt < SCRAMBLES_THAT_COUNT;
                break;
            }
        }
        if (!accepted)
            continue;

        entry.isUsed = true;
        // Comes after the last swap, since slots are handed out in list order and Setup places
        // nothing itself.
        if (board != nullptr)
            board->PlaceTiles();
        // LevelUp stopped the clock, and SelectTile refuses tiles until timeRunning is set and
        // isGameOver is clear.
        isGameOver = false;
        isSwapping = false;
        timeRunning = true;
        if (TRVHintController* row = HintRow())
            row->Initialize(currentWord);
        PlaySound(soundNewWord);
        return;
    }

    // Every word of this length was passed over. That is treated like a finished level: on to
    // longer words if there are some, otherwise the game is won.
    if (TextFormat::Length(currentWord) < longestWordLength) {
        wordsCount = 1;
        StartCoroutine("LevelUp", LEVEL_UP_DELAY);
    } else {
        timeRunning = false;
        StartCoroutine(Victory(VICTORY_DELAY));
    }
}

Routine TRVGameController::LevelUp(float delay) {
    // The clock stands still until UpdateLevel has dealt the longer word. SelectTile refuses tiles
    // for the same time.
    timeRunning = false;
    // Uses the level just finished, as currentLevel is raised only after the delay: with
    // timeBonusPerLevel at 5, finishing level 3 adds 15 seconds.
    const float levelBonus = timeBonusPerLevel * static_cast<float>(currentLevel);
    timeLeft += levelBonus;
    levelUpBonus_ += levelBonus;
    co_await WaitForSeconds(delay);
    currentLevel += 1;
    ClipPlayer::Play(levelText_.get());
    // Raised before ShowLevelUp, which names the new length, and before UpdateLevel, which takes
    // the time limit, the hints and the word from it.
    lettersCount += lettersIncrease;
    ShowLevelUp();
    UpdateLevel();
    PlaySound(soundLevelUp);
}

Routine TRVGameController::GameOver(float delay) {
    // Set before the delay, so that UpdateTime, CheckWord and SelectTile already treat the round
    // as over while the panel is still to come.
    isGameOver = true;
    co_await WaitForSeconds(delay);
    // Submitted before the panel is looked at, so a scene without one still reports its score.
    SubmitFinalScore();
    GameObject* panel = gameOverCanvas.get();
    if (panel == nullptr)
        co_return;
    panel->SetActive(true);
    SetLabel(Child(panel, "ScoreTexts/TextScore"), SCORE_LABEL + TextFormat::Number(score));
    const bool isNewBest = score > highScore;
    if (isNewBest) {
        highScore = score;
        LevelManager::SaveIfHighScore(lettersCount, static_cast<int>(score));
        SaveSceneHighScore();
    }
    SetLabel(Child(panel, "ScoreTexts/TextHighScore"), HIGH_SCORE_LABEL + TextFormat::Number(highScore));
    PlaySound(soundGameOver);
    TellRoundStory(panel, currentWord, isNewBest);
    Invoke("ShowInterstitial", 1);
}

Routine TRVGameController::Victory(float delay) {
    isGameOver = true;
    co_await WaitForSeconds(delay);
    SubmitFinalScore();
    GameObject* panel = victoryCanvas.get();
    if (panel == nullptr)
        co_return;
    panel->SetActive(true);
    GameObject* scoreLabel = Child(panel, "ScoreTexts/TextScore");
    GameObject* highScoreLabel = Child(panel, "ScoreTexts/TextHighScore");
    bool isNewBest = false;
    // Without both labels the score is not compared either: isNewBest stays false and the scene's
    // stored best is left as it is.
    if (scoreLabel != nullptr && highScoreLabel != nullptr) {
        // Worded as on the game-over panel, so the two read alike.
        SetLabel(scoreLabel, SCORE_LABEL + TextFormat::Number(score));
        isNewBest = score > highScore;
        if (isNewBest) {
            highScore = score;
            SaveSceneHighScore();
        }
        SetLabel(highScoreLabel, HIGH_SCORE_LABEL + TextFormat::Number(highScore));
    }
    PlaySound(soundVictory);
    TellRoundStory(panel, "", isNewBest);
}

void TRVGameController::TellRoundStory(GameObject* panel, const std::string& missedWord, bool isNewBest) {
    if (auto* story = panel->GetComponent<ArcadeEndPanel>())
        story->Present(missedWord, solvedWords, isNewBest);
}

void TRVGameController::SubmitFinalScore() const {
    if (GameServicesManager* services = GameServicesManager::GetInstance()) {
        services->SubmitScore(score);
        services->SubmiAchievement(score);
    }
}

void TRVGameController::SaveSceneHighScore() const {
    // `highScore` is the best of this game's length only; the scene's best may come from another length,
    // and must never go down.
    const std::string key = SceneManager::GetActiveScene().name() + "HighScore";
    // Negative infinity stands for no stored score, so a first score is written even if it is 0.
    // With 250 stored, a score of 100 changes nothing.
    const float stored = Preferences::GetFloat(key, -std::numeric_limits<float>::infinity());
    if (!(stored >= score))
        Preferences::SetFloat(key, score);
}

void TRVGameController::PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) {
    ArcadeSound::Play(*this, clip, volume);
}

// --- Tile input -----------------------------------------------------------------------------------

void TRVGameController::SelectTile(TRVTile* source) {
    if (source == nullptr)
        return;
    // A settled row ends a swap even if HasReachedTarget has not cleared the flag. While the tiles
    // of a swap are still moving, the press is dropped.
    if (!gameBoard || gameBoard->AreAllTilesOnTarget()) {
        isSwapping = false;
    } else if (isSwapping) {
        return;
    }
    if (isGameOver || !timeRunning)
        return;

    TRVTile* selected = letterCurrent.get();
    if (selected == nullptr) {
        letterCurrent = source;
        PlaySound(source->GetSelectedSound());
        ClipPlayer::Play(source->gameObject(), "LetterSelect");
        draggedTile = source;
        source->SetTargetXPos(TRVTile::DEFAULT_TARGET_X_POS);
        source->SetSortingLayerForDragging();
    } else if (selected == source) {
        ClipPlayer::Play(source->gameObject(), "LetterIdle");
        PlaySound(source->GetSelectedSound());
        letterCurrent = nullptr;
    } else if (!draggedTile) {
        isSwapping = true;
        ClipPlayer::Play(selected->gameObject(), "LetterIdle");
        PlaySound(selected->GetSelectedSound());
        PlaySound(selected->GetSwapSound());
        // Both positions are read before either tile gets a new target, so the two trade places
        // exactly.
        SwapLetters(selected, source->transform().position(), source, selected->transform().position());
    }
}

void TRVGameController::DeselectTile() {
    TRVTile* selected = letterCurrent.get();
    // A tile that is being held keeps its selection; letting go of it is for the board to handle.
    if (selected == nullptr || draggedTile)
        return;
    ClipPlayer::Play(selected->gameObject(), "LetterIdle");
    PlaySound(selected->GetSelectedSound());
    letterCurrent = nullptr;
}

void TRVGameController::SwapLetters(TRVTile* firstLetter, Vec3 firstTarget, TRVTile* secondLetter,
                                    Vec3 secondTarget) {
    if (firstLetter == nullptr || secondLetter == nullptr)
        return;
    firstLetter->SetSortingLayerForSwapping(1);
    secondLetter->SetSortingLayerForSwapping(2);
    firstLetter->SetTargetXPos(firstTarget.x);
    secondLetter->SetTargetXPos(secondTarget.x);
    // The first passes over the second (it is drawn above it) instead of sliding through it.
    firstLetter->ArcToTarget(SWAP_ARC_HEIGHT * firstLetter->GetSize());
    firstLetter->shouldSignalHasReachedTarget = true;
    secondLetter->shouldSignalHasReachedTarget = true;
    // The list takes the new order at once, in step with the targets just set.
    // MoveTilesWhileDragging sorts by target and so keeps this order while the tiles are still on
    // their way.
    if (gameBoard)
        gameBoard->SwapTiles(firstLetter, secondLetter);
    // This check waits until both tiles have landed before it reads the row.
    StartCoroutine(CheckWord());
    letterCurrent = nullptr;
    isSwapping = true;
}

void TRVGameController::HasReachedTarget() {
    isSwapping = false;
}

// --- Every frame ----------------------------------------------------------------------------------

void TRVGameController::Update() {
    if (score > scoreCount) {
        // Each frame covers 10 * deltaTime of the remaining gap: at 0.016 seconds a frame, a count
        // going from 0 to 100 moves to 16 first.
        scoreCount = Mathf::Lerp(scoreCount, score, 10 * Time::deltaTime());
        UpdateScore();
    }
    // Counting stops at the first value at or below 0, which UpdateTime takes as time up in the
    // same frame.
    if (timeLeft > 0 && timeRunning)
        timeLeft -= Time::deltaTime();
    UpdateTime();
    UpdateCursor();
}

void TRVGameController::UpdateCursor() {
    GameObject* cursor = cursor_.get();
    if (cursor == nullptr)
        return;
    // Axis input shows the cursor, while mouse or touch input hides it; with neither it stays as
    // it was. Axis input wins if both come in one frame.
    if (Input::GetAxis("Horizontal") != 0 || Input::GetAxis("Vertical") != 0) {
        cursor->SetActive(true);
    } else if (Input::GetAxis("Mouse X") != 0 || Input::GetAxis("Mouse Y") != 0 ||
               Input::GetMouseButtonDown(0) || Input::touchCount() > 0) {
        cursor->SetActive(false);
    }
    if (!eventSystem_)
        return;
    // The cursor follows the selected control even while hidden, so it is in the right place when
    // it appears.
    if (GameObject* selected = eventSystem_->currentSelectedGameObject()) {
        cursor->transform().SetPosition(selected->transform().position());
    }
}

void TRVGameController::SetSelectedTileSettingsIndex(int) {
    RefreshEveryTile();
}

// The index passed in is not used: the tiles are only told to refresh, so the new choice has to be
// stored before this is called.
void TRVGameController::SetSelectedFontIndex(int) {
    RefreshEveryTile();
}

void TRVGameController::RefreshEveryTile() {
    for (TRVTile* tile : FindObjectsOfType<TRVTile>(true))
        tile->RefeshTileAppearance();
}

} // namespace wb::Tarvolin
