/*
 * Runs one timed challenge board from its start to its results. The first Update calls StartWorld,
 * which picks the world, starts its board and hooks into the board's events; later frames advance
 * the clock while the game is in play. Found words raise the letter count, and either a completed
 * board or a dead end sets isFinished, which stops the clock, the buttons and a second ending. A
 * completed board is scored and stored at once; ShowResults and RevealCarrots then follow through
 * Invoke and read the result fields filled in before them.
 */
#include "progression/ChallengeLevelController.h"

#include "board/GameBoard.h"
#include "board/GameEventManager.h"
#include "board/GameManager.h"
#include "board/GameScreenController.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/TextMesh.h"
#include "progression/ChallengeScoring.h"
#include "progression/EndLevelDialogController.h"
#include "progression/EndStarScript.h"
#include "progression/LevelManager.h"
#include "screens/GenericButton.h"
#include "screens/LoadingScreenController.h"
#include "services/GameServicesManager.h"
#include "services/GameServicesSettings.h"
#include "util/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wb {

void ChallengeLevelController::Describe(ClassInfo<ChallengeLevelController>& c) {
    WB_FIELD(c, gameManager);
    WB_FIELD(c, gameBoard);
    WB_FIELD(c, gameScreen);
    WB_FIELD(c, endLevelDialog);
    WB_FIELD(c, scoreLabel);
    WB_FIELD(c, timeLabel);
    WB_FIELD(c, worldLabel);
    WB_FIELD(c, parLabel);
    WB_FIELD(c, hintCountLabel);
    WB_FIELD(c, carrotReward);
    WB_FIELD(c, resultTimeLabel);
    WB_STATE(c, worldNumber);
    WB_STATE(c, parSeconds);
    WB_STATE(c, lettersFound);
    WB_STATE(c, elapsedSeconds);
    WB_STATE(c, isStarted);
    WB_STATE(c, isFinished);
    WB_STATE(c, finalSeconds);
    WB_STATE(c, score);
    WB_STATE(c, stars);
    WB_STATE(c, previousBestScore);
    WB_STATE(c, previousStars);
    WB_STATE(c, carrotsEarned);
    // The Invoke calls below name these two methods as strings, so a rename has to change both
    // places.
    WB_OPERATION(c, ShowResults);
    WB_OPERATION(c, RevealCarrots);
}

int ChallengeLevelController::WorldFor(int sceneNumber) {
    const int last = LevelManager::numberOfLevels;
    if (sceneNumber >= 1 && sceneNumber <= last)
        return sceneNumber;
    // Only a negative number, which StartWorld passes when there is no scene, falls back to the
    // shared level number: -1 with levelNo 4 plays world 4, and with levelNo 0 world 1.
    if (sceneNumber < 0 && LevelManager::levelNo >= 1 && LevelManager::levelNo <= last)
        return LevelManager::levelNo;
    // Zero and numbers past the last world give 0, which StartWorld turns down instead of playing
    // some other world.
    return sceneNumber < 0 ? 1 : 0;
}

// --- Starting -------------------------------------------------------------------------------------------

// On the first frame: the board manager has built its levels by then, and the game screen has started
// the game.
void ChallengeLevelController::StartWorld() {
    // Set before anything can fail, so Update runs this method once even when no world can be
    // started.
    isStarted = true;
    const int sceneNumber = gameObject()->scene() != nullptr ? gameObject()->scene()->number() : -1;
    worldNumber = WorldFor(sceneNumber);
    GameManager* manager = gameManager.get();
    const CategoryInfo* hidden = manager != nullptr ? manager->HiddenCategory() : nullptr;
    Level* level =
        hidden != nullptr && worldNumber >= 1 ? manager->GetLevel(hidden->name, worldNumber) : nullptr;
    // A level that is not null means that manager and hidden are not null either, so the
    // right-hand side only runs with both present.
    if (level == nullptr || !manager->StartLevel(hidden->name, worldNumber)) {
        Debug::LogError("ChallengeLevelController: there is no challenge world ", sceneNumber,
                        "; back to the world list");
        // Counts as finished while the world list loads: Update then keeps the board disabled and
        // the clock still, and button clicks are ignored.
        isFinished = true;
        LoadingScreenController::nextSceneName = "WorldSelectScene";
        SceneManager::LoadScene(LoadingScreenController::SCENE);
        return;
    }
    // Keeps the shared number in step with a world taken from the scene's own number.
    LevelManager::levelNo = worldNumber;
    // Rounds to the nearest whole second, so a par time of 89.5 becomes 90; scoring compares whole
    // seconds with whole seconds.
    parSeconds = static_cast<int>(std::lround(level->levelInfo.parTime));
    Debug::Log("ChallengeLevelController world=", worldNumber, " board=", level->category,
               " par=", parSeconds);

    // The handlers stay on the lists of the manager and the board, as nothing here removes them.
    // Each one therefore holds a Ref and tests it when called, in case this controller is gone by
    // then.
    const Ref<ChallengeLevelController> self(this);
    manager->OnBoardCompleted.push_back([self](const Level& done) {
        if (self)
            self->OnBoardCompleted(done);
    });
    manager->OnDeadEnd.push_back([self](const Level& stuck) {
        if (self)
            self->OnDeadEnd(stuck);
    });
    if (GameBoard* board = gameBoard.get()) {
        board->OnWordFound.push_back([self](const std::string& word, const std::vector<GameTile*>&, bool) {
            if (self)
                self->OnWordFound(word);
        });
    }

    if (TextMesh* label = worldLabel.get())
        label->text = "World " + std::to_string(worldNumber);
    if (TextMesh* label = parLabel.get())
        label->text = "Par " + Util::GetTimeTextFromSeconds(static_cast<float>(parSeconds));
    ShowScore(0);
    ShowTime(0);
    ShowHintCount();
    // Shown as the play begins: an options dialog opened by a back key of the first frame goes first.
    tutorialPending_ = true;
}

