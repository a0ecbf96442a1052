/*
 * Runs the title scene in the engine and drives it as a player would, by injected keys and pointer
 * presses, or more directly through button handlers and controller calls. After each action a test
 * steps the clock, because boards, dialogs and sign-in need time to change, and then reads what is
 * active, logged, stored or due to load next. The scene is loaded before each test and again
 * inside several of them, and every load replaces its objects, while static counters and the
 * stored preferences carry on. Pointers into the scene must therefore be fetched again after a
 * load.
 */
#include "ads/AdMobController.h"
#include "audio/MusicManager.h"
#include "board/GameEventManager.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "platform/DeviceInfo.h"
#include "progression/WorldButton.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"
#include "screens/GenericDialogController.h"
#include "screens/HelpBoardController.h"
#include "screens/InfoBoardController.h"
#include "screens/LoadingScreenController.h"
#include "screens/OptionsBoardController.h"
#include "screens/SliderBar.h"
#include "screens/SpriteFaderScript.h"
#include "screens/TitleBoardController.h"
#include "screens/TitleScreenController.h"
#include "screens/UIEvents.h"
#include "screens/YesNoDialogController.h"
#include "services/GameServicesManager.h"
#include "support/AdsFixture.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace wb::test {
namespace {

// The shipped title scene, loaded the way the game loads it, with the consent question answered.
class TitleSceneTest : public AdsTest {
protected:
    void SetUp() override {
        // The answer is stored before the scene loads, so the title's very first start already
        // finds it.
        StoreConsent("pa");
        LoadTitle();
    }
    // The model is static state that would reach the next test. Resetting it here also covers a TV
    // test that stops halfway.
    void TearDown() override { DeviceInfo::ResetModel(); }

    // Loads at once, then steps a frame before looking up the two controllers by path. A failed
    // ASSERT leaves only this function, not the test that called it.
    void LoadTitle() {
        ASSERT_TRUE(engine->scenes().LoadNow("TitleScene")) << engine->scenes().lastError();
        Step();
        title = Find<TitleScreenController>("ScreenController");
        board = Find<TitleBoardController>("TitleBoard");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(board, nullptr);
    }

    // Gives null both when the path finds no object and when the object lacks the component. The
    // lookup by path passes over switched-off objects, so a closed board cannot be fetched this
    // way.
    template <class T> static T* Find(const std::string& path) {
        GameObject* o = GameObject::Find(path);
        return o != nullptr ? o->GetComponent<T>() : nullptr;
    }
    static GenericButton* Button(const std::string& path) { return Find<GenericButton>(path); }
    // A path that finds nothing counts as not active, so a missing object and a switched-off one
    // give the same answer.
    static bool Active(const std::string& path) {
        GameObject* o = GameObject::Find(path);
        return o != nullptr && o->activeInHierarchy();
    }
    // Hands the click straight to the button's handler, with no pointer involved, so it works even
    // when something covers the button. Tests about what a player can reach inject mouse presses
    // instead.
    void Click(const std::string& path) {
        GenericButton* button = Button(path);
        ASSERT_NE(button, nullptr) << path;
        button->handler()->HandleButtonClick(button);
    }
    // Press and release get a frame each, so the game sees the key go down once and finds it up
    // again before the next press.
    void Key(KeyCode key) {
        Input::State().InjectKey(key, true);
        Step();
        Input::State().InjectKey(key, false);
        Step();
    }
    // Over every interstitial object: a shown one is replaced by a new one at once.
    int InterstitialShows() const {
        int shows = 0;
        for (const auto& ad : sdk->ads)
            shows += ad->format == AdFormat::Interstitial ? ad->shows : 0;
        return shows;
    }

