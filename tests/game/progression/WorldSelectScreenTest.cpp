#include "ads/AdMobController.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/render/TextMesh.h"
#include "progression/CantPlayLevelDialogController.h"
#include "progression/LevelManager.h"
#include "progression/ScrollingPlane.h"
#include "progression/SwipingPlane.h"
#include "progression/WorldButton.h"
#include "progression/WorldSelectScreenController.h"
#include "screens/ButtonController.h"
#include "screens/LoadingScreenController.h"
#include "screens/MessageDialogController.h"
#include "screens/YesNoDialogController.h"
#include "support/AdsFixture.h"
#include "util/Util.h"

namespace wb {
namespace {

// The shipped world-select scene with the consent question answered and ads going to a recorder.
class WorldSelectScreenTest : public test::AdsTest {
protected:
    WorldSelectScreenTest() { StoreConsent("pa"); }

    WorldSelectScreenController* Load(int width = 1280, int height = 800) {
        Screen::State().SetSize(width, height);
        SceneManager::LoadScene("WorldSelectScene");
        Step(2);
        return Screen();
    }
    static WorldSelectScreenController* Screen() {
        GameObject* o = GameObject::Find("ScreenController");
        return o != nullptr ? o->GetComponent<WorldSelectScreenController>() : nullptr;
    }
    static GenericButton* Button(const std::string& path) {
        GameObject* o = SceneManager::GetActiveScene().FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o != nullptr ? o->GetComponent<GenericButton>() : nullptr;
    }
    static WorldButton* World(int n) {
        GameObject* o = GameObject::Find(std::to_string(n));
        return o != nullptr ? o->GetComponent<WorldButton>() : nullptr;
    }
    void TapAt(Vec3 world) {
        Input::State().InjectMousePosition(Camera::main()->WorldToScreenPoint(world).xy());
        Input::State().InjectMouseButton(0, true);
        Step();
        Input::State().InjectMouseButton(0, false);
        Step();
    }
    void Tap(const Component* c) {
        ASSERT_NE(c, nullptr);
        TapAt(c->transform().position());
    }
    void Key(KeyCode key) {
        Input::State().InjectKey(key, true);
        Input::State().InjectKey(key, false);
        Step();
    }
    static GenericButton* Active() { return Screen()->buttonController->activeButton.get(); }
    static std::string TextOf(const char* path) {
        return SceneManager::GetActiveScene().FindPath(path)->GetComponent<TextMesh>()->text;
    }
};

// Every third start of the screen in a run asks for an interstitial one second in, regardless of
// the usual spacing; the others only set the ads up.
TEST_F(WorldSelectScreenTest, EveryThirdStartShowsAForcedInterstitial) {
    std::vector<int> shownOn;
    for (int visit = 1; visit <= 7; ++visit) {
        Load();
        sdk->Complete(AdFormat::Interstitial);
        const int before = sdk->Latest(AdFormat::Interstitial)->shows;
        StepSeconds(1.1);
        if (sdk->Latest(AdFormat::Interstitial)->shows > before)
            shownOn.push_back(visit);
    }
    EXPECT_EQ(shownOn, (std::vector<int>{3, 6}));
    EXPECT_EQ(WorldSelectScreenController::numberOfTimesThisScreenHasBeenVisited.get(), 7);
}

// The carrot offer: the control asks on the yes/no dialog; yes shows the rewarded video, and a video
// watched to its end pays 25 carrots with a word of thanks; one closed early pays nothing.
TEST_F(WorldSelectScreenTest, TheRewardedOfferPays25OrNothingWhenClosedEarly) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        LevelManager::SetAvailableCoins(3);
        WorldSelectScreenController* screen = Load();
        sdk->Complete(AdFormat::Rewarded);
        ASSERT_TRUE(screen->IsRewardAdAvailable());
        Tap(Button("WorldScrollingPlaneTopBar/Right/MoreCarrotsButton"));
        StepSeconds(0.5);
        YesNoDialogController* offer = screen->yesNoDialogController.get();
        ASSERT_NE(offer, nullptr);
        EXPECT_TRUE(offer->IsVisible());
        EXPECT_EQ(offer->textField->text, WorldSelectScreenController::OFFER_TEXT);
        Tap(Button("ScreenYesNoDialog/YesNoDialog/YesButton"));
        StepSeconds(0.5);
        EXPECT_TRUE(sdk->Latest(AdFormat::Rewarded)->showing);
        EXPECT_TRUE(WorldSelectScreenController::isVideoPlaying.get());
        sdk->Close(AdFormat::Rewarded, watched);
        Step();
        EXPECT_FALSE(WorldSelectScreenController::isVideoPlaying.get());
        EXPECT_EQ(LevelManager::GetAvailableCoins(), watched ? 28 : 3);
        EXPECT_EQ(screen->messageDialog->IsVisible(), watched);
        if (watched) {
            EXPECT_EQ(screen->messageDialog->textField->text, "You received 25 carrots");
            EXPECT_EQ(TextOf("WorldScrollingPlaneTopBar/Right/Carrots/CarrotCount"), "28");
        } else {
            EXPECT_TRUE(Debug::Contains("V4VC FAILED!"));
        }
    }
}

