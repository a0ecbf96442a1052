/*
 * Publishes the service operations by name and turns an adapter's outcome reports into events for
 * subscribers. The On... steps change no state here; a report is at most logged and then raised.
 * Whether services may be used is a separate run-wide flag that this code stores but does not
 * consult.
 */
#include "platform/GameServicesProxy.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/RunStatic.h"

namespace wb {

RunStatic<bool> GameServicesProxy::servicesEnabled_{true};

void GameServicesProxy::Describe(ClassInfo<GameServicesProxy>& c) {
    WB_OPERATION(c, SignIn);
    WB_OPERATION(c, SignOut);
    // ShowLeaderboard, SubmitScore and UnlockAchievement are overloaded, so each needs a wrapper
    // with a single signature to be registered. The score wrapper sends its score to leaderboard
    // index 0.
    c.Operation("ShowLeaderboard", &GameServicesProxy::ShowLeaderboardOperation);
    WB_OPERATION(c, ShowAchievement);
    c.Operation("SubmitScore", &GameServicesProxy::SubmitScoreOperation);
    c.Operation("UnlockAchievement", &GameServicesProxy::UnlockAchievementOperation);
}

void GameServicesProxy::SetServicesEnabled(bool enabled) {
    servicesEnabled_ = enabled;
}

bool GameServicesProxy::ServicesEnabled() {
    return servicesEnabled_.get();
}

void GameServicesProxy::OnSignInSucceeded() {
    Debug::Log("GameServicesProxy::OnSignInSucceeded");
    OnSignInSucceededEvent.Raise();
}

void GameServicesProxy::OnSignInFailed() {
    Debug::Log("GameServicesProxy::OnSignInFailed");
    OnSignInFailedEvent.Raise();
}

void GameServicesProxy::OnSignedOut() {
    Debug::Log("GameServicesProxy::OnSignedOut");
    OnSignedOutEvent.Raise();
}

void GameServicesProxy::OnScoreSubmitted() {
    OnScoreSubmittedEvent.Raise();
}

} // namespace wb