    // Both belong to the loaded scene and are valid only until the next LoadTitle, which points
    // them at the new controllers.
    TitleScreenController* title = nullptr;
    TitleBoardController* board = nullptr;
};

TEST_F(TitleSceneTest, FromTheThirdStartOfTheTitleEachStartAsksForAnInterstitial) {
    StepSeconds(ScreenController::INTERSTITIAL_WAIT); // past the wait after launch
    // Running totals taken after each visit, so two equal neighbours mean that the later visit
    // showed nothing. 0, 0, 1, 1 stands for a single ad, shown at the third visit.
    std::vector<int> shows;
    for (int visit = 1; visit <= 4; ++visit) {
        // SetUp's load is the first visit, so only visits 2 to 4 load the scene again.
        if (visit > 1)
            LoadTitle();
        // The counter is static and outlives the scene, which is how it can reach 4 over four
        // loads.
        EXPECT_EQ(TitleScreenController::numberOfTimesThisScreenHasBeenVisited.get(), visit);
        shows.push_back(InterstitialShows());
        // The log is cleared at the end of each round, so a match belongs to this visit: none for
        // 1 and 2, one for 3 and 4. It records the asking, whether or not an ad is then shown.
        EXPECT_EQ(Debug::Contains("ScreenController::ShowInterstitial"), visit >= 3) << "visit " << visit;
        // Each start asks for the next one to be loaded; the network answers.
        sdk->Complete(AdFormat::Interstitial);
        Debug::ClearCapture();
    }
    // The fourth start asks too, but four minutes have not passed since the third one's: no second.
    EXPECT_EQ(shows, (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(TitleSceneTest, TheBackKeyClosesTheOpenBoardOrAsksToLeave) {
    // In view: the sliding options board stays on when parked, the others are switched off.
    auto inView = [](GameObject& shown) {
        auto* options = shown.GetComponent<OptionsBoardController>();
        return options != nullptr ? options->IsVisible() : shown.activeSelf();
    };
    struct Case {
        const char* what;
        // Takes the controller as an argument because each case loads the title again and so works
        // with a new one.
        std::function<void(TitleScreenController&)> open;
        const char* board;
    };
    const Case cases[] = {
        {"options", [](TitleScreenController& t) { t.ShowOptionsBoard(); }, "OptionsBoard"},
        {"help", [](TitleScreenController& t) { t.ShowHelpBoard(); }, "HelpBoard"},
        {"info", [](TitleScreenController& t) { t.ShowInfoBoard(); }, "InfoBoard"},
        {"level select", [](TitleScreenController& t) { t.ShowLevelSelectBoard(); }, "LevelSelectBoard"},
    };
    // With no board open the key asks to confirm leaving, and the title stays as it is.
    Key(KeyCode::Escape);
    EXPECT_EQ(UIEvents::VisibleDialogCount(), 1);
    EXPECT_TRUE(Active("TitleBoard"));
    EXPECT_FALSE(engine->quitRequested());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The new scene also takes away the question that the key press before it left open, so
        // the count of dialogs starts from 0 for this case.
        LoadTitle();
        c.open(*title);
        // The boards do not swap on the frame of the request. This leaves time for the whole
        // change before the state is read.
        StepSeconds(1.2);
        // Fetched while the board is open and kept, because most of these boards are switched off
        // when closed and could not be found by path afterwards.
        GameObject* open = GameObject::Find(c.board);
        ASSERT_NE(open, nullptr);
        ASSERT_FALSE(Active("TitleBoard"));
        ASSERT_TRUE(inView(*open));
        Key(KeyCode::Escape);
        StepSeconds(1.2);
        EXPECT_TRUE(Active("TitleBoard"));
        EXPECT_FALSE(inView(*open));
        EXPECT_EQ(UIEvents::VisibleDialogCount(), 0) << "no question while a board was open";
        // Closed again, the next key asks.
        Key(KeyCode::Escape);
        EXPECT_EQ(UIEvents::VisibleDialogCount(), 1);
    }
}

TEST_F(TitleSceneTest, TheLogoutButtonShowsAfterMoreThanTenTapsOnTheTitleAndTheOptionsButton) {
    const std::string logout = "TitleBoard/LogoutGameServiceButton";
    auto tapTitle = [&](int times) {
        for (int i = 0; i < times; ++i)
            Click("TitleBoard/TitlePlane");
    };
    EXPECT_FALSE(GameObject::Find(logout) != nullptr) << "hidden when the title is created";
    // Eleven is the first count above ten. The options button has not been tapped yet, so only one
    // of the two conditions holds.
    tapTitle(11);
    EXPECT_EQ(GameObject::Find(logout), nullptr) << "the title alone reveals nothing";
    for (int i = 0; i < 11; ++i) {
        Click("TitleBoard/OptionsButton");
        // Opening the options switches the title board off at once. It has to come back before the
        // next round can find the button by its path.
        title->ShowTitleBoard();
    }
    EXPECT_EQ(GameObject::Find(logout), nullptr) << "only a tap on the title reveals it";
    // Both counts are now past ten, but the check is made on a title tap, so it takes this twelfth
    // one to bring the button up.
    tapTitle(1);
    EXPECT_NE(GameObject::Find(logout), nullptr);

    // A new visit of the title counts from nothing.
    LoadTitle();
    EXPECT_EQ(title->numberOfTimesTitleIsClicked, 0);
    EXPECT_EQ(GameObject::Find(logout), nullptr);
}

TEST_F(TitleSceneTest, OnATvTheQuitIconSitsFurtherInFromTheRightAndLower) {
    // Lays the board out for the current device model and returns the icon's place as a copy. The
    // screen size stays the same between calls, so two results differ by the model's offset alone.
    auto quitAt = [&] {
        board->AdjustPosition();
        return GameObject::Find("TitleBoard/QuitIcon")->transform().position();
    };
    const Vec3 phone = quitAt();
    // Changing the model moves nothing by itself; the next AdjustPosition takes it into account.
    DeviceInfo::SetModel("AFTB");
    const Vec3 tv = quitAt();
    // The difference is TV minus phone, and world x grows to the right and y upwards. An offset
    // that brings the icon in from the right and lower is therefore negative on both axes.
    EXPECT_NEAR(tv.x - phone.x, TitleBoardController::TV_TOP_RIGHT_OFFSET.x, 1e-4f);
    EXPECT_NEAR(tv.y - phone.y, TitleBoardController::TV_TOP_RIGHT_OFFSET.y, 1e-4f);
    // The top-left corner moves in too: the help icon by its own offset across.
    const Vec3 help = GameObject::Find("TitleBoard/HelpIcon")->transform().position();
    // The help icon was read above while still in its TV place. After this reset and a new layout
    // the phone place is read, and the difference is again TV minus phone.
    DeviceInfo::ResetModel();
    board->AdjustPosition();
    EXPECT_NEAR(help.x - GameObject::Find("TitleBoard/HelpIcon")->transform().position().x,
                TitleBoardController::TV_TOP_LEFT_OFFSET.x, 1e-4f);
}

// Every button of the title board inside the screen, above the banner's strip, and none over another.
TEST_F(TitleSceneTest, AtEveryShapeOfScreenTheButtonsStayOnScreenAndApart) {
    // Width over height runs from 0.625 for 800x1280 to about 2.37 for 2560x1080. 800x500 has the
    // same 1.6 as 1280x800, but with fewer pixels.
    const std::pair<int, int> sizes[] = {{1280, 800}, {800, 1280}, {1920, 1080}, {2560, 1080}, {800, 500}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::State().SetSize(w, h);
        // The board needs frames to notice the new size and lay itself out before anything is
        // measured.
        Step(2);
        const Camera* camera = Camera::main();
        // Collider bounds are in world units, so the screen's lower left and upper right corners
        // are converted to world points first.
        const Vec3 low = camera->ScreenToWorldPoint(Vec3(0, 0, 0));
        const Vec3 high = camera->ScreenToWorldPoint(Vec3(static_cast<float>(w), static_cast<float>(h), 0));
        std::vector<std::pair<std::string, Bounds>> boxes;
        for (GenericButton* b : GameObject::Find("TitleBoard")->GetComponentsInChildren<GenericButton>()) {
            const Bounds box = b->GetComponent<Collider>()->bounds();
            EXPECT_GE(box.min().x, low.x - 1e-3f) << b->name();
            EXPECT_LE(box.max().x, high.x + 1e-3f) << b->name();
            EXPECT_LE(box.max().y, high.y + 1e-3f) << b->name();
            // The lower limit is raised by the height the board keeps free for the banner, so a
            // button may be on screen and still be too low.
            EXPECT_GE(box.min().y, low.y + board->bottomReserve - 1e-3f) << b->name() << " under the banner";
            for (const auto& [other, seen] : boxes) {
                // Two boxes are apart when a gap separates them on at least one axis. Touching
                // counts as apart: with one box ending at x 10 and the next starting at 10, 10 <=
                // 10.001 holds.
                const bool apart = box.max().x <= seen.min().x + 1e-3f ||
                                   seen.max().x <= box.min().x + 1e-3f ||
                                   box.max().y <= seen.min().y + 1e-3f || seen.max().y <= box.min().y + 1e-3f;
                EXPECT_TRUE(apart) << b->name() << " over " << other;
            }
            // Added only after the comparison, so no box is held against itself and each pair is
            // compared once.
            boxes.emplace_back(b->name(), box);
        }
        // With an empty or short list the loops above would pass without checking much, so a
        // minimum number of buttons is required.
        EXPECT_GE(boxes.size(), 12u);
    }
}

// Keys, a pad or a remote reach every button of each board from the board's first one.
TEST_F(TitleSceneTest, EveryButtonOfEveryBoardIsReachedByKeys) {
    for (const char* boardName : {"TitleBoard", "OptionsBoard", "HelpBoard", "InfoBoard"}) {
        SCOPED_TRACE(boardName);
        GameObject* boardObject = nullptr;
        // The help and info boards are switched off at this point and GameObject::Find would miss
        // them, so the scene's root objects are searched by name instead.
        for (GameObject* root : SceneManager::GetActiveScene().roots()) {
            if (root->name() == boardName)
                boardObject = root;
        }
        ASSERT_NE(boardObject, nullptr);
        auto* section = boardObject->GetComponent<SectionController>();
        ASSERT_TRUE(section->activeButton);
        // Follows the neighbour links as a graph, with `next` as the stack of buttons still to
        // visit. Neighbours usually point back at each other, and the walk ends because a button
        // already in `reached` is not expanded again.
        std::set<const GenericButton*> reached;
        std::vector<const GenericButton*> next = {section->activeButton.get()};
        while (!next.empty()) {
            const GenericButton* b = next.back();
            next.pop_back();
            // The null test comes first so that an empty link never enters the set. The insert
            // then reports false for a button seen before.
            if (b == nullptr || !reached.insert(b).second)
                continue;
            // A direction holds a list of neighbours, and each of them counts as reachable, not
            // just the first.
            for (const auto* list : {&b->tabbingLeft, &b->tabbingRight, &b->tabbingUp, &b->tabbingDown}) {
                for (const Ref<GenericButton>& n : *list)
                    next.push_back(n.get());
            }
        }
        for (const GenericButton* b : boardObject->GetComponentsInChildren<GenericButton>(true)) {
            // Disabled buttons need no path to them, and MoreGamesButton is exempt by name.
            if (b->isEnabled && b->name() != "MoreGamesButton") {
                EXPECT_TRUE(reached.count(b)) << b->gameObject()->path() << " is out of reach";
            }
        }
    }
}

TEST_F(TitleSceneTest, LayingOutAgainAfterAResizeLeavesTheMusicPlaying) {
    MusicManager* music = MusicManager::GetInstance();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->IsPlaying());
    const std::string track = music->GetPlayingAudioClip()->Name();
    EXPECT_EQ(track, "music_title");
    // Drops what was logged while the scene loaded, so a match below can only come from the new
    // layout.
    Debug::ClearCapture();
    Screen::State().SetSize(800, 1280);
    Step(2);
    // The track's name alone would not show a restart of the same track, so the log is checked for
    // the swap call as well.
    EXPECT_FALSE(Debug::Contains("MusicManager::SwapToDefaultMusic"));
    EXPECT_EQ(music->GetPlayingAudioClip()->Name(), track);
}

TEST_F(TitleSceneTest, BoardsSwitchBehindTheFader) {
    auto* fader = Find<SpriteFaderScript>("Fader");
    auto* sprite = Find<SpriteRenderer>("Fader");
    ASSERT_NE(fader, nullptr);
    EXPECT_FLOAT_EQ(sprite->color.a, 0) << "clear when the title opens";

    title->ShowHelpBoard();
    EXPECT_FALSE(Active("TitleBoard")) << "the title board goes at once";
    // Stops 0.1 seconds short of the switch: the fader is already opaque while the help board is
    // still off.
    StepSeconds(TitleScreenController::BOARD_SWITCH_DELAY - 0.1);
    EXPECT_FALSE(Active("HelpBoard")) << "the help board waits for the fader";
    EXPECT_NEAR(sprite->color.a, 1, 1e-3f) << "covered";
    // Now 0.05 seconds past the delay, since 0.1 were left and 0.15 are added.
    StepSeconds(0.15);
    EXPECT_TRUE(Active("HelpBoard"));
    // Covers the time the fader stays opaque and then its tween back to clear.
    StepSeconds(fader->delayInBetween + fader->tweenDuration);
    EXPECT_FLOAT_EQ(sprite->color.a, 0) << "and clear again";
    StepSeconds(DroppingBoardController::SHOW_SECONDS);
    // Kept as a reference because the board is switched off further down, where a lookup by path
    // would no longer find it.
    Transform& help = GameObject::Find("HelpBoard")->transform();
    EXPECT_NEAR(help.position().y, 0, 1e-4f);

    // Home: the board drops out of view and the title board comes back.
    Click("HelpBoard/HomeButton");
    StepSeconds(TitleScreenController::BOARD_SWITCH_DELAY + 0.05);
    EXPECT_FALSE(Active("HelpBoard"));
    EXPECT_TRUE(Active("TitleBoard"));
    StepSeconds(DroppingBoardController::HIDE_SECONDS);
    EXPECT_NEAR(help.position().y, -120, 1e-3f);
}

TEST_F(TitleSceneTest, EveryFifthOpeningOfTheLevelSelectBoardAsksForAnInterstitial) {
    for (int opening = 1; opening <= 10; ++opening) {
        Debug::ClearCapture();
        title->ShowLevelSelectBoard();
        // Only openings 5 and 10 may ask. The log is cleared at the top of each round, so an
        // earlier ask cannot count for this one.
        EXPECT_EQ(Debug::Contains("ScreenController::ShowInterstitial now="), opening % 5 == 0) << opening;
        StepSeconds(1);
        title->GotoMainMenu();
        StepSeconds(1);
    }
    // The counter holds the openings since the last ask, not the total: after ten of them it is
    // back at 0.
    EXPECT_EQ(TitleScreenController::numOfTimesLevelSelectBoardIsVisited.get(), 0);
}

// A locked world on the title's board of worlds says why it cannot be played, as on the world screen;
// the back key closes the message first and leaves the board only with a second press.
TEST_F(TitleSceneTest, ALockedWorldOnTheTitlesBoardSaysWhyAndTheBackKeyClosesThatFirst) {
    title->ShowLevelSelectBoard();
    StepSeconds(1);
    GameObject* world = GameObject::Find("LevelSelectBoard/WorldScrollingPlane/2");
    ASSERT_NE(world, nullptr);
    // A real pointer press at the world's place on the screen, so the way from the tap to the
    // locked world's message is tested too.
    Input::State().InjectMousePosition(
        Camera::main()->WorldToScreenPoint(world->transform().position()).xy());
    Input::State().InjectMouseButton(0, true);
    Step();
    Input::State().InjectMouseButton(0, false);
    StepSeconds(1);
    auto* message = Find<GenericDialogController>("CantPlayLevelDialog/MessageDialog");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->IsVisible());
    EXPECT_EQ(message->textField->text, WorldButton::FINISH_PREVIOUS_MESSAGE);

    Key(KeyCode::Escape);
    EXPECT_FALSE(message->IsVisible());
    EXPECT_TRUE(Active("LevelSelectBoard")) << "the first press answers the message only";
    // The second press comes after the message has had time to go, and it has to close the board
    // by itself.
    StepSeconds(1);
    Key(KeyCode::Escape);
    StepSeconds(1);
    EXPECT_FALSE(Active("LevelSelectBoard"));
}

TEST_F(TitleSceneTest, TheOptionsBoardOnTheTitleOffersAResetButNoRestartOrQuit) {
    // These can be looked up before the board is opened because it is parked out of view while
    // still active.
    EXPECT_TRUE(Active("OptionsBoard/ResetGame/ResetGameButton"));
    EXPECT_FALSE(Active("OptionsBoard/RestartButton"));
    EXPECT_FALSE(Active("OptionsBoard/QuitButton"));
    title->ShowOptionsBoard();
    StepSeconds(1.1);
    auto* slider = Find<SliderBar>("OptionsBoard/SoundVolume");
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value, 100);
    // The buttons beside the slider move it a step, and the whole scene hears the new volume.
    Click("OptionsBoard/SoundVolumeDown");
    Click("OptionsBoard/SoundVolumeDown");
    EXPECT_FLOAT_EQ(slider->value, 80);
    // The preference holds a fraction: two steps of 10 take the slider from 100 to 80, stored as
    // 0.8. The fallback of -1 lies outside the range, so a missing key cannot pass for a volume.
    EXPECT_FLOAT_EQ(Preferences::GetFloat("soundVolume", -1), 0.8f);
    Click("OptionsBoard/SoundVolumeUp");
    EXPECT_FLOAT_EQ(slider->value, 90);
    // The first press goes from 90 to 100 and the other two must leave it there.
    for (int i = 0; i < 3; ++i)
        Click("OptionsBoard/SoundVolumeUp");
    EXPECT_FLOAT_EQ(slider->value, 100) << "never above the top";
    // Back: the board slides out of view and its keys go quiet.
    Click("OptionsBoard/CloseOptionsDialogButton");
    StepSeconds(1.1);
    EXPECT_FALSE(Find<OptionsBoardController>("OptionsBoard")->IsVisible());
    EXPECT_TRUE(Active("OptionsBoard")) << "parked, not switched off";
    EXPECT_FALSE(Find<ButtonController>("OptionsBoard")->enabled());
    EXPECT_TRUE(Active("TitleBoard"));
}

