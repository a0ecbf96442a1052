#pragma once

#include "engine/Component.h"
#include "engine/RunStatic.h"
#include "platform/GameServiceEvent.h"

#include <functional>
#include <optional>
#include <string>

namespace wb {

class GameServicesProxy;

using GameServiceManagerEvent = GameServiceEvent;

// The game's front to the online game service: whether the player is signed in, the title screen's
// sign-in, leaderboard and achievement buttons shown to match, a sign-in remembered across launches
// (and made again by itself 2 seconds after the start), and score and achievement submissions. It
// reaches the service only through its adapter (`gameServiceProxy`); without one every operation only
// clicks and logs.
//
// One manager lives for the whole run: the first created survives scene loads and later copies
// delete themselves, handing that scene's buttons to the survivor. Callers reach it through
// GetInstance().
//
// Stored: "hasSignedInToGameService" (1 when signed in at the last sign-in or sign-out) and
// "hasPromptedToLoginToSubmitScore" (1 once a score submission has asked the player to sign in; it
// asks once in the game's life).
class GameServicesManager : public Component {
    WB_COMPONENT(GameServicesManager, Component)
public:
    static void Describe(ClassInfo<GameServicesManager>& c);

    static constexpr const char* SIGNED_IN_KEY = "hasSignedInToGameService";
    static constexpr const char* PROMPTED_KEY = "hasPromptedToLoginToSubmitScore";
    static constexpr float AUTO_SIGN_IN_DELAY = 2;
    // The scores of one arcade game that unlock the five score achievements, in order.
    static constexpr float ACHIEVEMENT_SCORES[] = {10, 20, 30, 50, 100};

    static RunStatic<Ref<GameServicesManager>> mInstance;
    static GameServicesManager* GetInstance();

    bool loginGameServiceButtonWasClicked = false;
    // The title screen's buttons; when not set, the objects of these names.
    Ref<GameObject> loginGameServiceButton, leaderboardButton, achievementButton;
    Ref<GameServicesProxy> gameServiceProxy; // none: no game service
    bool isSignedInToGameService = false;

    // Subscribers: the title screen.
    GameServiceManagerEvent OnSignInSucceededEvent, OnSignInFailedEvent, OnSignedOutEvent,
        OnScoreSubmittedEvent, OnAchievementUpdatedEvent;

    bool IsSignedIn() const { return isSignedInToGameService; }
    // An adapter is set.
    bool IsAvailable() const;

    // --- The title screen's buttons -------------------------------------------------------------------
    void OnLoginButtonClicked();
    void OnLogoutButtonClicked();
    // Signed in: the service's leaderboard (achievements) screen; signed out: a sign-in.
    void OnLeaderboardButtonClicked();
    void OnAchievementButtonClicked();
    // Finds the buttons not set by their names.
    void UpdateButtons();
    // Forgets the buttons (their screen is going away).
    void ReleaseButtons();

    // --- Submissions from the game ----------------------------------------------------------------------
    // To the first leaderboard; while signed out, asks to sign in once in the game's life (and sends
    // this score when that sign-in succeeds), later ones are dropped.
    void SubmitScore(float score);
    void SubmitScore(float score, const std::string& leaderboardId);
    void PromptToLoginOnceToSubmitScore();
    void UnlockAchievement(const std::string& achievementId);
    // Signed in: unlocks each score achievement whose score the game reached.
    void SubmiAchievement(float score);

    // --- The adapter's outcomes -------------------------------------------------------------------------
    void OnSignInSucceeded();
    void OnSignInFailed();
    void OnSignedOut();
    void OnScoreSubmitted();
    void OnAchievementUpdated();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A submission made while signed out that asked the player to sign in, sent once that succeeds.
    struct PendingScore {
        float score = 0;
        std::string leaderboardId; // empty: the first leaderboard
    };
    std::optional<PendingScore> pendingScore_;
    std::optional<float> pendingAchievementScore_;

    void SubmitOrPrompt(float score, const std::string& leaderboardId);
    // A board button: the service's screen when signed in, else a sign-in.
    void ShowOrSignIn(const char* button, const std::function<void(GameServicesProxy&)>& show);
    void SendPending();
    static void PlayClickSound();
    void SubmitScoreOperation(float score) { SubmitScore(score); }
};

} // namespace wb