// No answer but yes shows a video, and with none ready the player hears so.
TEST_F(WorldSelectScreenTest, TheOfferWithoutAReadyVideoSaysSo) {
    WorldSelectScreenController* screen = Load();
    screen->PromptToWatchVideo();
    StepSeconds(0.6);
    Tap(Button("ScreenYesNoDialog/YesNoDialog/NoButton"));
    StepSeconds(1.0);
    EXPECT_FALSE(screen->messageDialog->IsVisible());
    screen->PromptToWatchVideo();
    StepSeconds(0.6);
    Tap(Button("ScreenYesNoDialog/YesNoDialog/YesButton"));
    StepSeconds(0.5);
    EXPECT_TRUE(screen->messageDialog->IsVisible());
    EXPECT_EQ(screen->messageDialog->textField->text, WorldSelectScreenController::NO_VIDEO_TEXT);
}

// From the back button keys jump onto the page in view: down to its first world, right to its last,
// up and left to the first of its second row; a short last page stands in its last world.
TEST_F(WorldSelectScreenTest, KeysFromTheHomeButtonJumpOntoThePageInView) {
    const struct {
        int page;
        KeyCode key;
        const char* world;
    } cases[] = {
        {1, KeyCode::DownArrow, "1"},  {1, KeyCode::RightArrow, "10"}, {1, KeyCode::UpArrow, "6"},
        {1, KeyCode::LeftArrow, "6"},  {2, KeyCode::DownArrow, "11"},  {2, KeyCode::RightArrow, "20"},
        {3, KeyCode::DownArrow, "21"}, {3, KeyCode::RightArrow, "24"}, {3, KeyCode::UpArrow, "24"},
    };
    WorldSelectScreenController* screen = Load();
    GenericButton* home = Button("WorldScrollingPlaneTopBar/Left/HomeButton");
    for (const auto& c : cases) {
        screen->activePageNumber = c.page;
        screen->buttonController->SetActiveButton(home);
        StepSeconds(0.3);
        Key(c.key);
        ASSERT_NE(Active(), nullptr);
        EXPECT_EQ(Active()->name(), c.world) << "page " << c.page;
        StepSeconds(1.0);
    }
}

// Moving the highlight past a page's last world pages the carousel there; the arrows page too, and
// show only where there is a page to go to.
TEST_F(WorldSelectScreenTest, TheCarouselFollowsTheHighlightAndTheArrowsPage) {
    WorldSelectScreenController* screen = Load();
    ASSERT_NE(screen->swipingPlane, nullptr);
    EXPECT_EQ(screen->pageCount, 3);
    screen->buttonController->SetActiveButton(World(10));
    StepSeconds(0.3);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Active()->name(), "11");
    StepSeconds(1.0);
    EXPECT_EQ(screen->activePageNumber, 2);
    EXPECT_EQ(screen->swipingPlane->currentItemIndex, 1);
    EXPECT_NEAR(World(11)->transform().position().x, World(1)->transform().position().x + 26, 1e-3)
        << "world 11 stands where world 1 stood";
    GameObject* next = SceneManager::GetActiveScene().FindPath("PageArrows/Right/NextButton");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->activeSelf());
    Tap(next->GetComponent<GenericButton>());
    EXPECT_TRUE(Util::IsTouchDetected()) << "a press of the pointer puts the screen in touch mode";
    StepSeconds(1.0);
    EXPECT_EQ(screen->activePageNumber, 3);
    EXPECT_FALSE(next->activeSelf()) << "no page after the last";
    Tap(Button("PageArrows/Left/PrevButton"));
    StepSeconds(1.0);
    EXPECT_EQ(screen->activePageNumber, 2);
}

// Back, Home and Menu return to the title through the relay; with a dialog open the first press
// closes it.
TEST_F(WorldSelectScreenTest, BackHomeAndMenuReturnToTheTitle) {
    for (const KeyCode key : {KeyCode::Escape, KeyCode::Home, KeyCode::Menu}) {
        WorldSelectScreenController* screen = Load();
        screen->PromptToWatchVideo();
        StepSeconds(0.5);
        Key(key);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "WorldSelectScene");
        EXPECT_FALSE(GenericDialogController::isDialogVisible.get());
        Key(key);
        EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "TitleScene");
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "LoadingScene");
    }
}

