/*
 * Drives the game services front through its buttons and submissions, with a recording adapter in
 * place of a real service. The adapter lists the calls it gets and, unless told to succeed, leaves
 * a sign-in open so that a test can deliver the outcome by hand. Two values in Preferences,
 * whether the player is signed in and whether the one prompt was used, carry the front's state
 * from launch to launch. Tests that loop over cases call Restart first, so that each case begins
 * with a fresh manager and adapter.
 */
#include "game/services/ServicesTestSupport.h"

namespace wb::test {
namespace {

// The buttons of a title screen, found by the front by their names.
struct TitleButtons {
    GameObject *login, *leaderboard, *achievement;
    // The tests create these before the manager, so the named objects are already there when it
    // looks for them.
    TitleButtons()
        : login(GameObject::Create("LoginGameServiceButton"))
        , leaderboard(GameObject::Create("LeaderboardButton"))
        , achievement(GameObject::Create("AchievementButton")) {}
    // Gives one character per button in the order sign-in, leaderboard, achievement: its letter
    // when active, a dash when hidden. "-BA" therefore means that the sign-in button alone is
    // hidden.
    std::string Shown() const {
        return std::string(login->activeSelf() ? "L" : "-") + (leaderboard->activeSelf() ? "B" : "-") +
               (achievement->activeSelf() ? "A" : "-");
    }
};

class GameServicesManagerTest : public ServicesTest {};

// --- Signing in and out ---------------------------------------------------------------------------

TEST_F(GameServicesManagerTest, ASignInRememberedFromTheLastLaunchIsMadeAgainTwoSecondsAfterTheStart) {
    for (const int stored : {1, 0}) {
        SCOPED_TRACE(stored);
        Restart();
        // Stored before the manager is made, as an earlier launch would have left it.
        Preferences::SetInt(GameServicesManager::SIGNED_IN_KEY, stored);
        GameServicesManager* manager = MakeManager();
        RecordingProxy* adapter = Recorder(manager);
        adapter->answer = RecordingProxy::Answer::Succeed;
        // Reading the clicks also resets their count. The result is dropped here so that the
        // counts below cover just the steps that follow.
        Clicks();
        // The two waits bracket the two-second delay: nothing may happen by 1.9 seconds, and the
        // sign-in must have been made by 2.1.
        StepSeconds(1.9);
        EXPECT_TRUE(adapter->calls.empty());
        StepSeconds(0.2);
        if (stored == 1) {
            EXPECT_EQ(adapter->calls, std::vector<std::string>{"SignIn"});
            EXPECT_EQ(Clicks(), 1) << "the automatic sign-in clicks like the button";
            EXPECT_TRUE(manager->IsSignedIn());
        } else {
            EXPECT_TRUE(adapter->calls.empty());
            EXPECT_EQ(Clicks(), 0);
        }
    }
}

TEST_F(GameServicesManagerTest, ButtonsFollowTheSignInAndItsOutcome) {
    TitleButtons buttons;
    GameServicesManager* manager = MakeManager();
    RecordingProxy* adapter = Recorder(manager);
    int succeeded = 0, failed = 0, signedOut = 0;
    GameObject* title = GameObject::Create("Title");
    manager->OnSignInSucceededEvent.Subscribe(*title, [&] { ++succeeded; });
    manager->OnSignInFailedEvent.Subscribe(*title, [&] { ++failed; });
    manager->OnSignedOutEvent.Subscribe(*title, [&] { ++signedOut; });

    // The recorder has no answer set yet, so the sign-in stays open and the outcomes below are
    // delivered by calling the adapter's callbacks directly.
    manager->OnLoginButtonClicked();
    EXPECT_TRUE(manager->loginGameServiceButtonWasClicked);
    EXPECT_EQ(buttons.Shown(), "-BA") << "the sign-in button waits hidden for the outcome";
    adapter->OnSignInFailed();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(buttons.Shown(), "-BA") << "a failure leaves it hidden until the next outcome";

    // The service reports success but says the player is not signed in: the button comes back.
    adapter->OnSignInSucceeded();
    // The adapter's own signed-in state is still false, and the front goes by that state rather
    // than by the callback. It shows the button again and does not raise its success event.
    EXPECT_EQ(buttons.Shown(), "LBA");
    EXPECT_FALSE(manager->IsSignedIn());
    EXPECT_EQ(succeeded, 0);
    EXPECT_TRUE(Debug::Contains("not signed in, reactivating loginGameServiceButton"));

    // From here the recorder answers within the click itself, so the results can be checked
    // without stepping the engine.
    adapter->answer = RecordingProxy::Answer::Succeed;
    // Both buttons were visible all along. Hiding them by hand makes the "-BA" below prove that a
    // successful sign-in shows them.
    buttons.leaderboard->SetActive(false);
    buttons.achievement->SetActive(false);
    manager->OnLoginButtonClicked();
    EXPECT_EQ(buttons.Shown(), "-BA");
    EXPECT_TRUE(manager->IsSignedIn());
    EXPECT_EQ(Preferences::GetInt(GameServicesManager::SIGNED_IN_KEY), 1);
    EXPECT_EQ(succeeded, 1);

    // Signed in already: the button only runs the success again.
    adapter->calls.clear();
    manager->OnLoginButtonClicked();
    EXPECT_TRUE(adapter->calls.empty());
    EXPECT_EQ(succeeded, 2);

    // Signing out undoes each effect of the sign-in: the two service buttons hide, the sign-in
    // button returns, the clicked flag is cleared and the stored value goes back to 0.
    manager->OnLogoutButtonClicked();
    EXPECT_EQ(adapter->calls, std::vector<std::string>{"SignOut"});
    EXPECT_EQ(buttons.Shown(), "L--");
    EXPECT_FALSE(manager->IsSignedIn());
    EXPECT_FALSE(manager->loginGameServiceButtonWasClicked);
    EXPECT_EQ(signedOut, 1);
    EXPECT_EQ(Preferences::GetInt(GameServicesManager::SIGNED_IN_KEY), 0);
}

TEST_F(GameServicesManagerTest, SigningOutStoresNotSignedInEvenWhenNobodyWasSignedIn) {
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        Restart();
        // Starting from 1 means that the 0 read at the end must have been written by the logout.
        Preferences::SetInt(GameServicesManager::SIGNED_IN_KEY, 1);
        GameServicesManager* manager = MakeManager();
        RecordingProxy* adapter = Recorder(manager);
        // The stored 1 schedules the automatic sign-in. Cancelling it keeps the signed-out case
        // signed out and its call list empty.
        manager->CancelInvoke();
        if (signedIn) {
            adapter->answer = RecordingProxy::Answer::Succeed;
            manager->OnLoginButtonClicked();
            adapter->calls.clear();
        }
        Clicks();
        manager->OnLogoutButtonClicked();
        // The default of -1 tells a stored 0 from a key that is missing.
        EXPECT_EQ(Preferences::GetInt(GameServicesManager::SIGNED_IN_KEY, -1), 0);
        EXPECT_EQ(Clicks(), 1);
        // The adapter hears of a sign-out when somebody was signed in; otherwise the front settles
        // the matter by itself.
        EXPECT_EQ(adapter->calls,
                  signedIn ? std::vector<std::string>{"SignOut"} : std::vector<std::string>{});
    }
}

TEST_F(GameServicesManagerTest, TheLeaderboardAndAchievementButtonsShowWhenSignedInAndAskToSignInOtherwise) {
    struct Case {
        bool signedIn;
        // A pointer to the button's handler lets the same loop body run all four combinations.
        void (GameServicesManager::*tap)();
        const char* expected;
    };
    const Case cases[] = {{false, &GameServicesManager::OnLeaderboardButtonClicked, "SignIn"},
                          {false, &GameServicesManager::OnAchievementButtonClicked, "SignIn"},
                          {true, &GameServicesManager::OnLeaderboardButtonClicked, "ShowLeaderboard"},
                          {true, &GameServicesManager::OnAchievementButtonClicked, "ShowAchievement"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Restart();
        GameServicesManager* manager = MakeManager();
        RecordingProxy* adapter = Recorder(manager);
        if (c.signedIn) {
            adapter->answer = RecordingProxy::Answer::Succeed;
            manager->OnLoginButtonClicked();
            adapter->calls.clear();
        }
        // Drops the click that signing in has made, so that the tap alone is counted.
        Clicks();
        (manager->*c.tap)();
        // The whole list is compared: a signed-out tap asks to sign in and does not also try to
        // show the page.
        EXPECT_EQ(adapter->calls, std::vector<std::string>{c.expected});
        EXPECT_EQ(Clicks(), 1);
    }
}

TEST_F(GameServicesManagerTest, TheBaseAdapterIsAServiceNobodyCanSignInTo) {
    TitleButtons buttons;
    // Names the base class itself as the adapter. The front counts it as available, unlike having
    // no adapter, yet its sign-in gives neither success nor failure.
    GameServicesManager* manager = MakeManager("GameServicesProxy");
    ASSERT_TRUE(manager->IsAvailable());
    int outcomes = 0;
    GameObject* title = GameObject::Create("Title");
    manager->OnSignInSucceededEvent.Subscribe(*title, [&] { ++outcomes; });
    manager->OnSignInFailedEvent.Subscribe(*title, [&] { ++outcomes; });
    Clicks();

    manager->OnLeaderboardButtonClicked();
    StepSeconds(3);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(outcomes, 0) << "the sign-in it asks for never answers";
    EXPECT_FALSE(manager->IsSignedIn());
    EXPECT_EQ(buttons.Shown(), "LBA") << "nothing else changes";

    // These go through the signed-out path, including the prompt to sign in, and must leave the
    // state as it was.
    manager->SubmitScore(40);
    manager->SubmiAchievement(40);
    EXPECT_FALSE(manager->IsSignedIn());
    EXPECT_EQ(Preferences::GetInt(GameServicesManager::SIGNED_IN_KEY), 0);
}

TEST_F(GameServicesManagerTest, WithoutAnAdapterEveryButtonOnlyClicksAndLogs) {
    GameServicesManager* manager = MakeManager("");
    EXPECT_FALSE(manager->IsAvailable());
    EXPECT_TRUE(Debug::Contains("adapter none found"));
    Clicks();
    manager->OnLoginButtonClicked();
    manager->OnLeaderboardButtonClicked();
    manager->OnAchievementButtonClicked();
    manager->SubmitScore(30);
    // Three buttons were pressed, so three clicks: submitting a score makes no sound of its own.
    EXPECT_EQ(Clicks(), 3);
    EXPECT_FALSE(manager->IsSignedIn());
    // With no adapter to ask, the one prompt is not spent, so the stored flag remains 0.
    EXPECT_EQ(Preferences::GetInt(GameServicesManager::PROMPTED_KEY), 0);
}

// --- Submissions ----------------------------------------------------------------------------------

TEST_F(GameServicesManagerTest, ScoreAchievementsUnlockUpToTheScoreReached) {
    struct Case {
        float score;
        size_t unlocked;
    };
    // The scores sit on both sides of the limits. 9 unlocks nothing and 10 unlocks the first, so
    // reaching a limit is enough; 99.5 still gives four, so scores are not rounded up to 100; 250
    // gives no more than the five there are.
    const Case cases[] = {{9, 0}, {10, 1}, {49, 3}, {50, 4}, {99.5f, 4}, {100, 5}, {250, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        Restart();
        GameServicesManager* manager = MakeManager();
        RecordingProxy* adapter = Recorder(manager);
        adapter->answer = RecordingProxy::Answer::Succeed;
        manager->OnLoginButtonClicked();
        adapter->calls.clear();
        manager->SubmiAchievement(c.score);
        std::vector<std::string> expected;
        // Unlocks are expected in the order of the settings, starting with the first. A score of
        // 50, for example, sends the ids at 0 to 3.
        for (size_t i = 0; i < c.unlocked; ++i)
            expected.push_back("Unlock " + AchievementId(i));
        EXPECT_EQ(adapter->calls, expected);
    }
}

TEST_F(GameServicesManagerTest, SignedInScoresGoToTheirLeaderboardAndSignedOutAchievementsAreDropped) {
    GameServicesManager* manager = MakeManager();
    RecordingProxy* adapter = Recorder(manager);
    // Marks the prompt as used. Otherwise the signed-out score below would ask to sign in and the
    // call list would not stay empty.
    Preferences::SetInt(GameServicesManager::PROMPTED_KEY, 1);
    manager->SubmiAchievement(60);
    manager->UnlockAchievement(AchievementId(0));
    manager->SubmitScore(12);
    EXPECT_TRUE(adapter->calls.empty()) << "signed out, with the one prompt used up";

    adapter->answer = RecordingProxy::Answer::Succeed;
    manager->OnLoginButtonClicked();
    adapter->calls.clear();
    manager->SubmitScore(12);
    manager->SubmitScore(30, LeaderboardId(1));
    // A score without a leaderboard goes out by index, recorded as "#0", while one with an id goes
    // out under that id.
    EXPECT_EQ(adapter->calls,
              (std::vector<std::string>{"SubmitScore 12 #0", "SubmitScore 30 " + LeaderboardId(1)}));
}

TEST_F(GameServicesManagerTest, OnlyTheFirstSignedOutScoreInTheGamesLifeAsksToSignIn) {
    // The prompt flag has to outlive the Restart below, since the second half of the test depends
    // on it.
    KeepPreferencesOnDisk();
    GameServicesManager* manager = MakeManager();
    RecordingProxy* adapter = Recorder(manager);
    manager->SubmitScore(5);
    manager->SubmitScore(6);
    manager->SubmitScore(7, LeaderboardId(1));
    // Three scores, one request: the flag is set by the first, and naming another leaderboard does
    // not earn a second prompt.
    EXPECT_EQ(adapter->calls, std::vector<std::string>{"SignIn"});
    EXPECT_EQ(Preferences::GetInt(GameServicesManager::PROMPTED_KEY), 1);

    Restart();
    // The earlier pointers belong to the launch that has ended, so both are fetched again.
    manager = MakeManager();
    adapter = Recorder(manager);
    manager->SubmitScore(8);
    manager->PromptToLoginOnceToSubmitScore();
    EXPECT_TRUE(adapter->calls.empty()) << "the next launch remembers the prompt was used";
}

TEST_F(GameServicesManagerTest, TheScoreThatAskedToSignInIsSentWithItsAchievementsOnceSignedIn) {
    GameServicesManager* manager = MakeManager();
    RecordingProxy* adapter = Recorder(manager);
    // The arcade's game over: the score, then the achievements, while signed out.
    manager->SubmitScore(23);
    manager->SubmiAchievement(23);
    // Neither the score nor the achievements reach the adapter yet; the front holds them until the
    // sign-in is answered.
    ASSERT_EQ(adapter->calls, std::vector<std::string>{"SignIn"});
    // Must be set before the callback, because the front asks the adapter whether the player is
    // really signed in.
    adapter->signedIn = true;
    adapter->OnSignInSucceeded();
    // The score goes first, then the achievements it reaches. 23 is enough for the first two.
    EXPECT_EQ(adapter->calls,
              (std::vector<std::string>{"SignIn", "SubmitScore 23 #0", "Unlock " + AchievementId(0),
                                        "Unlock " + AchievementId(1)}));

    // Sent once: a later sign-in brings nothing along, and a failed one forgets what it was for.
    adapter->calls.clear();
    adapter->OnSignInSucceeded();
    EXPECT_TRUE(adapter->calls.empty());
}

TEST_F(GameServicesManagerTest, AFailedPromptedSignInDropsTheScoreItWasFor) {
    GameServicesManager* manager = MakeManager();
    RecordingProxy* adapter = Recorder(manager);
    manager->SubmitScore(23);
    adapter->OnSignInFailed();
    adapter->calls.clear();
    adapter->answer = RecordingProxy::Answer::Succeed;
    manager->OnLoginButtonClicked();
    // The list holds the new sign-in and nothing after it: the failure cleared the waiting score,
    // so a later success has nothing to send.
    EXPECT_EQ(adapter->calls, std::vector<std::string>{"SignIn"});
}

// --- One front for the whole run ------------------------------------------------------------------

TEST_F(GameServicesManagerTest, ALaterScenesFrontGivesWayAndTheFirstTakesThatScenesButtons) {
    ASSERT_TRUE(engine->scenes().LoadNow("ServicesTitle")) << engine->scenes().lastError();
    Step();
    GameServicesManager* first = GameServicesManager::GetInstance();
    ASSERT_NE(first, nullptr);
    RecordingProxy* adapter = Recorder(first);
    // The id is kept rather than the button, because the button goes away with its scene and the
    // comparison comes after the second load.
    const uint64_t oldButton = first->leaderboardButton->instanceId();

    ASSERT_TRUE(engine->scenes().LoadNow("ServicesTitle"));
    Step();
    EXPECT_EQ(GameServicesManager::GetInstance(), first);
    EXPECT_TRUE(Debug::Contains("GameServicesManager Destroying new instance"));
    EXPECT_EQ(FindObjectsOfType<GameServicesManager>(true).size(), 1u);
    ASSERT_TRUE(first->leaderboardButton);
    // A different id shows that the surviving front has taken the new scene's button and does not
    // still hold the old one.
    EXPECT_NE(first->leaderboardButton->instanceId(), oldButton);
    EXPECT_EQ(first->leaderboardButton.get(), GameObject::Find("Buttons/LeaderboardButton"));
    EXPECT_EQ(first->loginGameServiceButton.get(), GameObject::Find("Buttons/LoginGameServiceButton"));

    // Still one subscription: an outcome reaches the front once.
    int succeeded = 0;
    GameObject* title = GameObject::Create("Title");
    first->OnSignInSucceededEvent.Subscribe(*title, [&] { ++succeeded; });
    adapter->signedIn = true;
    adapter->OnSignInSucceeded();
    EXPECT_EQ(succeeded, 1);
    EXPECT_TRUE(first->IsSignedIn());
    EXPECT_TRUE(first->leaderboardButton->activeSelf());

    // Letting go of the buttons empties the front's reference to them.
    first->ReleaseButtons();
    EXPECT_FALSE(first->leaderboardButton);
}

} // namespace
} // namespace wb::test
