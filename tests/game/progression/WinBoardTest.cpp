/*
 * Drives a win board through its showing, hiding and button clicks, and checks where it stands,
 * whether its particles play and what reaches the log. The fixture builds a small scene by hand
 * and steps it once, so each test begins with a started board parked far below the middle at y
 * -300. Tests then call the board directly and let simulated time pass before they read its
 * height.
 */
#include "progression/WinBoardController.h"

#include "engine/Camera.h"
#include "engine/EngineRegistry.h"
#include "engine/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "game/GameRegistry.h"
#include "screens/GenericButton.h"
#include "support/EngineFixture.h"

namespace wb::test {
namespace {

// The win board over a game screen: "ScreenController" holds the screen, the board carries its
// "Particle" child and a "HomeButton".
class WinBoardTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        GameObject::Create("ScreenController")->AddComponent<ScreenController>();
        GameObject* object = GameObject::Create("WinBoard");
        // The depth of 5 is there to be checked later: the swing must change the height and leave
        // z alone.
        object->transform().SetPosition({0, -300, 5});
        burst = GameObject::Create("Particle", object)->AddComponent<ParticleSystem>();
        home = GameObject::Create("HomeButton", object)->AddComponent<GenericButton>();
        // Added after both children, so they exist when the board looks for them; the test never
        // assigns its particle field itself.
        board = object->AddComponent<WinBoardController>();
        Step();
    }
    float Y() const { return board->transform().position().y; }

    WinBoardController* board = nullptr;
    ParticleSystem* burst = nullptr;
    GenericButton* home = nullptr;
};

TEST_F(WinBoardTest, SwingsInWithItsBurstAndDropsOnceWhenHiddenAgain) {
    ASSERT_EQ(board->particle.get(), burst);
    EXPECT_FALSE(burst->isPlaying()) << "stopped until the board shows";

    board->Show();
    EXPECT_TRUE(board->gameObject()->activeSelf());
    EXPECT_TRUE(burst->isPlaying());
    StepSeconds(WinBoardController::SHOW_SECONDS + 0.1);
    EXPECT_NEAR(Y(), 0, 1e-3f);
    EXPECT_FLOAT_EQ(board->transform().position().z, 5);

    board->Hide();
    // Read without a step in between: the board goes inactive at once, yet its drop from 0 to -120
    // still runs on the inactive object.
    EXPECT_FALSE(board->gameObject()->activeSelf());
    EXPECT_FALSE(burst->isPlaying());
    StepSeconds(WinBoardController::HIDE_SECONDS + 0.1);
    EXPECT_NEAR(Y(), -120, 1e-3f);

    // Hidden already: it stays parked rather than sinking further at every hiding.
    board->Hide();
    StepSeconds(WinBoardController::HIDE_SECONDS + 0.1);
    EXPECT_NEAR(Y(), -120, 1e-3f);
}

TEST_F(WinBoardTest, ShownWithoutTweenItStaysInTheMiddleWhileADropWasUnderWay) {
    board->Show();
    StepSeconds(WinBoardController::SHOW_SECONDS + 0.1);
    board->Hide();
    StepSeconds(0.5);
    board->ShowWithoutTween();
    EXPECT_TRUE(board->gameObject()->activeSelf());
    // Long enough for the interrupted drop to have finished; were it still running, the board
    // would end at -120.
    StepSeconds(WinBoardController::HIDE_SECONDS);
    EXPECT_NEAR(Y(), 0, 1e-3f);
}

TEST_F(WinBoardTest, TheHomeButtonAsksTheGameScreenForAnInterstitial) {
    Debug::ClearCapture();
    // The null click goes first, since the capture is not cleared again and a message from the
    // home button would stay in it.
    board->HandleButtonClick(nullptr);
    EXPECT_FALSE(Debug::Contains("ScreenController::ShowInterstitial"));
    board->HandleButtonClick(home);
    EXPECT_TRUE(Debug::Contains("WinBoardController HandleButtonClick HomeButton"));
    EXPECT_TRUE(Debug::Contains("ScreenController::ShowInterstitial"));
}

} // namespace
} // namespace wb::test
