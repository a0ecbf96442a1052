/*
 * Plays out the results of a finished level as a chain of timed steps. StartCounting stores the
 * figures and starts the RevealStars coroutine, which ends by calling OnCountingCompleted with no
 * sender. That call sets the score counter going with this object as its listener, and the
 * counter's end comes back to the same method with a sender. ShowBestScore follows after a short
 * delay and leads to ShowButtons, while HandleButtonClick turns the choice into a scene change.
 * Show belongs before StartCounting, because it hides the very stars and buttons that the chain
 * brings out.
 */
#include "progression/EndLevelDialogController.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "progression/CountingText.h"
#include "progression/EndStarScript.h"
#include "progression/LevelManager.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"
#include "screens/LoadingScreenController.h"

#include <algorithm>

namespace wb {

RunStatic<GameEventManager::GameEventList> EndLevelDialogController::DialogClosedEvent;

void EndLevelDialogController::Describe(ClassInfo<EndLevelDialogController>& c) {
    WB_FIELD(c, scoreTextField);
    WB_FIELD(c, bestScoreTextField);
    WB_FIELD(c, starSounds);
    WB_FIELD(c, newHighScoreSound);
    WB_FIELD(c, endDingAudioClip);
    WB_FIELD(c, scoreCountingTimeInSeconds);
    WB_FIELD(c, minimumScoreToContinue);
    WB_STATE(c, scoreCountingText);
    WB_STATE(c, bestScoreCountingText);
    WB_STATE(c, newHighScoreMessage);
    WB_STATE(c, restartButton);
    WB_STATE(c, quitButton);
    WB_STATE(c, failedText);
    WB_STATE(c, text);
    WB_STATE(c, starsArrayList);
    WB_STATE(c, isCountingDone);
    WB_STATE(c, numOfStarsEarned);
    WB_STATE(c, score);
    WB_STATE(c, bestScore);
    // These names are part of how the sequence runs: the score counter reports its end as
    // "OnCountingCompleted" and Invoke asks for "ShowBestScore" by its text. Renaming a method
    // means changing the matching string as well.
    WB_OPERATION(c, OnCountingCompleted);
    WB_OPERATION(c, ShowBestScore);
    WB_OPERATION(c, ShowButtons);
}

namespace {
// The star's glow, given to it when the scene did not.
EndStarScript* GlowOf(GameObject& star) {
    // Stars, the score and the new-best badge all pass through here, so none of them needs the
    // script in the scene to be able to pop.
    EndStarScript* glow = star.GetComponent<EndStarScript>();
    return glow != nullptr ? glow : star.AddComponent<EndStarScript>();
}

GameObject* ChildAt(Component& owner, const std::string& path) {
    Transform* t = owner.transform().Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}
} // namespace

void EndLevelDialogController::Awake() {
    // Starting from an empty list keeps the star count right if the setup runs again.
    starsArrayList.clear();
    for (int k = 1; k <= MAX_STARS; ++k) {
        GameObject* star = ChildAt(*this, "Stars/EndLevelStar" + std::to_string(k));
        // A missing star leaves no gap in the list. With star 2 absent the list holds stars 1 and
        // 3, so index 1 means star 3 and plays the second sound.
        if (star == nullptr)
            continue;
        GlowOf(*star)->Hide();
        starsArrayList.emplace_back(star);
    }
    // Either counter may stay null, when the field is unset or its object carries no CountingText;
    // the later steps check for that before using them.
    if (GameObject* field = scoreTextField.get())
        scoreCountingText = field->GetComponent<CountingText>();
    if (GameObject* field = bestScoreTextField.get())
        bestScoreCountingText = field->GetComponent<CountingText>();
    newHighScoreMessage = ChildAt(*this, "NewHighScoreMessage");
    quitButton = ChildAt(*this, "QuitButton");
    restartButton = ChildAt(*this, "RestartButton");
    failedText = ChildAt(*this, "FailedText");
    text = ChildAt(*this, "Text");
    GenericDialogController::Awake();
}

// --- Showing ------------------------------------------------------------------------------------------

void EndLevelDialogController::SetActive(const Ref<GameObject>& object, bool active) {
    // Accepts an empty reference, so callers can switch optional children without checking each
    // one first.
    if (GameObject* o = object.get())
        o->SetActive(active);
}

void EndLevelDialogController::Glow(GameObject* object) {
    if (object == nullptr)
        return;
    GlowOf(*object)->StartGlowing();
}

void EndLevelDialogController::Show(bool shouldShow, bool shouldAdjustPosition) {
    // The base class goes first so that the hiding below has the last word on the continue button.
    GenericDialogController::Show(shouldShow, shouldAdjustPosition);
    for (const Ref<GameObject>& star : starsArrayList) {
        if (GameObject* o = star.get()) {
            // Only the renderers go off here, so the star objects stay active and StartGlowing can
            // bring them back.
            if (auto* glow = o->GetComponent<EndStarScript>())
                glow->Hide();
        }
    }
    SetActive(mContinueButton, false);
    SetActive(quitButton, false);
    SetActive(restartButton, false);
    SetActive(failedText, false);
}

// --- The sequence -------------------------------------------------------------------------------------

void EndLevelDialogController::StartCounting(int newScore, int newBestScore, int /*bonusScore*/,
                                             int starsEarned) {
    // The figures are kept in fields because the steps that use them run long after this call,
    // from the coroutine, the counter and the delayed call.
    score = newScore;
    bestScore = newBestScore;
    numOfStarsEarned = starsEarned;
    SetActive(failedText, false);
    // A score equal to the minimum is enough: with a minimum of 100, a score of 100 shows the text
    // and 99 hides it. ShowButtons uses the same test for the continue button.
    SetActive(text, score >= minimumScoreToContinue);
    SetActive(newHighScoreMessage, false);
    if (CountingText* best = bestScoreCountingText.get())
        best->SetText("");
    if (CountingText* counter = scoreCountingText.get())
        counter->SetText("0");
    StartCoroutine(RevealStars());
    Debug::Log("StartCounting score=", score, " bestScore=", bestScore,
               " numOfStarsEarned=", numOfStarsEarned);
}

Routine EndLevelDialogController::RevealStars() {
    // A star needs its object and its sound; more stars than the dialog holds are not shown.
    const int stars = std::clamp(numOfStarsEarned, 0, static_cast<int>(starsArrayList.size()));
    // Sound and star are checked apart, so a star with no clip in starSounds still pops and takes
    // its turn. With three stars in the dialog, 5 earned is cut to 3 and -1 becomes 0, which goes
    // straight on to the score.
    for (int i = 0; i < stars; ++i) {
        if (static_cast<size_t>(i) < starSounds.size() && starSounds[static_cast<size_t>(i)]) {
            if (SoundFxManager* sound = SoundFxManager::GetInstance())
                sound->Play(starSounds[static_cast<size_t>(i)]);
        }
        if (GameObject* star = starsArrayList[static_cast<size_t>(i)].get())
            Glow(star);
        // The wait also follows the last star, so three stars take 1.5 seconds before the score
        // starts to count.
        co_await WaitForSeconds(STAR_INTERVAL_SECONDS);
    }
    OnCountingCompleted(nullptr);
}

void EndLevelDialogController::OnCountingCompleted(GameObject* sender) {
    CountingText* counter = scoreCountingText.get();
    // This method runs twice in a normal sequence, and the sender tells the two calls apart. The
    // first call returns after starting the counter; without a counter it falls through and does
    // the work of the second one itself.
    if (sender == nullptr) {
        if (counter != nullptr) {
            // The listener is added before the count starts, so the end of even a very short count
            // is heard.
            counter->AddListener(gameObject());
            counter->StartCounting(0, score, scoreCountingTimeInSeconds, "");
            return;
        }
        // Nothing to count on: the count is over at once.
    }
    if (endDingAudioClip)
        isCountingDone = true;
    if (counter != nullptr)
        Glow(counter->gameObject());
    // The ding is kept for a score that reaches the minimum; the glow above plays for any score.
    if (score >= minimumScoreToContinue && endDingAudioClip) {
        if (SoundFxManager* sound = SoundFxManager::GetInstance())
            sound->Play(endDingAudioClip);
    }
    Invoke("ShowBestScore", BEST_SCORE_DELAY_SECONDS);
}

void EndLevelDialogController::ShowBestScore() {
    // The best score passed in has to be the one from before this result was stored. With 400
    // stored, a score of 500 brings out the new-best message; if 500 had already been saved and
    // passed, the test would fail and "BEST: 500" would show instead. A tie counts as no new best.
    if (bestScore < score) {
        SetActive(newHighScoreMessage, true);
        if (newHighScoreSound) {
            if (SoundFxManager* sound = SoundFxManager::GetInstance())
                sound->Play(newHighScoreSound);
        }
        Glow(newHighScoreMessage.get());
    } else if (CountingText* best = bestScoreCountingText.get()) {
        best->SetText(BEST_SCORE_PREFIX + std::to_string(bestScore));
        Glow(best->gameObject());
    }
    LevelManager::SetUnlocked(LevelManager::levelNo + 1);
    ShowButtons();
}

void EndLevelDialogController::ShowButtons() {
    const bool canContinue = score >= minimumScoreToContinue;
    SetActive(mContinueButton, canContinue);
    SetActive(restartButton, true);
    SetActive(quitButton, true);
    // The dialog's own reference is preferred, then a ButtonController on this object. With
    // neither, the buttons are still shown but no highlight is set.
    ButtonController* navigation = buttonController.get();
    if (navigation == nullptr)
        navigation = GetComponent<ButtonController>();
    if (navigation == nullptr)
        return;
    // The highlight goes to a button the player can see: restart when there is no continue.
    GameObject* first = canContinue ? mContinueButton.get() : restartButton.get();
    if (first != nullptr)
        navigation->SetActiveButton(first->GetComponent<GenericButton>());
}

// --- Buttons ------------------------------------------------------------------------------------------

void EndLevelDialogController::HandleButtonClick(GenericButton* button) {
    Debug::Log("EndLevelDialogController HandleButtonClick");
    // Clicks are dropped until the count is over, and again once a choice has been made, so a
    // scene change is asked for only once.
    if (!isCountingDone || hasChosen || button == nullptr)
        return;
    const std::string& name = button->name();
    // Only the three known names lock the dialog. Another button still gets its click sound but
    // leaves the choice open.
    hasChosen = name == "ContinueButton" || name == "RestartButton" || name == "QuitButton";
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        sound->PlayClickSound();
    if (name == "ContinueButton") {
        // The static level number moves on before the scene name is built from it. With
        // numberOfLevels at 20, finishing level 19 leads to "Level20", while finishing 20 gives 21
        // and goes to the winning scene instead.
        LevelManager::levelNo = LevelManager::levelNo + 1;
        const int next = LevelManager::levelNo;
        if (next > LevelManager::numberOfLevels) {
            SceneManager::LoadScene("GameWonScene");
            return;
        }
        Debug::Log("Loading Level", next);
        // The target is named before the loading scene is requested, since that scene is only a
        // relay to the one set here.
        LoadingScreenController::nextSceneName = LevelManager::GetGameSceneName(next);
        SceneManager::LoadScene(LoadingScreenController::SCENE);
        Show(false, false);
    } else if (name == "RestartButton") {
        // levelNo is left alone, so the reloaded scene plays the same level again.
        Show(false, false);
        SceneManager::ReloadActiveScene();
    } else if (name == "QuitButton") {
        LoadingScreenController::nextSceneName = "TitleScene";
        SceneManager::LoadScene(LoadingScreenController::SCENE);
    }
}

} // namespace wb
