/*
 * Runs the shipped service prefab from the front's buttons down to what is stored and shown. A
 * request passes from the front to the local adapter, which answers sign-ins after a delay,
 * records scores and unlocks through LocalGameServiceStore, and opens the board or the popup. The
 * store keeps its data in Preferences, so tests can read results, or plant damaged ones, without
 * going through the front. Requests made straight to the adapter need a finished sign-in, which
 * SignedInService provides. The last tests cover the switched-off service and the parsing of the
 * settings.
 */
#include "game/services/ServicesTestSupport.h"
#include "support/ErrorWatch.h"

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UIEvents.h"
#include "services/GameServicesBoard.h"
#include "services/LocalGameServiceStore.h"
#include "services/LocalGameServicesProxy.h"
#include "util/QvPopupManager.h"
#include "util/QvTimedTextPopup.h"

namespace wb::test {
namespace {

// The shipped service prefab: the front, the local adapter and the achievement popups.
class LocalGameServicesTest : public ServicesTest {
protected:
    // Fixes the screen size before any interface is built, so that layout and the tap position
    // worked out from it are the same on each run.
    LocalGameServicesTest() { Screen::State().SetSize(1280, 800); }

    // The step lets the new components start before a test uses them. The result is null when the
    // prefab cannot be made or has no manager on its root.
    GameServicesManager* MakeService() {
        GameObject* o = SceneManager::Instantiate("prefabs/GameServices");
        Step();
        return o != nullptr ? o->GetComponent<GameServicesManager>() : nullptr;
    }
    // The adapter is looked up on the front's own object, so both must sit on the root of the
    // prefab.
    static LocalGameServicesProxy* Local(GameServicesManager* m) {
        return m->gameObject()->GetComponent<LocalGameServicesProxy>();
    }
    // Signs in through the front and waits for the local service's answer.
    GameServicesManager* SignedInService() {
        GameServicesManager* m = MakeService();
        m->OnLoginButtonClicked();
        // Thirty steps are one second, which has to exceed the adapter's sign-in delay. The check
        // after it is an EXPECT because a fatal assertion cannot be used in a function that
        // returns a value.
        Step(30);
        EXPECT_TRUE(m->IsSignedIn());
        return m;
    }
    static std::vector<float> Scores(const std::vector<LocalScore>& board) {
        std::vector<float> scores;
        for (const LocalScore& s : board)
            scores.push_back(s.score);
        return scores;
    }
    // Finds the board by its object's name. Null stands for no open board, which the tests use to
    // check that it was closed or did not open.
    static GameServicesBoard* OpenBoard() {
        GameObject* o = GameObject::Find("GameServicesBoard");
        return o != nullptr ? o->GetComponent<GameServicesBoard>() : nullptr;
    }
    // Collects the text of the child with the given name from each visible row, from top to
    // bottom. Hidden rows are skipped, so an empty board gives an empty list. A row without that
    // child gives "?", which makes the comparison fail instead of reading through a null pointer.
    static std::vector<std::string> RowTexts(const GameServicesBoard& board, const std::string& label) {
        std::vector<std::string> texts;
        for (GameObject* row : board.rows->children()) {
            if (!row->activeSelf())
                continue;
            Transform* t = row->transform().Find(label);
            texts.push_back(t != nullptr ? t->gameObject()->GetComponent<Text>()->text : "?");
        }
        return texts;
    }
};

TEST_F(LocalGameServicesTest, SigningInAlwaysSucceedsAfterAShortWaitEvenWhileTheGameIsPaused) {
    GameServicesManager* manager = MakeService();
    LocalGameServicesProxy* local = Local(manager);
    ASSERT_NE(local, nullptr);
    int succeeded = 0;
    GameObject* title = GameObject::Create("Title");
    manager->OnSignInSucceededEvent.Subscribe(*title, [&] { ++succeeded; });
    // Scaled time now stands still, so the sign-in can finish only if its delay runs on unscaled
    // time.
    Time::SetTimeScale(0);
    manager->OnLoginButtonClicked();
    manager->OnLeaderboardButtonClicked(); // asks again while the first is under way
    EXPECT_TRUE(local->isSigningIn);
    // Stops two steps short of the delay, at 30 steps a second, and then goes one past it. A delay
    // of 0.5 seconds, for example, would be 15 steps: still open after 13, done after 16.
    Step(static_cast<int>(local->signInDelay * 30) - 2);
    EXPECT_FALSE(manager->IsSignedIn());
    Step(3);
    EXPECT_TRUE(manager->IsSignedIn());
    // Two requests were made but one success arrives, so the second neither starts another sign-in
    // nor restarts the wait.
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(Preferences::GetInt(GameServicesManager::SIGNED_IN_KEY), 1);

    manager->OnLogoutButtonClicked();
    EXPECT_FALSE(local->IsSignedIn());
    EXPECT_FALSE(manager->IsSignedIn());
}

TEST_F(LocalGameServicesTest, EachLeaderboardKeepsItsBestTenInOrderAcrossLaunches) {
    KeepPreferencesOnDisk();
    GameServicesManager* manager = SignedInService();
    // Twelve scores for ten places. The first ten fill the board, then 99 pushes out the 1 and the
    // last 12 pushes out the 3. Both 40s and all three 12s stay, since equal scores are not
    // merged.
    for (float score : {5, 40, 12, 40, 3, 77, 12, 60, 8, 1, 99, 12})
        manager->SubmitScore(score);
    // Would rank ninth on the first board, but must appear on the second alone.
    manager->SubmitScore(7, LeaderboardId(1));
    const std::vector<float> best = {99, 77, 60, 40, 40, 12, 12, 12, 8, 5};
    EXPECT_EQ(Scores(LocalGameServiceStore::ReadBoard(LeaderboardId(0))), best);
    EXPECT_EQ(LocalGameServiceStore::ReadBoard(LeaderboardId(0)).front().date,
              LocalGameServiceStore::Today());

    Restart();
    // Read straight from the store without making a service, so what is found can only come from
    // the saved preferences.
    EXPECT_EQ(Scores(LocalGameServiceStore::ReadBoard(LeaderboardId(0))), best);
    EXPECT_EQ(Scores(LocalGameServiceStore::ReadBoard(LeaderboardId(1))), std::vector<float>{7});
}

TEST_F(LocalGameServicesTest, EqualScoresKeepTheOrderTheyWereMadeIn) {
    ExpectError("a score that is not a number is not recorded");
    // AddScore returns the place taken, counted from 0, or -1 when the score is not kept. The
    // second 10 lands behind the first at 1, while 11 goes ahead of both.
    EXPECT_EQ(LocalGameServiceStore::AddScore("board", 10, "2025-01-01"), 0);
    EXPECT_EQ(LocalGameServiceStore::AddScore("board", 10, "2025-01-02"), 1);
    EXPECT_EQ(LocalGameServiceStore::AddScore("board", 11, "2025-01-03"), 0);
    // Seven scores of 50 bring the board to exactly ten: 50 seven times, 11, then the two 10s. One
    // more 10 would go behind its equals to place 10, just past the end, so it is refused.
    for (int i = 0; i < 7; ++i)
        LocalGameServiceStore::AddScore("board", 50, "2025-02-01");
    EXPECT_EQ(LocalGameServiceStore::AddScore("board", 10, "2025-01-04"), -1) << "below ten better ones";
    const std::vector<LocalScore> board = LocalGameServiceStore::ReadBoard("board");
    ASSERT_EQ(board.size(), 10u);
    EXPECT_EQ(board[8], (LocalScore{10, "2025-01-01"}));
    EXPECT_EQ(board[9], (LocalScore{10, "2025-01-02"}));
    // Not-a-number compares false with any score and so has no place in the order; the store
    // refuses it with an error.
    EXPECT_EQ(LocalGameServiceStore::AddScore("board", std::nanf(""), "2025-01-05"), -1);
}

TEST_F(LocalGameServicesTest, ADamagedStoredBoardReadsAsEmptyWithAnErrorAndTakesNewScores) {
    // Two kinds of damage have messages of their own: text that cannot be parsed, and valid JSON
    // of the wrong shape.
    ExpectError("the stored \"localAchievements\" is damaged");
    ExpectError("the stored \"localAchievements\" is not a table of achievements");
    ExpectError("the stored \"localLeaderboard_board\" is damaged");
    ExpectError("the stored \"localLeaderboard_board\" is not a list of scores");
    // In turn: no JSON at all, an object instead of a list, a score that is text, entries that are
    // bare numbers, and an entry without a score.
    const char* damaged[] = {"not json", R"({"score": 3})", R"([{"score": "three", "date": "x"}])", "[1, 2]",
                             R"([{"date": "2025-01-01"}])"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        Restart();
        Preferences::SetString(std::string(LocalGameServiceStore::BOARD_KEY_PREFIX) + "board", text);
        EXPECT_TRUE(LocalGameServiceStore::ReadBoard("board").empty());
        EXPECT_TRUE(Debug::Contains("LocalGameServiceStore: the stored \"localLeaderboard_board\""));
        // Place 0 on a board that then holds just the 4 shows that the damaged text is replaced,
        // not added to.
        EXPECT_EQ(LocalGameServiceStore::AddScore("board", 4, "2025-01-01"), 0);
        EXPECT_EQ(Scores(LocalGameServiceStore::ReadBoard("board")), std::vector<float>{4});
    }
    // A list instead of a table, a day that is a number instead of text, and JSON that is cut off.
    for (const char* text : {"[1]", R"({"a": 3})", "{"}) {
        SCOPED_TRACE(text);
        Restart();
        Preferences::SetString(LocalGameServiceStore::ACHIEVEMENTS_KEY, text);
        EXPECT_TRUE(LocalGameServiceStore::ReadAchievements().empty());
        EXPECT_TRUE(Debug::Contains("the stored \"localAchievements\""));
    }
}

TEST_F(LocalGameServicesTest, AnUnlockIsKeptWithItsDayAndAnnouncedOnceByThePopup) {
    KeepPreferencesOnDisk();
    GameServicesManager* manager = SignedInService();
    // The popup starts out inactive, so the search has to include inactive children.
    auto* popup = GameObject::Find("AchievementPopups")->GetComponentInChildren<QvTimedTextPopup>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    // 12 reaches the first achievement and no other, so the stored table has exactly one entry,
    // dated today.
    manager->SubmiAchievement(12);
    EXPECT_EQ(LocalGameServiceStore::ReadAchievements(),
              (std::map<std::string, std::string>{{AchievementId(0), LocalGameServiceStore::Today()}}));
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->textField->text, GameServicesSettings::Get().achievements[0].title);

