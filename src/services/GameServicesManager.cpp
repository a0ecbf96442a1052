/*
 * Stands between the game's buttons and score code and one platform adapter. Requests go down to
 * the adapter; its outcome events come back to the handlers here, which update the sign-in state,
 * the buttons and the preferences and then raise this object's own events. One instance outlives
 * scene changes, and a later copy destroys itself after letting the survivor look for the scene's
 * buttons. The first score submitted while signed out is kept, with its achievements, until the
 * sign-in it asks for succeeds or fails.
 */
#include "services/GameServicesManager.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/RunStatic.h"
#include "platform/DeviceInfo.h"
#include "platform/GameServicesProxy.h"
#include "services/GameServicesSettings.h"

#include <iterator>

namespace wb {

RunStatic<Ref<GameServicesManager>> GameServicesManager::mInstance;

namespace {
void Show(const Ref<GameObject>& button, bool show) {
    if (GameObject* o = button.get())
        o->SetActive(show);
}
} // namespace

void GameServicesManager::Describe(ClassInfo<GameServicesManager>& c) {
    WB_STATE(c, loginGameServiceButtonWasClicked);
    WB_FIELD(c, loginGameServiceButton);
    WB_FIELD(c, leaderboardButton);
    WB_FIELD(c, achievementButton);
    WB_FIELD(c, gameServiceProxy);
    WB_STATE(c, isSignedInToGameService);
    WB_OPERATION(c, OnLoginButtonClicked);
    WB_OPERATION(c, OnLogoutButtonClicked);
    WB_OPERATION(c, OnLeaderboardButtonClicked);
    WB_OPERATION(c, OnAchievementButtonClicked);
    WB_OPERATION(c, UpdateButtons);
    WB_OPERATION(c, ReleaseButtons);
    // SubmitScore is overloaded, so the operation of that name is bound to a separate method.
    c.Operation("SubmitScore", &GameServicesManager::SubmitScoreOperation);
    WB_OPERATION(c, SubmiAchievement);
    WB_OPERATION(c, UnlockAchievement);
    WB_OPERATION(c, OnSignInSucceeded);
    WB_OPERATION(c, OnSignInFailed);
    WB_OPERATION(c, OnSignedOut);
    WB_OPERATION(c, OnScoreSubmitted);
    WB_OPERATION(c, OnAchievementUpdated);
}

GameServicesManager* GameServicesManager::GetInstance() {
    return mInstance.get().get();
}

bool GameServicesManager::IsAvailable() const {
    return bool(gameServiceProxy);
}

// --- Lifetime -------------------------------------------------------------------------------------

void GameServicesManager::Awake() {
    GameServicesManager* survivor = GetInstance();
    if (survivor != nullptr && survivor != this) {
        Debug::Log("GameServicesManager Destroying new instance");
        // Disabled at once, because the destruction may come later. OnEnable and Start also ignore
        // an object that is not the registered instance.
        gameObject()->SetActive(false);
        Destroy(gameObject());
        // The survivor may hold no buttons after a scene change; this is its chance to find those
        // of the scene the copy came with.
        survivor->UpdateButtons();
        return;
    }
    GameServicesProxy* adapter = gameServiceProxy.get();
    // Only a derived adapter is replaced, since the base one needs no replacing when services are
    // off. The swap comes before the subscriptions below, so the replaced adapter gets neither
    // calls nor subscribers from here.
    if (adapter != nullptr && !GameServicesProxy::ServicesEnabled() &&
        adapter->GetType().name != GameServicesProxy::TypeName) {
        Debug::Log("GameServicesManager: game services are off for this run; ", adapter->GetType().name,
                   " is replaced by the base adapter");
        adapter = gameObject()->AddComponent<GameServicesProxy>();
        gameServiceProxy = adapter;
    }
    Debug::Log("GameServicesManager device \"", DeviceInfo::model(), "\", adapter ",
               adapter != nullptr ? adapter->GetType().name : std::string("none found"), ", ", SIGNED_IN_KEY,
               " ", Preferences::GetInt(SIGNED_IN_KEY, 0));
    if (adapter != nullptr) {
        // Subscribing again replaces the earlier subscription, so each outcome arrives once.
        const Ref<GameServicesManager> self(this);
        // Captures a Ref instead of the bare pointer, so an event that arrives after this object
        // is gone does nothing.
        auto forward = [self](void (GameServicesManager::*step)()) {
            return [self, step] {
                if (GameServicesManager* m = self.get())
                    (m->*step)();
            };
        };
        adapter->OnSignInSucceededEvent.Subscribe(*this, forward(&GameServicesManager::OnSignInSucceeded));
        adapter->OnSignInFailedEvent.Subscribe(*this, forward(&GameServicesManager::OnSignInFailed));
        adapter->OnSignedOutEvent.Subscribe(*this, forward(&GameServicesManager::OnSignedOut));
        adapter->OnScoreSubmittedEvent.Subscribe(*this, forward(&GameServicesManager::OnScoreSubmitted));
    }
    // Must be set before OnEnable and Start run, since both do nothing for an object that is not
    // the registered instance.
    mInstance = Ref<GameServicesManager>(this);
    DontDestroyOnLoad(gameObject());
}

void GameServicesManager::OnEnable() {
    if (GetInstance() == this)
        UpdateButtons();
}

void GameServicesManager::Start() {
    if (GetInstance() != this)
        return;
    // A player who was signed in last time is signed in again after a delay, along the same path
    // as a press of the button, click sound included. The method is invoked by name, so renaming
    // it means changing this text too.
    if (Preferences::GetInt(SIGNED_IN_KEY, 0) == 1)
        Invoke("OnLoginButtonClicked", AUTO_SIGN_IN_DELAY);
}

void GameServicesManager::OnDisable() {
    Debug::Log("GameServicesManager::OnDisable");
}

void GameServicesManager::OnDestroy() {
    // Mirrors the four subscriptions made in Awake; one added there needs its counterpart here.
    if (GameServicesProxy* adapter = gameServiceProxy.get()) {
        adapter->OnSignInSucceededEvent.Unsubscribe(*this);
        adapter->OnSignInFailedEvent.Unsubscribe(*this);
        adapter->OnSignedOutEvent.Unsubscribe(*this);
        adapter->OnScoreSubmittedEvent.Unsubscribe(*this);
    }
}

void GameServicesManager::UpdateButtons() {
    // Only empty references are searched for, so a button set in the scene or found earlier is
    // kept until it is destroyed or ReleaseButtons drops it.
    if (!loginGameServiceButton)
        loginGameServiceButton = GameObject::Find("LoginGameServiceButton");
    if (!leaderboardButton)
        leaderboardButton = GameObject::Find("LeaderboardButton");
    if (!achievementButton)
        achievementButton = GameObject::Find("AchievementButton");
    auto describe = [](const Ref<GameObject>& button) {
        return button ? button->path() : std::string("none");
    };
    Debug::Log("GameServicesManager::UpdateButtons login ", describe(loginGameServiceButton),
               ", leaderboard ", describe(leaderboardButton), ", achievement ", describe(achievementButton));
}

// Empties the references without touching the objects, so the next UpdateButtons looks up all
// three afresh.
void GameServicesManager::ReleaseButtons() {
    loginGameServiceButton = nullptr;
    leaderboardButton = nullptr;
    achievementButton = nullptr;
}

// --- Buttons --------------------------------------------------------------------------------------

void GameServicesManager::PlayClickSound() {
    if (SoundFxManager* sounds = SoundFxManager::GetInstance())
        sounds->PlayClickSound();
}

void GameServicesManager::OnLoginButtonClicked() {
    PlayClickSound();
    Debug::Log("GameServicesManager::OnLoginButtonClicked");
    // Already signed in: the success handler runs again, checks with the adapter and puts the
    // buttons right, and no second sign-in starts.
    if (isSignedInToGameService) {
        OnSignInSucceeded();
        return;
    }
    loginGameServiceButtonWasClicked = true;
    // Hidden while the attempt runs, so it can't be pressed again.
    Show(loginGameServiceButton, false);
    if (GameServicesProxy* adapter = gameServiceProxy.get())
        adapter->SignIn();
}

void GameServicesManager::OnLogoutButtonClicked() {
    PlayClickSound();
    Debug::Log("GameServicesManager::OnLogoutButtonClicked");
    // isSignedInToGameService stays true here; OnSignedOut clears it once the adapter reports the
    // sign-out.
    if (isSignedInToGameService) {
        loginGameServiceButtonWasClicked = false;
        Show(loginGameServiceButton, false);
        if (GameServicesProxy* adapter = gameServiceProxy.get())
            adapter->SignOut();
    }
    // Cleared even when nobody is signed in, so the next start doesn't sign in by itself.
    Preferences::SetInt(SIGNED_IN_KEY, 0);
}

void GameServicesManager::OnLeaderboardButtonClicked() {
    ShowOrSignIn("OnLeaderboardButtonClicked", [](GameServicesProxy& adapter) { adapter.ShowLeaderboard(); });
}

void GameServicesManager::OnAchievementButtonClicked() {
    ShowOrSignIn("OnAchievementButtonClicked", [](GameServicesProxy& adapter) { adapter.ShowAchievement(); });
}

// While signed out, the press only starts a sign-in. The requested page is not remembered, so the
// player presses again afterwards.
void GameServicesManager::ShowOrSignIn(const char* button,
                                       const std::function<void(GameServicesProxy&)>& show) {
    PlayClickSound();
    Debug::Log("GameServicesManager::", button);
    GameServicesProxy* adapter = gameServiceProxy.get();
    if (adapter == nullptr)
        return;
    if (isSignedInToGameService)
        show(*adapter);
    else
        adapter->SignIn();
}

// --- Submissions ----------------------------------------------------------------------------------

void GameServicesManager::SubmitScore(float score) {
    SubmitOrPrompt(score, "");
}

void GameServicesManager::SubmitScore(float score, const std::string& leaderboardId) {
    SubmitOrPrompt(score, leaderboardId);
}

void GameServicesManager::SubmitOrPrompt(float score, const std::string& leaderboardId) {
    GameServicesProxy* adapter = gameServiceProxy.get();
    if (adapter == nullptr)
        return;
    if (isSignedInToGameService) {
        // SubmitScore without a leaderboard passes the empty id, which goes to the adapter's
        // overload taking a number.
        if (leaderboardId.empty())
            adapter->SubmitScore(score, 0);
        else
            adapter->SubmitScore(score, leaderboardId);
        return;
    }
    // Must be tested before the prompt below, which sets the key. A first signed-out score of 1200
    // is kept and asks for a sign-in; a later 1500, still signed out, is neither kept nor sent.
    // Storing it before asking also means an answer that comes from within SignIn finds it.
    if (Preferences::GetInt(PROMPTED_KEY, 0) != 1)
        pendingScore_ = PendingScore{score, leaderboardId};
    PromptToLoginOnceToSubmitScore();
}

void GameServicesManager::PromptToLoginOnceToSubmitScore() {
    GameServicesProxy* adapter = gameServiceProxy.get();
    if (adapter == nullptr)
        return;
    if (Preferences::GetInt(PROMPTED_KEY, 0) != 1) {
        Debug::Log("GameServicesManager::PromptToLoginOnceToSubmitScore asks to sign in");
        adapter->SignIn();
    }
    // Saved whatever the player answers, so the question comes once and not again in later runs.
    Preferences::SetInt(PROMPTED_KEY, 1);
}

void GameServicesManager::UnlockAchievement(const std::string& achievementId) {
    if (!isSignedInToGameService)
        return;
    if (GameServicesProxy* adapter = gameServiceProxy.get())
        adapter->UnlockAchievement(achievementId);
}

// For a signed-out player the score submission of the same game must come first: without a pending
// score, the achievements are dropped.
void GameServicesManager::SubmiAchievement(float score) {
    if (!isSignedInToGameService) {
        // The sign-in a score submission just asked for brings this game's achievements along.
        if (pendingScore_)
            pendingAchievementScore_ = score;
        return;
    }
    const auto& achievements = GameServicesSettings::Get().achievements;
    // The thresholds must ascend, because the loop stops at the first one above the score, and
    // each belongs to the achievement at the same position in the settings. With thresholds of
    // 100, 200 and 300, a score of 250 would unlock the first two.
    for (size_t i = 0; i < std::size(ACHIEVEMENT_SCORES); ++i) {
        if (score < ACHIEVEMENT_SCORES[i])
            break;
        if (i >= achievements.size()) {
            Debug::LogError("GameServicesManager::SubmiAchievement: no achievement id ", i + 1, " in ",
                            GameServicesSettings::FILE);
            break;
        }
        // Lower achievements are sent again with every qualifying score; nothing here remembers
        // which are already unlocked.
        UnlockAchievement(achievements[i].id);
    }
}

void GameServicesManager::SendPending() {
    // Both values are taken out before anything is sent, so a sign-in outcome arriving during the
    // sending can't send them twice.
    const std::optional<PendingScore> score = std::exchange(pendingScore_, std::nullopt);
    const std::optional<float> achievements = std::exchange(pendingAchievementScore_, std::nullopt);
    if (score) {
        Debug::Log("GameServicesManager sends the score ", score->score, " kept for the sign-in");
        SubmitOrPrompt(score->score, score->leaderboardId);
    }
    if (achievements)
        SubmiAchievement(*achievements);
}

// --- Outcomes -------------------------------------------------------------------------------------

void GameServicesManager::OnSignInSucceeded() {
    Debug::Log("GameServicesManager::OnSignInSucceeded");
    Show(loginGameServiceButton, false);
    GameServicesProxy* adapter = gameServiceProxy.get();
    // Asks the adapter instead of relying on the call, since OnLoginButtonClicked also comes here
    // with a state that may be out of date.
    const bool signedIn = adapter != nullptr && adapter->IsSignedIn();
    if (signedIn) {
        // Set before SendPending, whose submissions would otherwise take the signed-out path.
        isSignedInToGameService = true;
        Show(achievementButton, true);
        Show(leaderboardButton, true);
        // Makes the next Start sign in by itself.
        Preferences::SetInt(SIGNED_IN_KEY, 1);
        SendPending();
    } else {
        Debug::Log(
            "GameServicesManager::OnSignInSucceeded not signed in, reactivating loginGameServiceButton");
        Show(loginGameServiceButton, true);
    }
    // Raised last, so subscribers find the buttons and the state up to date and the kept score
    // already handed over.
    if (signedIn && OnSignInSucceededEvent.HasSubscribers())
        OnSignInSucceededEvent.Raise();
}

void GameServicesManager::OnSignInFailed() {
    Debug::Log("GameServicesManager::OnSignInFailed");
    // A score kept for this sign-in is given up with it; a later successful sign-in won't send it.
    pendingScore_.reset();
    pendingAchievementScore_.reset();
    OnSignInFailedEvent.Raise();
}

// Leaves SIGNED_IN_KEY alone; only OnLogoutButtonClicked clears it.
void GameServicesManager::OnSignedOut() {
    Debug::Log("GameServicesManager::OnSignedOut");
    isSignedInToGameService = false;
    pendingScore_.reset();
    pendingAchievementScore_.reset();
    Show(loginGameServiceButton, true);
    Show(achievementButton, false);
    Show(leaderboardButton, false);
    OnSignedOutEvent.Raise();
}

void GameServicesManager::OnScoreSubmitted() {
    OnScoreSubmittedEvent.Raise();
}

void GameServicesManager::OnAchievementUpdated() {
    OnAchievementUpdatedEvent.Raise();
}

} // namespace wb