// --- Every frame ----------------------------------------------------------------------------------------

void ChallengeLevelController::Update() {
    if (!isStarted)
        StartWorld();
    GameScreenController* screen = gameScreen.get();
    // Without a game screen nothing can pause the world, so it is in play until it is finished.
    bool playing = !isFinished && (screen == nullptr || screen->IsPlaying());
    if (playing && tutorialPending_) {
        tutorialPending_ = false;
        if (screen != nullptr) {
            screen->ShowOneTimeOnlyTutorial(TUTORIAL_SECTION);
            // Asked again because the tutorial may just have opened: the board is then disabled in
            // this same frame and the frame's time is not counted.
            playing = screen->IsPlaying();
        }
    }
    // The letters take no touch or key while the game is paused or a dialog is up.
    if (GameBoard* board = gameBoard.get(); board != nullptr && board->enabled() != playing)
        board->SetEnabled(playing);
    if (!playing)
        return;
    elapsedSeconds += Time::deltaTime();
    ShowTime(static_cast<int>(std::floor(elapsedSeconds)));
}

void ChallengeLevelController::OnWordFound(const std::string& word) {
    if (isFinished)
        return;
    // The running score holds letter points only: words of 4 and 5 letters make 9 letters and show
    // 90. The time bonus joins when the board is completed.
    lettersFound += static_cast<int>(word.size());
    ShowScore(ChallengeScoring::LetterPoints(lettersFound));
}

void ChallengeLevelController::ShowScore(int value) {
    if (TextMesh* label = scoreLabel.get())
        label->text = Util::FormatNumber(value, false);
}

void ChallengeLevelController::ShowTime(int seconds) {
    // Update calls this every frame, but the label changes only when the whole second does. The
    // starting value of -1 lets the first call, with 0, through.
    if (seconds == shownSeconds_)
        return;
    shownSeconds_ = seconds;
    if (TextMesh* label = timeLabel.get())
        label->text = Util::GetTimeTextFromSeconds(static_cast<float>(seconds));
}

void ChallengeLevelController::ShowHintCount() {
    if (TextMesh* label = hintCountLabel.get(); label != nullptr && gameManager)
        label->text = std::to_string(gameManager->currentHints);
}

// --- Buttons --------------------------------------------------------------------------------------------

void ChallengeLevelController::HandleButtonClick(GenericButton* button) {
    const std::string name = button != nullptr ? button->name() : "";
    Debug::Log("ChallengeLevelController::HandleButtonClick ", name);
    GameScreenController* screen = gameScreen.get();
    // Clicks count only while the game is in play, so no hint can be taken behind a dialog or
    // after the end.
    if (isFinished || (screen != nullptr && !screen->IsPlaying()))
        return;
    if (name == "HintButton") {
        if (GameManager* manager = gameManager.get())
            manager->DisplayNextHint();
        // The manager keeps the count, so the label is read back from it after the request.
        ShowHintCount();
    } else if (name == "HelpButton" && screen != nullptr) {
        screen->ShowTutorial(TUTORIAL_SECTION);
    }
}

// --- The end --------------------------------------------------------------------------------------------

