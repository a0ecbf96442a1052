/*
 * Plays the part of an online game service on the local machine. A sign-in is a timed wait that
 * ends in a success call, and the board and submission operations do nothing until it has
 * finished. Submissions are checked against the settings, written to the local store and then
 * shown on the board if one is open. The variants taking an index, or no id at all, look the id up
 * and pass it on, so the checks and the work sit in the variants taking an id.
 */
#include "services/LocalGameServicesProxy.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "services/GameServicesBoard.h"
#include "services/GameServicesSettings.h"
#include "services/LocalGameServiceStore.h"
#include "util/QvPopup.h"
#include "util/QvPopupManager.h"

namespace wb {

void LocalGameServicesProxy::Describe(ClassInfo<LocalGameServicesProxy>& c) {
    WB_FIELD(c, signInDelay);
    WB_FIELD(c, boardPrefab);
    WB_FIELD(c, popupManager);
    WB_FIELD(c, achievementPopup);
    WB_STATE(c, isSignedIn);
    WB_STATE(c, isSigningIn);
}

// --- Sign-in --------------------------------------------------------------------------------------

void LocalGameServicesProxy::SignIn() {
    // A repeated sign-in still reports success, at once, so a caller waiting for the outcome gets
    // one.
    if (isSignedIn) {
        OnSignInSucceeded();
        return;
    }
    // The wait already running will report for this call as well; a second one would report
    // success twice.
    if (isSigningIn)
        return;
    Debug::Log("LocalGameServicesProxy::SignIn");
    isSigningIn = true;
    StartCoroutine(FinishSignIn());
}

Routine LocalGameServicesProxy::FinishSignIn() {
    // Real time: a sign-in goes on while the game is paused.
    co_await WaitForSecondsRealtime(signInDelay);
    // Both flags change before the outcome goes out, so code reacting to it already finds
    // IsSignedIn() true and can submit a score straight away.
    isSigningIn = false;
    isSignedIn = true;
    Debug::Log("LocalGameServicesProxy signed in");
    OnSignInSucceeded();
}

void LocalGameServicesProxy::SignOut() {
    Debug::Log("LocalGameServicesProxy::SignOut");
    // Signing out during the wait has to stop the coroutine, or it would sign the player in
    // afterwards. The stopped coroutine can no longer clear isSigningIn, so that happens here;
    // left set, it would make later SignIn() calls return early.
    if (isSigningIn) {
        StopAllCoroutines();
        isSigningIn = false;
    }
    isSignedIn = false;
    OnSignedOut();
}

// Guards the operations that need a player. A refusal is only logged; no outcome method is called
// for it.
bool LocalGameServicesProxy::CheckSignedIn(const char* operation) const {
    if (!isSignedIn)
        Debug::Log("LocalGameServicesProxy::", operation, " while signed out: nothing done");
    return isSignedIn;
}

// --- Boards ---------------------------------------------------------------------------------------

GameServicesBoard* LocalGameServicesProxy::OpenBoard() {
    // At most one board is open at a time: a second request reuses it and merely changes its page.
    if (GameServicesBoard* open = board_.get())
        return open;
    if (!boardPrefab) {
        Debug::LogError("LocalGameServicesProxy on ", gameObject()->path(), " has no board prefab to show");
        return nullptr;
    }
    // In the scene, not with the surviving service: a scene change closes it.
    GameObject* built = SceneManager::Instantiate(*boardPrefab);
    GameServicesBoard* board = built != nullptr ? built->GetComponent<GameServicesBoard>() : nullptr;
    if (board == nullptr) {
        Debug::LogError("LocalGameServicesProxy: the prefab ", boardPrefab->path,
                        " has no GameServicesBoard");
        // The prefab has already been put into the scene by now, so the useless object must be
        // removed again.
        if (built != nullptr)
            Destroy(built);
        return nullptr;
    }
    board_ = board;
    return board;
}

void LocalGameServicesProxy::ShowLeaderboard() {
    const auto& boards = GameServicesSettings::Get().leaderboards;
    if (boards.empty()) {
        Debug::LogError("LocalGameServicesProxy::ShowLeaderboard: no leaderboards in ",
                        GameServicesSettings::FILE);
        return;
    }
    ShowLeaderboard(boards.front().id);
}

void LocalGameServicesProxy::ShowLeaderboard(const std::string& leaderboardId) {
    if (!CheckSignedIn("ShowLeaderboard"))
        return;
    // Checked before OpenBoard(), so an unknown id does not leave an empty board on the screen.
    if (GameServicesSettings::Get().FindLeaderboard(leaderboardId) == nullptr) {
        Debug::LogError("LocalGameServicesProxy::ShowLeaderboard: no leaderboard \"", leaderboardId, "\"");
        return;
    }
    if (GameServicesBoard* board = OpenBoard())
        board->ShowLeaderboard(leaderboardId);
}

void LocalGameServicesProxy::ShowAchievement() {
    if (!CheckSignedIn("ShowAchievement"))
        return;
    if (GameServicesBoard* board = OpenBoard())
        board->ShowAchievements();
}

// --- Scores and achievements ----------------------------------------------------------------------

void LocalGameServicesProxy::SubmitScore(float score, int leaderboardIndex) {
    const auto& boards = GameServicesSettings::Get().leaderboards;
    // The index counts from 0 in the settings' order; with two leaderboards 0 and 1 pass. The sign
    // is tested first because a negative number would turn into a huge one in the cast.
    if (leaderboardIndex < 0 || static_cast<size_t>(leaderboardIndex) >= boards.size()) {
        Debug::LogError("LocalGameServicesProxy::SubmitScore: no leaderboard ", leaderboardIndex, " in ",
                        GameServicesSettings::FILE);
        return;
    }
    SubmitScore(score, boards[static_cast<size_t>(leaderboardIndex)].id);
}

void LocalGameServicesProxy::SubmitScore(float score, const std::string& leaderboardName) {
    if (!CheckSignedIn("SubmitScore"))
        return;
    if (GameServicesSettings::Get().FindLeaderboard(leaderboardName) == nullptr) {
        Debug::LogError("LocalGameServicesProxy::SubmitScore: no leaderboard \"", leaderboardName, "\"");
        return;
    }
    // The rank counts from 0 and the log from 1, so rank 0 reads as place 1; -1 means the score
    // was not recorded.
    const int rank = LocalGameServiceStore::AddScore(leaderboardName, score, LocalGameServiceStore::Today());
    Debug::Log("LocalGameServicesProxy::SubmitScore ", score, " to ", leaderboardName,
               rank >= 0 ? ", place " + std::to_string(rank + 1) : std::string(", not among the best"));
    // Comes after the store has been written, so that an open board can pick up the new score.
    // With no board open there is nothing to redraw, and none is opened.
    if (GameServicesBoard* board = board_.get())
        board->Refresh();
    // Reported whatever the rank: a score below the best ten still counts as submitted.
    OnScoreSubmitted();
}

void LocalGameServicesProxy::UnlockAchievement(int achievementIndex) {
    const auto& achievements = GameServicesSettings::Get().achievements;
    if (achievementIndex < 0 || static_cast<size_t>(achievementIndex) >= achievements.size()) {
        Debug::LogError("LocalGameServicesProxy::UnlockAchievement: no achievement ", achievementIndex,
                        " in ", GameServicesSettings::FILE);
        return;
    }
    UnlockAchievement(achievements[static_cast<size_t>(achievementIndex)].id);
}

void LocalGameServicesProxy::UnlockAchievement(const std::string& achievementId) {
    if (!CheckSignedIn("UnlockAchievement"))
        return;
    // The entry is kept, not just tested, because its title is needed for the log and the popup.
    const GameServiceEntry* achievement = GameServicesSettings::Get().FindAchievement(achievementId);
    if (achievement == nullptr) {
        Debug::LogError("LocalGameServicesProxy::UnlockAchievement: no achievement \"", achievementId, "\"");
        return;
    }
    // An achievement unlocked earlier ends here without a popup. Repeats are normal: a game
    // scoring 35 has reached the 10, 20 and 30 achievements, and so does the next one like it.
    if (!LocalGameServiceStore::Unlock(achievementId, LocalGameServiceStore::Today()))
        return;
    Debug::Log("LocalGameServicesProxy::UnlockAchievement ", achievementId, " \"", achievement->title, "\"");
    if (GameServicesBoard* board = board_.get())
        board->Refresh();
    QvPopupManager* popups = popupManager.get();
    QvPopup* popup = achievementPopup.get();
    // The popup is optional. The unlock is already stored, so a missing queue or popup only means
    // that it goes unannounced.
    if (popups != nullptr && popup != nullptr)
        popups->AddPopup(popup, achievement->title);
}

} // namespace wb
