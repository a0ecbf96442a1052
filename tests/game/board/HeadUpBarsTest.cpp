/*
 * Checks where the top bar and the tool bar put their parts for a given screen, and how they show
 * score, time and a sliding bar. Each test builds the objects by name, adds the component and then
 * steps the engine once, which lets it find its parts and lay them out. Expected places are worked
 * out from the camera's half height of 5 and the screen's aspect ratio. Later steps advance time
 * for the score pulse and the slide.
 */
#include "board/GameEventManager.h"
#include "board/GameUI.h"
#include "board/TopBar.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/EngineRegistry.h"
#include "engine/Screen.h"
#include "engine/render/TextMesh.h"
#include "game/GameRegistry.h"
#include "platform/DeviceInfo.h"
#include "support/EngineFixture.h"

namespace wb::test {
namespace {

// A 1280 x 800 screen and a GUI camera 10 units high around the origin: the screen's edges are 8
// units left and right of it.
class HeadUpBarsTest : public EngineTest {
protected:
    // The component types are registered before the objects are made. An orthographic size of 5 is
    // half the view's height, so half the width is 5 * 1280 / 800 = 8.
    HeadUpBarsTest() {
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
        Screen::State().SetSize(1280, 800);
        GameObject* gui = GameObject::Create("GUICamera");
        gui->transform().SetPosition({0, 0, -10});
        gui->AddComponent<Camera>()->orthographicSize = 5;
    }
    static GameObject* Child(const std::string& name, GameObject* parent, Vec3 at = {},
                             Vec3 scale = {1, 1, 1}) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform().SetLocalPosition(at);
        o->transform().SetLocalScale(scale);
        return o;
    }
    // Compares local positions, so for a child the expected values are relative to its parent.
    static void ExpectAt(const GameObject* o, Vec3 expected, const char* what) {
        const Vec3 p = o->transform().localPosition();
        EXPECT_NEAR(p.x, expected.x, 1e-3) << what;
        EXPECT_NEAR(p.y, expected.y, 1e-3) << what;
        EXPECT_NEAR(p.z, expected.z, 1e-3) << what;
    }
};

TEST_F(HeadUpBarsTest, TheTopBarHangsFromTheTopWithTheScoreRightAndTheButtonsLeft) {
    GameObject* bar = GameObject::Create("TopBar");
    bar->AddComponent<BoxCollider2D>()->size = Vec2(14, 1.5f);
    GameObject* score = Child("ScoreStat", bar, {0, 0.1f, 0});
    score->AddComponent<BoxCollider2D>()->size = Vec2(2, 1);
    auto* scoreText = Child("ScoreStatText", score)->AddComponent<TextMesh>();
    GameObject* options = Child("OptionsButton", bar, {0, -0.2f, 0});
    GameObject* distance = Child("DistanceBar", bar, {0, 0.3f, 0}, {2, 1, 1});
    GameObject* keypad = GameObject::Create("KeypadButtons");
    // Static because the listener below is turned into a plain function pointer, which cannot
    // capture a local. It is cleared first so that a repeated run starts empty.
    static std::vector<GameObject*> started;
    started.clear();
    // Added before the TopBar component, so that the bar's own start is not missed.
    GameEventManager::ComponentStarted->Add(
        GameEventManager::ComponentStartedEvent(+[](GameObject* o) { started.push_back(o); }));
    auto* top = bar->AddComponent<TopBar>();
    Step();

    // 0.75 is half the collider's height of 1.5, which puts the bar's centre at 5 - 0.6 = 4.4.
    ExpectAt(bar, {0, 5 - 0.8f * 0.75f, 0}, "bar");
    ExpectAt(score, {8 - 1, 0.1f, 1}, "score at the right edge, less its half width");
    ExpectAt(options, {-8, -0.2f, 1}, "options at the left edge");
    // The bar is drawn at twice its width, so its x is halved: -8 / 2 = -4.
    ExpectAt(distance, {-8 / 2.0f, 0.3f, 1}, "distance bar at the left edge over its scale");
    EXPECT_NEAR(keypad->transform().position().x, 8, 1e-3);
    EXPECT_NEAR(keypad->transform().position().y, -5, 1e-3);
    EXPECT_EQ(started, (std::vector<GameObject*>{bar}));
    EXPECT_EQ(scoreText->text, "000");

    // On a TV the buttons keep away from a cut picture edge; a new screen size lays the bar out again.
    DeviceInfo::SetModel("AFTB box");
    Screen::State().SetSize(800, 1280);
    Step();
    // The screen is now upright and half its width is 5 * 800 / 1280 = 3.125. The button sits at
    // -3.125, moved inwards by the inset.
    EXPECT_NEAR(options->transform().localPosition().x, -5 * 800.0f / 1280 + TopBar::TV_INSET, 1e-3);
    // The model is shared state; left set, it would make later layouts count as TV ones.
    DeviceInfo::SetModel("");

    top->SetScore(7);
    // Scores are padded to three digits, and longer ones such as 12345 below are not cut.
    EXPECT_EQ(scoreText->text, "007");
    EXPECT_EQ(scoreText->color, (Color{0.345f, 0.761f, 0.290f, 1})) << "a new score pulses green";
    // 0.4 seconds falls inside the pulse, while the text is enlarged; after 1 second in all it is
    // over.
    StepSeconds(0.4);
    EXPECT_GT(scoreText->transform().localScale().x, 1.0f);
    StepSeconds(0.6);
    EXPECT_EQ(scoreText->color, Color::White());
    EXPECT_NEAR(scoreText->transform().localScale().x, 1, 1e-3) << "and settles back";
    top->SetScore(12345);
    EXPECT_EQ(scoreText->text, "12345");

    auto* time = GameObject::Create("Time")->AddComponent<TextMesh>();
    top->timeTextMesh = time;
    top->SetTime(75.9f);
    // The fraction is dropped, not rounded: 75.9 counts as 75 seconds, which is 1 minute 15.
    EXPECT_EQ(time->text, "01:15");
}

TEST_F(HeadUpBarsTest, TheToolBarLinesItsButtonsUpAlongTheTopAndSlidesItsBar) {
    GameObject* ui = GameObject::Create("GameUI");
    GameObject* bar = Child("Bar", ui);
    GameObject* options = Child("OptionsButton", ui);
    GameObject* undo = Child("UndoButton", ui);
    GameObject* show = Child("ShowMovableButton", ui);
    GameObject* hide = Child("HideMovableButton", ui);
    GameObject* timer = GameObject::Create("Timer");
    auto* game = ui->AddComponent<GameUI>();
    // Two places far enough apart to tell shown from hidden; the slide runs between them.
    game->barVisiblePosition = Vec3(0, -3, 0);
    game->barHiddenPosition = Vec3(0, -7, 0);
    Step();
    ASSERT_EQ(game->optionsButton.get(), options) << "buttons are found by name";
    const float edge = 5 - GameUI::CORNER_INSET;
    ExpectAt(options, {-8 + GameUI::CORNER_INSET, edge, 0}, "options at the top-left corner");
    ExpectAt(undo, {8 - GameUI::CORNER_INSET, edge, 0}, "undo at the top-right corner");
    EXPECT_NEAR(show->transform().position().y, edge, 1e-3);

    game->ShowBar();
    EXPECT_FALSE(show->activeSelf());
    EXPECT_TRUE(hide->activeSelf()) << "with the bar shown, the button that hides it";
    // Runs a little past the length of the slide, so the bar has reached its end position.
    StepSeconds(GameUI::BAR_SECONDS + 0.1);
    ExpectAt(bar, {0, -3, 0}, "bar shown");
    // With false there is no slide: the position is checked without another step.
    game->HideBar(false);
    ExpectAt(bar, {0, -7, 0}, "hidden at once");
    // Hiding the bar this way leaves neither button on, so the player is not offered the bar
    // again.
    EXPECT_FALSE(show->activeSelf() || hide->activeSelf());
    game->HideAfterWin();
    // The test never hands the timer to GameUI and it is not a child of it, so it has to be found
    // by its name.
    EXPECT_FALSE(timer->activeSelf());
}

} // namespace
} // namespace wb::test