TEST_F(TitleSceneTest, ResettingTheGameForgetsEverythingAndStartsAgainAtTheSplash) {
    // Stands for saved progress. It must survive the question and go only with the answer yes.
    Preferences::SetInt("level2isUnlocked", 1);
    title->ShowOptionsBoard();
    StepSeconds(1.1);
    Click("OptionsBoard/ResetGame/ResetGameButton");
    EXPECT_EQ(UIEvents::VisibleDialogCount(), 1) << "asked first";
    EXPECT_TRUE(Preferences::HasKey("level2isUnlocked"));
    GameObject* yes = nullptr;
    // The dialog sits under a root whose name does not matter here, so each root is asked for the
    // path below it.
    for (GameObject* root : SceneManager::GetActiveScene().roots()) {
        if (Transform* t = root->transform().Find("ResetGameConfirmDialog/Panel/Card/YesButton"))
            yes = t->gameObject();
    }
    ASSERT_NE(yes, nullptr);
    // The namespace is needed because the fixture's own Button function hides the engine's class
    // of that name.
    const auto* confirm = yes->GetComponent<wb::Button>();
    confirm->onClick.Invoke(*confirm);
    EXPECT_FALSE(Preferences::HasKey("level2isUnlocked"));
    EXPECT_FALSE(Preferences::HasKey("GDPR_npa")) << "the consent choice too";
    // Only the request is checked: this is the scene the loading screen is to open next.
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "Splash");
}

