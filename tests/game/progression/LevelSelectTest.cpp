#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/render/TextMesh.h"
#include "progression/LevelButton.h"
#include "progression/LevelManager.h"
#include "progression/LevelSelectBoardController.h"
#include "progression/LevelSelectScreenController.h"
#include "progression/LoadingBoardController.h"
#include "progression/LoadingLevelSelectorScreenController.h"
#include "progression/ScrollingPlane.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"
#include "screens/GenericDialogController.h"
#include "screens/LoadingScreenController.h"
#include "support/AdsFixture.h"

namespace wb {
namespace {

// Stands in for the title screen the level-select board returns to.
class TitleStandIn : public ScreenController {
    WB_COMPONENT(TitleStandIn, ScreenController)
public:
    static void Describe(ClassInfo<TitleStandIn>& c) { WB_OPERATION(c, GotoMainMenu); }
    int mainMenuCalls = 0;
    void GotoMainMenu() { ++mainMenuCalls; }
    void Start() override {}
};

class LevelSelectTest : public test::AdsTest {
protected:
    LevelSelectTest() { StoreConsent("pa"); }

    static GameObject* At(const std::string& path) { return SceneManager::GetActiveScene().FindPath(path); }
    static std::string TextOf(const GameObject* o, const std::string& child) {
        return o->transform().Find(child)->gameObject()->GetComponent<TextMesh>()->text;
    }
    void Tap(const GameObject* o) {
        ASSERT_NE(o, nullptr);
        Input::State().InjectMousePosition(
            Camera::main()->WorldToScreenPoint(o->transform().position()).xy());
        Input::State().InjectMouseButton(0, true);
        Step();
        Input::State().InjectMouseButton(0, false);
        Step();
    }
    void Key(KeyCode key) {
        Input::State().InjectKey(key, true);
        Input::State().InjectKey(key, false);
        Step();
    }