void ChallengeLevelController::OnBoardCompleted(const Level&) {
    // Whichever ending comes first wins; a repeated event must not score the board or pay carrots
    // again.
    if (isFinished)
        return;
    isFinished = true;
    // Nothing is in play until the results come: leaving the window now needs no pause board.
    if (GameScreenController* screen = gameScreen.get())
        screen->Pause();
    // Rounded down just as the running clock is, so the result matches what the player saw: 61.9
    // seconds count as 61, which still earns three stars against a par of 61.
    finalSeconds = static_cast<int>(std::floor(elapsedSeconds));
    ShowTime(finalSeconds);
    const int n = worldNumber;
    // The old bests have to be read before the new ones are stored below, since the results dialog
    // and the carrot payment both compare against them.
    previousBestScore = LevelManager::GetBestScore(n);
    const int storedStars = LevelManager::GetNumberOfStars(n);
    // A damaged count above what a world gives stands for the most it gives.
    previousStars = std::min(storedStars, ChallengeScoring::MAX_STARS);
    score = ChallengeScoring::Score(lettersFound, finalSeconds, parSeconds);
    stars = ChallengeScoring::Stars(finalSeconds, parSeconds);
    carrotsEarned = ChallengeScoring::CarrotsEarned(stars, previousStars);
    Debug::Log("ChallengeLevelController world=", n, " seconds=", finalSeconds, " par=", parSeconds,
               " letters=", lettersFound, " score=", score, " stars=", stars,
               " previousStars=", previousStars, " carrots=", carrotsEarned);

    // Stored now rather than as the results count, so leaving during the count loses nothing.
    LevelManager::SaveIfHighScore(n, score);
    // Compares with the stored count, not the capped one, so a damaged value gets replaced: 7
    // stored and 2 earned gives a best of 3, which is written. With 3 stored and 1 earned the best
    // equals the stored count and nothing is written.
    if (const int best = std::max(stars, previousStars); best != storedStars)
        LevelManager::SetNumberOfStars(n, best);
    LevelManager::AddCoins(carrotsEarned);
    LevelManager::SetBeaten(n);
    // The last world has no next one to unlock.
    if (n < LevelManager::numberOfLevels)
        LevelManager::SetUnlocked(n + 1);
    Preferences::Save();
    SubmitToLeaderboard();
    ShowScore(score);
    Invoke("ShowResults", RESULTS_DELAY);
}

void ChallengeLevelController::SubmitToLeaderboard() const {
    const auto& boards = GameServicesSettings::Get().leaderboards;
    GameServicesManager* services = GameServicesManager::GetInstance();
    // Challenge scores go to the second leaderboard in the settings, so the order of that list
    // matters and a shorter list sends nothing.
    if (services == nullptr || boards.size() < 2) {
        Debug::Log("ChallengeLevelController: no challenge leaderboard to send ", score, " to");
        return;
    }
    services->SubmitScore(static_cast<float>(score), boards[1].id);
}

void ChallengeLevelController::ShowResults() {
    EndLevelDialogController* results = endLevelDialog.get();
    if (results != nullptr) {
        // The minimum is the letter points alone. The score is those points plus a bonus that is
        // never negative, so a completed board always reaches it.
        results->minimumScoreToContinue = ChallengeScoring::OneStarScore(lettersFound);
        // After the last world, continue leads to the closing scene: there is no next world to open.
        if (GameObject* line = results->text.get();
            line != nullptr && worldNumber >= LevelManager::numberOfLevels) {
            if (auto* mesh = line->GetComponent<TextMesh>())
                mesh->text = LAST_WORLD_LINE;
        }
    }
    if (TextMesh* label = resultTimeLabel.get()) {
        label->text = "Time " + Util::GetTimeTextFromSeconds(static_cast<float>(finalSeconds)) + "  (par " +
                      Util::GetTimeTextFromSeconds(static_cast<float>(parSeconds)) + ")";
    }
    // Hidden until RevealCarrots shows it, and it stays hidden when no carrots were earned.
    if (GameObject* reward = carrotReward.get())
        reward->SetActive(false);
    GameEventManager::TriggerGameOverWin();
    if (results != nullptr)
        results->StartCounting(score, previousBestScore, 0, stars);
    // One star interval is waited for each star, so three stars delay the carrots by three
    // intervals.
    if (carrotsEarned > 0)
        Invoke("RevealCarrots", EndLevelDialogController::STAR_INTERVAL_SECONDS * static_cast<float>(stars));
}

// After the last star: the carrots it paid for pop up beside them.
void ChallengeLevelController::RevealCarrots() {
    GameObject* reward = carrotReward.get();
    if (reward == nullptr)
        return;
    reward->SetActive(true);
    if (Transform* t = reward->transform().Find("Text")) {
        if (auto* text = t->gameObject()->GetComponent<TextMesh>())
            text->text = "+" + std::to_string(carrotsEarned);
    }
    EndStarScript* glow = reward->GetComponent<EndStarScript>();
    // An existing glow script is used again, so a second call does not stack another one on the
    // reward.
    if (glow == nullptr)
        glow = reward->AddComponent<EndStarScript>();
    glow->StartGlowing();
}

void ChallengeLevelController::OnDeadEnd(const Level&) {
    if (isFinished)
        return;
    // A lost world only sets this flag and signals the loss: no score, stars, carrots or unlocked
    // world are stored.
    isFinished = true;
    Debug::Log("ChallengeLevelController world=", worldNumber, " is a dead end");
    GameEventManager::TriggerGameOverLost();
}

} // namespace wb