TEST_F(TitleSceneTest, TheLeaderboardWhileSignedOutSignsInFirstAndOpensOnceThatSucceeds) {
    GameServicesManager* services = GameServicesManager::GetInstance();
    ASSERT_NE(services, nullptr);
    ASSERT_FALSE(services->IsSignedIn());
    Click("TitleBoard/ButtonsPlane/IconRow/LeaderboardButton");
    // The wish is remembered in this flag while the sign-in runs, and it is cleared once served,
    // so a later sign-in does not open the board again.
    EXPECT_TRUE(title->shouldShowLeaderboardAfterGameServiceSignIn);
    StepSeconds(1.5); // the local service signs in after a moment
    EXPECT_TRUE(services->IsSignedIn());
    EXPECT_FALSE(title->shouldShowLeaderboardAfterGameServiceSignIn);
    EXPECT_TRUE(Active("GameServicesBoard")) << "the leaderboard opens by itself";
}

TEST_F(TitleSceneTest, AFailedSignInShowsTheCantLoginDialogAndNothingElse) {
    Click("TitleBoard/ButtonsPlane/IconRow/LeaderboardButton");
    // The failure is reported by hand in the same frame as the click, before the local service has
    // had time to succeed.
    GameServicesManager::GetInstance()->OnSignInFailed();
    EXPECT_TRUE(Active("CantLoginToGameServiceslDialog"));
    EXPECT_FALSE(title->shouldShowLeaderboardAfterGameServiceSignIn) << "a later sign-in opens nothing";
    StepSeconds(TitleScreenController::CANT_LOGIN_PUNCH_SECONDS + 0.1);
    EXPECT_FALSE(Active("GameServicesBoard"));
    // The dialog pops in with a change of scale and must settle at its normal size of 1.
    EXPECT_NEAR(GameObject::Find("CantLoginToGameServiceslDialog")->transform().localScale().x, 1, 1e-3f);
    Click("CantLoginToGameServiceslDialog/CloseCantLoginButton");
    EXPECT_FALSE(Active("CantLoginToGameServiceslDialog"));
}