    StepSeconds(popup->durationIsSeconds + 0.1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The front sends the unlock again on each submission; it is the record of earlier unlocks
    // that keeps the popup from showing twice.
    manager->SubmiAchievement(12);
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "unlocked already: nothing to announce";

    Restart();
    EXPECT_EQ(LocalGameServiceStore::ReadAchievements().count(AchievementId(0)), 1u);
}

TEST_F(LocalGameServicesTest, UnknownIdsAndSignedOutRequestsChangeNothing) {
    ExpectError("no leaderboard");
    ExpectError("no achievement");
    GameServicesManager* manager = MakeService();
    LocalGameServicesProxy* local = Local(manager);
    // Called on the adapter directly, because the front would hold back signed-out requests
    // itself. The adapter has to refuse them on its own.
    local->SubmitScore(10, 0);
    local->UnlockAchievement(0);
    EXPECT_TRUE(LocalGameServiceStore::ReadBoard(LeaderboardId(0)).empty()) << "signed out";
    EXPECT_TRUE(LocalGameServiceStore::ReadAchievements().empty());

    manager->OnLoginButtonClicked();
    Step(30);
    // Both ways of naming a target are tried: an index past the end or below zero, and an id that
    // is not in the settings. Each must be refused without storing anything or opening a board.
    local->SubmitScore(10, 7);
    local->SubmitScore(10, "no-such-board");
    local->UnlockAchievement(-1);
    local->UnlockAchievement("no-such-achievement");
    local->ShowLeaderboard("no-such-board");
    EXPECT_TRUE(Debug::Contains("no leaderboard 7"));
    EXPECT_TRUE(Debug::Contains("no leaderboard \"no-such-board\""));
    EXPECT_TRUE(Debug::Contains("no achievement \"no-such-achievement\""));
    EXPECT_TRUE(LocalGameServiceStore::ReadAchievements().empty());
    EXPECT_EQ(OpenBoard(), nullptr);
}

// --- The board ------------------------------------------------------------------------------------

TEST_F(LocalGameServicesTest, TheLeaderboardButtonOpensABoardOfTheBestScoresOverEverything) {
    auto* hub = GameObject::Create("UIEvents")->AddComponent<UIEvents>();
    auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = GameObject::Create("SceneCanvas");
    canvas->AddComponent<Canvas>();
    // Two selectable buttons in the scene behind the board give the arrow keys somewhere wrong to
    // go if the selection is not confined.
    for (const char* name : {"PlayButton", "OptionsButton"}) {
        GameObject* sceneButton = GameObject::Create(name, canvas);
        sceneButton->AddComponent<RectTransform>()->sizeDelta = {200, 80};
        sceneButton->AddComponent<Button>();
    }
    GameServicesManager* manager = SignedInService();
    for (float score : {12, 30, 7})
        manager->SubmitScore(score);

    manager->OnLeaderboardButtonClicked();
    GameServicesBoard* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    Step();
    EXPECT_EQ(board->page, "Leaderboard");
    // The scores were submitted as 12, 30, 7, so the rows show the stored ranking and not the
    // order of play.
    EXPECT_EQ(RowTexts(*board, "Score"), (std::vector<std::string>{"30", "12", "7"}));
    EXPECT_EQ(RowTexts(*board, "Rank"), (std::vector<std::string>{"1.", "2.", "3."}));
    EXPECT_EQ(RowTexts(*board, "Date")[0], GameServicesBoard::FormatDate(LocalGameServiceStore::Today()));
    EXPECT_FALSE(board->emptyText->gameObject()->activeSelf());
    EXPECT_EQ(hub->visibleDialogCount, 1) << "the scene counts it as an open dialog";
    // The keyboard's selection starts on the close button and keeps to the board's own controls.
    EXPECT_EQ(events->currentSelectedGameObject(), board->closeButton.get());
    // The key is held for one step and released for the next, so that each round counts as a new
    // press. The selection is checked after each one, as a single press might stay inside the
    // board by chance.
    for (KeyCode key : {KeyCode::LeftArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::DownArrow}) {
        Input::State().InjectKey(key, true);
        Step();
        Input::State().InjectKey(key, false);
        Step();
        ASSERT_NE(events->currentSelectedGameObject(), nullptr);
        GameObject* selected = events->currentSelectedGameObject();
        EXPECT_TRUE(selected->transform().IsChildOf(&board->transform())) << selected->path();
        const Transform* mark = selected->transform().Find("Highlighter");
        EXPECT_TRUE(mark != nullptr && mark->gameObject()->activeInHierarchy())
            << selected->path() << " does not show that it is selected";
    }
    // The ad banner along the bottom stays under the board: a tap on it is the board's.
    GameObject* banner = SceneManager::Instantiate("prefabs/HouseAdBanner");
    ASSERT_NE(banner, nullptr);
    Step();
    Transform* strip = banner->transform().Find("Strip");
    ASSERT_NE(strip, nullptr);
    // The tap is aimed at the middle of the banner's strip in screen coordinates, where board and
    // banner overlap.
    Input::State().InjectMousePosition(
        strip->gameObject()->GetComponent<RectTransform>()->GetScreenRect().center());
    Input::State().InjectMouseButton(0, true);
    Step();
    Input::State().InjectMouseButton(0, false);
    Step();
    // Pressing a control selects it, so the current selection tells which of the two received the
    // tap.
    EXPECT_NE(events->currentSelectedGameObject(), strip->gameObject())
        << "the banner took a tap over the board";

    // A score made while it is open shows at once; the achievements tab lists every achievement.
    manager->SubmitScore(50);
    Step();
    // 50 beats the 30 at the top, so the refreshed list must begin with it.
    EXPECT_EQ(RowTexts(*board, "Score").front(), "50");
    board->OnAchievementsTab();
    Step();
    // On this page the Date label shows the state of an achievement. All five are still locked
    // despite the 50 points, because SubmitScore records a score and unlocks nothing; that is the
    // work of SubmiAchievement.
    EXPECT_EQ(RowTexts(*board, "Date"), std::vector<std::string>(5, "Locked"));
    EXPECT_EQ(board->subtitleText->text, "0 of 5 unlocked");

    Input::State().InjectKey(KeyCode::Escape, true);
    Step();
    Input::State().InjectKey(KeyCode::Escape, false);
    Step();
    EXPECT_EQ(OpenBoard(), nullptr);
    // Closing must take back the count that opening added, or the scene would go on believing that
    // a dialog is open.
    EXPECT_EQ(hub->visibleDialogCount, 0);

    manager->OnAchievementButtonClicked();
    ASSERT_NE(OpenBoard(), nullptr);
    EXPECT_EQ(OpenBoard()->page, "Achievements");
}

TEST_F(LocalGameServicesTest, AnEmptyLeaderboardSaysSo) {
    GameServicesManager* manager = SignedInService();
    Local(manager)->ShowLeaderboard();
    GameServicesBoard* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    Step();
    EXPECT_TRUE(RowTexts(*board, "Score").empty());
    // With no rows to show, the message takes their place; the board still opens.
    EXPECT_TRUE(board->emptyText->gameObject()->activeSelf());
}

TEST_F(LocalGameServicesTest, BoardDatesReadAsDayMonthAndYear) {
    // The day loses its leading zero and the month becomes a short name. Text that is not a date,
    // or has a month such as 13, comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {{"2025-06-01", "1 Jun 2025"},
                                                         {"2024-12-31", "31 Dec 2024"},
                                                         {"2025-13-01", "2025-13-01"},
                                                         {"", ""},
                                                         {"yesterday", "yesterday"}};
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(GameServicesBoard::FormatDate(stored), shown) << stored;
}

// --- No game service ------------------------------------------------------------------------------

TEST_F(LocalGameServicesTest, WithGameServicesOffTheSceneRunsOnTheBaseAdapter) {
    // Switched off before the prefab is made, since the front picks its adapter as it starts.
    GameServicesProxy::SetServicesEnabled(false);
    GameServicesManager* manager = MakeService();
    ASSERT_TRUE(manager->IsAvailable());
    EXPECT_EQ(manager->gameServiceProxy->GetType().name, "GameServicesProxy");
    manager->OnLeaderboardButtonClicked();
    manager->OnLoginButtonClicked();
    // Two seconds, twice the wait that is enough for a local sign-in elsewhere in these tests.
    Step(60);
    EXPECT_FALSE(manager->IsSignedIn());
    // The local adapter is still on the object but was not chosen, so neither button may have
    // started its sign-in.
    EXPECT_FALSE(Local(manager)->isSigningIn);
    EXPECT_EQ(OpenBoard(), nullptr);
}

// --- Settings -------------------------------------------------------------------------------------

TEST_F(LocalGameServicesTest, TheShippedSettingsNameTwoLeaderboardsAndFiveAchievementsOfTheServicesLength) {
    const GameServicesSettings& settings = GameServicesSettings::Get();
    EXPECT_EQ(settings.leaderboards.size(), 2u);
    ASSERT_EQ(settings.achievements.size(), 5u);
    for (const GameServiceEntry& a : settings.achievements) {
        EXPECT_EQ(a.id.size(), GameServicesSettings::ACHIEVEMENT_ID_LENGTH) << a.id;
        EXPECT_FALSE(a.description.empty()) << a.id;
    }
    // Problems found while reading settings are logged under this name, so its absence means that
    // the shipped file was read without complaint.
    EXPECT_FALSE(Debug::Contains("GameServicesSettings"));
}

TEST_F(LocalGameServicesTest, BadSettingsAreReportedAndWhatCanBeReadIsKept) {
    ExpectError("GameServicesSettings: ");
    struct Case {
        const char* text;
        size_t leaderboards, achievements;
        const char* logged;
    };
    // Each case gives the text, how many leaderboards and achievements survive, and the message
    // expected. A missing list does not cost the other one its entries, and an item without an id
    // is skipped while the next is kept. An id of the wrong length is reported but still counted,
    // as "SHORT" shows.
    const Case cases[] = {
        {"{", 0, 0, "cannot read"},
        {"[]", 0, 0, "cannot read"},
        {R"({"ads": {}})", 0, 0, "has no section \"gameServices\""},
        {R"({"gameServices": {"leaderboards": [{"id": "LB"}]}})", 1, 0, "no list \"achievements\""},
        {R"({"gameServices": {"leaderboards": [{"title": "no id"}, {"id": "LB"}], "achievements": []}})", 1,
         0, "item 0 has no id"},
        {R"({"gameServices": {"leaderboards": [], "achievements": [{"id": "SHORT"}]}})", 0, 1,
         "is not 18 characters long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a message logged by an earlier case could satisfy the check of a later
        // one.
        Debug::ClearCapture();
        const GameServicesSettings s = GameServicesSettings::Parse(c.text, "test");
        EXPECT_EQ(s.leaderboards.size(), c.leaderboards);
        EXPECT_EQ(s.achievements.size(), c.achievements);
        EXPECT_TRUE(Debug::Contains(c.logged));
    }
}

} // namespace
} // namespace wb::test