// A world bought with carrots starts its level a second later. Until then the list is on its way out:
// a video started in that second would end after the list has gone, with no one left to pay its
// carrots, and another world's message would be swept away with the list.
TEST_F(WorldSelectScreenTest, ABoughtWorldOnItsWayToItsLevelTakesNoOtherTap) {
    for (const char* second : {"WorldScrollingPlaneTopBar/Right/MoreCarrotsButton", "3"}) {
        SCOPED_TRACE(second);
        Restart();
        StoreConsent("pa");
        LevelManager::SetAvailableCoins(20);
        LevelManager::SetBeaten(1);
        WorldSelectScreenController* screen = Load();
        sdk->Complete(AdFormat::Rewarded);
        Tap(World(2));
        StepSeconds(0.3);
        ASSERT_TRUE(LevelManager::IsUnlocked(2)) << "bought";
        if (std::string(second) == "3")
            Tap(World(3));
        else
            Tap(Button(second));
        StepSeconds(0.3);
        EXPECT_FALSE(GenericDialogController::isDialogVisible.get());
        EXPECT_FALSE(screen->yesNoDialogController->IsVisible());
        EXPECT_FALSE(screen->messageDialog->IsVisible());
        for (int frame = 0; frame < 60 && SceneManager::GetActiveScene().name() != "LoadingScene"; ++frame)
            Step();
        EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "Level2");
        EXPECT_EQ(LevelManager::GetAvailableCoins(), 15);
        EXPECT_FALSE(sdk->Latest(AdFormat::Rewarded)->showing);
    }
}

// At every size the bars stay inside the safe area (the bottom one above the banner), the list hangs
// under the top bar, and the first row of worlds shows whole between the bars and across the screen.
TEST_F(WorldSelectScreenTest, TheLayoutKeepsTheListBetweenTheBarsAtEverySize) {
    const struct { int w, h; } sizes[] = {{1280, 800}, {800, 1280}, {1920, 1080}, {2560, 1080}, {800, 500}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Load(s.w, s.h);
        StepSeconds(0.6);
        Camera* camera = Camera::main();
        const float top = camera->ScreenToWorldPoint(Vec3(0, static_cast<float>(s.h), 0)).y;
        const float bottom = camera->ScreenToWorldPoint(Vec3(0, 0, 0)).y;
        const float left = camera->ScreenToWorldPoint(Vec3(0, 0, 0)).x;
        const float right = camera->ScreenToWorldPoint(Vec3(static_cast<float>(s.w), 0, 0)).x;
        const Bounds topBar =
            GameObject::Find("WorldScrollingPlaneTopBar")->GetComponent<Collider>()->bounds();
        const Bounds bottomBar =
            GameObject::Find("WorldScrollingPlaneBottomBar")->GetComponent<Collider>()->bounds();
        EXPECT_NEAR(topBar.max().y, top, 1e-3);
        EXPECT_GT(bottomBar.min().y, bottom + 0.5f) << "room for the banner";
        for (int n = 1; n <= 5; ++n) {
            const Bounds b = World(n)->GetComponent<Collider>()->bounds();
            if (World(n)->transform().position().y < World(1)->transform().position().y - 0.1f)
                continue; // a later row (portrait)
            EXPECT_LE(b.max().y, topBar.min().y + 1e-3) << n;
            EXPECT_GE(b.min().y, bottomBar.max().y - 1e-3) << n;
            EXPECT_GE(b.min().x, left) << n;
            EXPECT_LE(b.max().x, right) << n;
        }
        const Bounds home =
            Button("WorldScrollingPlaneTopBar/Left/HomeButton")->GetComponent<Collider>()->bounds();
        const Bounds more =
            Button("WorldScrollingPlaneTopBar/Right/MoreCarrotsButton")->GetComponent<Collider>()->bounds();
        EXPECT_GE(home.min().x, left);
        EXPECT_LE(more.max().x, right);
    }
}

// A locked world explains itself in the can't-play dialog, which then stands over the list: a tap on
// another world starts nothing, and its OK (by tap or by key) or back closes it, leaving the list.
TEST_F(WorldSelectScreenTest, ALockedWorldsMessageStandsOverTheListUntilItIsClosed) {
    enum class Close { Tap, Enter, Back };
    for (const Close close : {Close::Tap, Close::Enter, Close::Back}) {
        SCOPED_TRACE(static_cast<int>(close));
        Restart();
        StoreConsent("pa");
        Load();
        Tap(World(2));
        StepSeconds(0.3);
        auto* dialog = FindObjectOfType<CantPlayLevelDialogController>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->IsVisible());
        EXPECT_EQ(dialog->textField->text, WorldButton::FINISH_PREVIOUS_MESSAGE);
        EXPECT_EQ(GenericDialogController::CurrentlyVisibleDialog(), dialog);

        Tap(World(1));
        StepSeconds(0.3);
        EXPECT_FALSE(World(1)->IsInvoking("LaunchLevel")) << "the list takes no tap under the message";
        EXPECT_TRUE(dialog->IsVisible());

        if (close == Close::Tap)
            Tap(Button("CantPlayLevelDialog/CantPlayLevelDialog/OkButton"));
        else
            Key(close == Close::Enter ? KeyCode::Return : KeyCode::Escape);
        StepSeconds(0.6);
        EXPECT_FALSE(dialog->IsVisible());
        EXPECT_FALSE(GenericDialogController::isDialogVisible.get());
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "WorldSelectScene");
        EXPECT_TRUE(World(2)->isLocked);
    }
}

} // namespace
} // namespace wb