// The could-not-sign-in card is the only thing a player can reach while it shows: a tap on the title
// behind it does nothing, the banner is taken off the screen, and the back key closes the card.
TEST_F(TitleSceneTest, TheCantLoginCardKeepsTheTitleAndTheBannerOutOfReach) {
    // The banner has to be loaded and showing first, otherwise its absence behind the card would
    // prove nothing.
    sdk->Complete(AdFormat::Banner);
    const auto banner = sdk->Latest(AdFormat::Banner);
    ASSERT_TRUE(banner && banner->showing);
    title->OnGameServicesSignInFailed();
    StepSeconds(TitleScreenController::CANT_LOGIN_PUNCH_SECONDS + 0.1);
    EXPECT_FALSE(banner->showing);

    GameObject* quit = GameObject::Find("TitleBoard/QuitIcon");
    ASSERT_NE(quit, nullptr);
    // Click would go past the card to the handler, so the tap is made with the pointer at the
    // icon's place on the screen.
    Input::State().InjectMousePosition(Camera::main()->WorldToScreenPoint(quit->transform().position()).xy());
    Input::State().InjectMouseButton(0, true);
    Step();
    Input::State().InjectMouseButton(0, false);
    StepSeconds(0.5);
    EXPECT_EQ(UIEvents::VisibleDialogCount(), 0) << "the quit icon behind the card was pressed";

    Key(KeyCode::Escape);
    EXPECT_FALSE(Active("CantLoginToGameServiceslDialog"));
    EXPECT_EQ(UIEvents::VisibleDialogCount(), 0) << "the back key closes the card, it does not ask to leave";
    EXPECT_TRUE(banner->showing);
}

