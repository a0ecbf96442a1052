#pragma once

#include "screens/IButtonHandler.h"

#include <string>

namespace wb {

class EndLevelDialogController;
class GameBoard;
class GameManager;
class GameScreenController;
class TextMesh;
struct Level;

// One challenge world, the scene "Level" + n: the n-th board of the puzzles' hidden last category,
// played against the clock under the game screen. The clock runs only while the game is in play (not
// paused, no dialog open). Finding every word ends the world: the score, stars and carrots are
// worked out (ChallengeScoring), stored with the world's progress (best score, stars, beaten, the
// next world unlocked) and sent to the challenge leaderboard, and the results dialog counts them out.
// A dead end, possible only on a hand-made board, ends it lost.
//
// The world's number is the scene's; a scene loaded without one plays LevelManager::levelNo (world 1
// when that is not a world either). The first world ever played shows the "Challenge" tutorial.
//
// Its buttons: "HintButton" shows the next hint letter in the answer grid (a few per board),
// "HelpButton" the tutorial again.
class ChallengeLevelController : public IButtonHandler {
    WB_COMPONENT(ChallengeLevelController, IButtonHandler)
public:
    static void Describe(ClassInfo<ChallengeLevelController>& c);

    static constexpr const char* TUTORIAL_SECTION = "Challenge";
    static constexpr float RESULTS_DELAY = 0.6f; // from the last word landing to the results
    static constexpr const char* LAST_WORLD_LINE = "That was the last world!"; // on its results

    // --- Set in the scene ---------------------------------------------------------------------------
    Ref<GameManager> gameManager;
    Ref<GameBoard> gameBoard;
    Ref<GameScreenController> gameScreen;
    Ref<EndLevelDialogController> endLevelDialog;
    Ref<TextMesh> scoreLabel, timeLabel, worldLabel, parLabel, hintCountLabel;
    Ref<GameObject> carrotReward;  // on the results: shown with "+N" in its "Text" when carrots are paid
    Ref<TextMesh> resultTimeLabel; // on the results: the time taken against par

    // --- The world in play --------------------------------------------------------------------------
    int worldNumber = 0;
    int parSeconds = 0;
    int lettersFound = 0;
    float elapsedSeconds = 0; // of play
    bool isStarted = false;
    bool isFinished = false;

    // --- Its result (set when every word is found) ----------------------------------------------------
    int finalSeconds = 0;
    int score = 0;
    int stars = 0;
    int previousBestScore = 0;
    int previousStars = 0;
    int carrotsEarned = 0;

    // The world a scene of this number plays.
    static int WorldFor(int sceneNumber);

    void ShowResults();
    void RevealCarrots();

    void HandleButtonClick(GenericButton* button) override;

    void Update() override;

private:
    void StartWorld();
    void OnWordFound(const std::string& word);
    void OnBoardCompleted(const Level& level);
    void OnDeadEnd(const Level& level);
    void ShowScore(int value);
    void ShowTime(int seconds);
    void ShowHintCount();
    void SubmitToLeaderboard() const;

    int shownSeconds_ = -1;
    bool tutorialPending_ = false; // the first-time tutorial waits for the play to begin
};

} // namespace wb