    // The shipped board in a scene whose title screen is a stand-in; started, so hidden.
    LevelSelectBoardController* MakeBoard() {
        title = GameObject::Create("ScreenController")->AddComponent<TitleStandIn>();
        GameObject* o = SceneManager::Instantiate("prefabs/LevelSelectBoard");
        Step();
        return o->GetComponent<LevelSelectBoardController>();
    }
    TitleStandIn* title = nullptr;
};

// Every fourth opening of the board in one visit of the title asks for an interstitial, whatever
// the usual spacing; the board starts hidden and shows the player's total score.
TEST_F(LevelSelectTest, TheBoardAsksForAnInterstitialOnEveryFourthOpening) {
    Preferences::SetInt(LevelManager::LevelKey(1, "bestScore"), 1200);
    Preferences::SetInt(LevelManager::LevelKey(2, "bestScore"), 34);
    LevelSelectBoardController* board = MakeBoard();
    EXPECT_FALSE(board->gameObject()->activeSelf());
    EXPECT_EQ(board->totalScore, 1234);
    EXPECT_EQ(TextOf(board->gameObject(), "WorldScrollingPlane/Anchor1/TotalScore"), "1234");
    std::vector<int> askedOn;
    for (int opening = 1; opening <= 8; ++opening) {
        board->SetupAds();
        sdk->Complete(AdFormat::Interstitial);
        const int before = sdk->Latest(AdFormat::Interstitial)->shows;
        board->Show();
        if (sdk->Latest(AdFormat::Interstitial)->shows > before)
            askedOn.push_back(opening);
        EXPECT_TRUE(board->gameObject()->activeSelf());
        board->Hide();
        Step();
    }
    EXPECT_EQ(askedOn, (std::vector<int>{4, 8}));
}

// Home, the back key and the Menu key take the title back to its main menu; the header goes once
// the list is scrolled up.
TEST_F(LevelSelectTest, TheBoardReturnsToTheMainMenuAndHidesItsHeaderWhenScrolled) {
    LevelSelectBoardController* board = MakeBoard();
    board->Show();
    StepSeconds(0.6);
    Tap(board->transform().Find("WorldScrollingPlaneTopBar/Left/HomeButton")->gameObject());
    StepSeconds(0.3);
    EXPECT_EQ(title->mainMenuCalls, 1);
    for (const KeyCode key : {KeyCode::Escape, KeyCode::Home, KeyCode::Menu})
        Key(key);
    EXPECT_EQ(title->mainMenuCalls, 4);

    ScrollingPlane* list = board->worldScrollingPanel.get();
    Step();
    EXPECT_TRUE(board->headerText->activeSelf());
    Vec3 p = list->transform().position();
    list->transform().SetPosition(p + Vec3(0, 2, 0));
    Step();
    EXPECT_FALSE(board->headerText->activeSelf());
}

// Keys reach every button of the board, and the list scrolls to show the highlighted world.
TEST_F(LevelSelectTest, KeysReachTheBoardsButtonsAndTheListFollows) {
    LevelSelectBoardController* board = MakeBoard();
    board->Show();
    StepSeconds(0.6);
    ButtonController* keys = board->buttonController.get();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->activeButton->name(), "1");
    Key(KeyCode::UpArrow);
    EXPECT_EQ(keys->activeButton->name(), "HomeButton");
    Key(KeyCode::DownArrow);
    EXPECT_EQ(keys->activeButton->name(), "1");
    const float top = board->worldScrollingPanel->transform().position().y;
    for (int i = 0; i < 3; ++i) {
        StepSeconds(0.25);
        Key(KeyCode::DownArrow);
    }
    StepSeconds(0.5);
    EXPECT_EQ(keys->activeButton->name(), "19");
    EXPECT_GT(board->worldScrollingPanel->transform().position().y, top) << "scrolled to show the last row";
    // Past the last row down falls to the right.
    Key(KeyCode::DownArrow);
    EXPECT_EQ(keys->activeButton->name(), "20");
}

// The level-select scene shows the stored progress: best scores, and locks on every level not yet
// open. An open level plays "Level" + n through the relay; a locked one shakes the can't-play
// dialog into view until its sixth press, which plays it without changing what is stored.
TEST_F(LevelSelectTest, TheLevelSelectSceneShowsTheProgressStoreAndLeadsToTheLevels) {
    LevelManager::SetUnlocked(2);
    Preferences::SetInt(LevelManager::LevelKey(2, "bestScore"), 512);
    SceneManager::LoadScene("LevelSelectScene");
    Step(2);
    for (const auto& [n, locked, score] :
         {std::tuple{1, false, ""}, std::tuple{2, false, "512"}, std::tuple{3, true, ""}}) {
        GameObject* o = At("LevelScrollingPlane/" + std::to_string(n));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetComponent<LevelButton>()->isLocked, locked) << n;
        EXPECT_EQ(o->transform().Find("LockIcon")->gameObject()->activeSelf(), locked) << n;
        EXPECT_EQ(TextOf(o, "ScoreText"), score) << n;
    }
    GameObject* dialog = At("CantPlayLevelDialog/MessageDialog");
    GameObject* third = At("LevelScrollingPlane/3");
    for (int press = 1; press <= 5; ++press) {
        Tap(third);
        StepSeconds(0.3);
        EXPECT_TRUE(dialog->activeSelf()) << press;
        EXPECT_GT(Tween::Count(dialog), 0) << "shaking";
        dialog->GetComponent<GenericDialogController>()->HideWithoutAnimation();
        Step();
    }
    Tap(third);
    StepSeconds(0.3);
    EXPECT_EQ(LevelManager::levelNo.get(), 3);
    EXPECT_FALSE(LevelManager::IsUnlocked(3)) << "nothing stored";
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "Level3");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LoadingScene");
}

// Back, by the button or the key, goes straight to the title scene; the banner stays hidden here.
TEST_F(LevelSelectTest, TheLevelSelectSceneGoesBackToTheTitle) {
    for (const bool byKey : {true, false}) {
        SceneManager::LoadScene("LevelSelectScene");
        Step(2);
        if (byKey) {
            Key(KeyCode::Escape);
        } else {
            Tap(At("LevelScrollingPlaneTopBar/Left/BackButton"));
            StepSeconds(0.3);
        }
        Step();
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "TitleScene");
    }
    EXPECT_TRUE(Debug::Contains("ScreenController::HideBannerAd"));
}

// The short relay loads the level select on its fourth frame; the loading board pops into the
// middle in a tenth of a second, also with the game clock stopped.
TEST_F(LevelSelectTest, TheShortRelayAndTheLoadingBoard) {
    GameObject::Create("Relay")->AddComponent<LoadingLevelSelectorScreenController>();
    Step(3);
    EXPECT_NE(SceneManager::GetActiveScene().name(), "LevelSelectScene");
    Step();
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LevelSelectScene");

    GameObject* o = GameObject::Create("LoadingBoard");
    o->transform().SetPosition({0, 12, 3});
    auto* board = o->AddComponent<LoadingBoardController>();
    Step();
    EXPECT_FALSE(o->activeSelf());
    Time::SetTimeScale(0);
    board->Show();
    Step(5); // the game clock stands still; the board moves on the real one
    EXPECT_TRUE(o->activeSelf());
    EXPECT_NEAR(o->transform().position().y, 0, 1e-4);
    EXPECT_FLOAT_EQ(o->transform().position().z, 3);
}

} // namespace
} // namespace wb
