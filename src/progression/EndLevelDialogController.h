#pragma once

#include "board/GameEventManager.h"
#include "engine/RunStatic.h"
#include "screens/GenericDialogController.h"

#include <memory>
#include <vector>

namespace wb {

class AudioClip;
class CountingText;
class Routine;

// The results of a finished level. Shown with everything hidden; StartCounting then reveals the
// stars one by one with their sounds, counts the score up, rings the ding when the score is enough to
// go on, shows either the new best score or the old one, unlocks the next level and offers continue
// (only when the score reaches minimumScoreToContinue), restart and quit. Buttons do nothing until the
// count is over.
//
// Children it looks for: "Stars/EndLevelStar1" to "3" (each given an EndStarScript), "NewHighScoreMessage",
// "RestartButton", "QuitButton", "FailedText" (may be absent), "Text" (shown only for a score that goes
// on) and the dialog's "ContinueButton".
class EndLevelDialogController : public GenericDialogController {
    WB_COMPONENT(EndLevelDialogController, GenericDialogController)
public:
    static void Describe(ClassInfo<EndLevelDialogController>& c);

    static constexpr int MAX_STARS = 3;
    static constexpr float STAR_INTERVAL_SECONDS = 0.5f;
    static constexpr float BEST_SCORE_DELAY_SECONDS = 0.25f;
    static constexpr const char* BEST_SCORE_PREFIX = "BEST: ";

    // Told when the results dialog closes (the game screen subscribes; nothing here raises it).
    static RunStatic<GameEventManager::GameEventList> DialogClosedEvent;

    // --- Set in the scene ---------------------------------------------------------------------------
    Ref<GameObject> scoreTextField;                     // carries the score's CountingText
    Ref<GameObject> bestScoreTextField;                 // carries the best score's CountingText
    std::vector<std::shared_ptr<AudioClip>> starSounds; // one per star
    std::shared_ptr<AudioClip> newHighScoreSound;
    std::shared_ptr<AudioClip> endDingAudioClip; // without it the buttons never wake
    float scoreCountingTimeInSeconds = 1.5f;
    int minimumScoreToContinue = 0;

    // --- Found when created ---------------------------------------------------------------------------
    Ref<CountingText> scoreCountingText;
    Ref<CountingText> bestScoreCountingText;
    Ref<GameObject> newHighScoreMessage, restartButton, quitButton, failedText, text;
    std::vector<Ref<GameObject>> starsArrayList; // stars 1, 2, 3

    // --- The sequence -----------------------------------------------------------------------------------
    bool isCountingDone = false; // never cleared: a finished dialog keeps its buttons
    // Set by the first choice: a tap and Return in one frame would otherwise both count, and two
    // continues skip a world.
    bool hasChosen = false;
    int numOfStarsEarned = 0;
    int score = 0;
    int bestScore = 0;

    // --- Game screen ------------------------------------------------------------------------------------
    using GenericDialogController::Show;
    // Shows (or hides) the dialog with its stars, buttons and failed text hidden.
    void Show(bool shouldShow, bool shouldAdjustPosition) override;
    void StartCounting(int newScore, int newBestScore, int bonusScore, int starsEarned);

    // --- Steps of the sequence ----------------------------------------------------------------------------
    // With no sender: the stars are out, count the score. From the score counter: the count is over.
    void OnCountingCompleted(GameObject* sender);
    void ShowBestScore();
    void ShowButtons();

    void HandleButtonClick(GenericButton* button) override;

    void Awake() override;

private:
    Routine RevealStars();
    static void SetActive(const Ref<GameObject>& object, bool active);
    static void Glow(GameObject* object);
};

} // namespace wb
