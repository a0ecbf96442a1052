#pragma once

#include "engine/Component.h"
#include "engine/RunStatic.h"
#include "platform/GameServiceEvent.h"

#include <string>

namespace wb {

// The game's one seam to an online game service (sign-in, leaderboards, achievements). The game
// talks to a service only through an adapter of this class; a service's adapter fills in the
// operations and calls the On... steps when the service reports an outcome.
//
// This base is the adapter of no service: every service operation does nothing and the player is
// never signed in. It is what runs when no game service is available (and with --game-service none),
// and the game behaves as for a player who never manages to sign in.
class GameServicesProxy : public Component {
    WB_COMPONENT(GameServicesProxy, Component)
public:
    static void Describe(ClassInfo<GameServicesProxy>& c);

    // Whether this run may use a game service: false keeps every manager on this base adapter.
    static void SetServicesEnabled(bool enabled);
    static bool ServicesEnabled();

    // Raised by the On... steps; the game-service front subscribes.
    GameServiceEvent OnSignInSucceededEvent;
    GameServiceEvent OnSignInFailedEvent;
    GameServiceEvent OnSignedOutEvent;
    GameServiceEvent OnScoreSubmittedEvent;

    // --- Asked by the front --------------------------------------------------------------------------
    virtual void SignIn() {}
    virtual void SignOut() {}
    virtual void ShowLeaderboard() {}
    virtual void ShowLeaderboard(const std::string& /*leaderboardId*/) {}
    virtual void ShowAchievement() {}
    virtual bool IsSignedIn() const { return false; }
    virtual void SubmitScore(float /*score*/, int /*leaderboardIndex*/) {}
    virtual void SubmitScore(float /*score*/, const std::string& /*leaderboardName*/) {}
    virtual void UnlockAchievement(int /*achievementIndex*/) {}
    virtual void UnlockAchievement(const std::string& /*achievementId*/) {}

    // --- Called by an adapter when its service reports; each raises its event ---------------------
    virtual void OnSignInSucceeded();
    virtual void OnSignInFailed();
    virtual void OnSignedOut();
    virtual void OnScoreSubmitted();

private:
    static RunStatic<bool> servicesEnabled_;
    void ShowLeaderboardOperation() { ShowLeaderboard(); }
    void SubmitScoreOperation(float score) { SubmitScore(score, 0); }
    void UnlockAchievementOperation(const std::string& id) { UnlockAchievement(id); }
};

} // namespace wb