TEST_F(TitleSceneTest, TheSavedPuzzleQuestionLeadsToTheFirstLevelOrTheLevelList) {
    YesNoDialogController* dialog = title->yesNoDialogController.get();
    ASSERT_NE(dialog, nullptr);
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        title->PromptToLoadGame();
        EXPECT_TRUE(dialog->IsVisible());
        Step();
        Click(std::string("ScreenYesNoDialog/YesNoDialog/") + (yes ? "YesButton" : "NoButton"));
        // The click sets the target scene at once; the loading screen itself becomes the active
        // scene a frame later.
        EXPECT_EQ(LoadingScreenController::nextSceneName.get(), yes ? "Level1" : "LevelSelectScene");
        Step();
        EXPECT_EQ(SceneManager::GetActiveScene().name(), LoadingScreenController::SCENE);
        LoadTitle();
        // The old dialog went with the replaced scene, so the pointer is taken from the new
        // controller for the second round.
        dialog = title->yesNoDialogController.get();
    }
}

// At namespace scope because the listeners are lambdas without captures, turned into plain
// function pointers by the unary plus, and so cannot refer to a local. It outlives the test, which
// is why the test clears it first.
std::vector<std::string> busHeard;

TEST_F(TitleSceneTest, F1PausesTheGameClockAndF2ResumesIt) {
    std::vector<std::string>& heard = busHeard;
    heard.clear();
    GameEventManager::GamePause->Add(+[] { busHeard.push_back("pause"); });
    GameEventManager::GameUnpause->Add(+[] { busHeard.push_back("unpause"); });
    Key(KeyCode::F2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "nothing to resume: the clock runs on";
    Key(KeyCode::F1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // Frames and key input go on while the time scale is 0, otherwise the game could not be
    // resumed by a key.
    Key(KeyCode::F2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // The leading "unpause" comes from the first F2: the event goes out even when nothing was
    // paused.
    EXPECT_EQ(heard, (std::vector<std::string>{"unpause", "pause", "unpause"}));
}

} // namespace
} // namespace wb::test
