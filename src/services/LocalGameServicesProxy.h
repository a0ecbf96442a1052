#pragma once

#include "platform/GameServicesProxy.h"

#include <memory>
#include <string>

namespace wb {

class GameServicesBoard;
class QvPopup;
class QvPopupManager;
struct Prefab;

// The desktop's own game service: there is no account, so signing in always succeeds after a short
// wait; scores go to local leaderboards (the best ten of each, with their days) and achievements
// unlock locally, both kept in the preferences store (LocalGameServiceStore). The leaderboards and
// achievements are the ones of the game-service settings. The leaderboard and achievement screens are
// our own board (`boardPrefab`), opened over the scene; each unlock is announced by a popup through
// the popup queue.
class LocalGameServicesProxy : public GameServicesProxy {
    WB_COMPONENT(LocalGameServicesProxy, GameServicesProxy)
public:
    static void Describe(ClassInfo<LocalGameServicesProxy>& c);

    float signInDelay = 0.8f; // seconds of real time
    std::shared_ptr<const Prefab> boardPrefab;
    Ref<QvPopupManager> popupManager; // where unlock popups queue
    Ref<QvPopup> achievementPopup;    // handed the achievement's title
    bool isSignedIn = false;
    bool isSigningIn = false;

    void SignIn() override;
    void SignOut() override;
    // The first leaderboard.
    void ShowLeaderboard() override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void ShowAchievement() override;
    bool IsSignedIn() const override { return isSignedIn; }
    void SubmitScore(float score, int leaderboardIndex) override;
    void SubmitScore(float score, const std::string& leaderboardName) override;
    void UnlockAchievement(int achievementIndex) override;
    void UnlockAchievement(const std::string& achievementId) override;

    // The board, opened on the page asked for; none without a board prefab.
    GameServicesBoard* OpenBoard();

private:
    Routine FinishSignIn();
    bool CheckSignedIn(const char* operation) const;
    Ref<GameServicesBoard> board_;
};

} // namespace wb
