/*
 * Opens and closes the look panel over a running round and checks what that does to the round's
 * pause, its clock and the dialog count in the hub. The fixture builds the round, the hub and the
 * panel, then starts the game, so each test begins with the clock running and the panel hidden.
 */
#include "engine/Input.h"
#include "game/scramble/hints/HintTestSupport.h"
#include "scramble/ArcadeLookOptions.h"
#include "screens/UIEvents.h"

namespace wb::test {
namespace {

// The look panel over a running 3-letter round, in a scene with a dialog hub.
class LookPanelTest : public HintRoundTest {
protected:
    void SetUp() override {
        HintRoundTest::SetUp();
        BuildRound("", "");
        hub = GameObject::Create("Hub")->AddComponent<UIEvents>();
        GameObject* root = GameObject::Create("LookOptions");
        panel = GameObject::Create("Panel", root);
        look = root->AddComponent<ArcadeLookOptions>();
        look->panel = panel;
        look->gameController = controller;
        StartGame(3);
        Step();
    }
    // Press and release each get a frame of their own, so a later call with the same key counts as
    // a new press.
    void Key(KeyCode key) {
        Input::State().InjectKey(key, true);
        Step();
        Input::State().InjectKey(key, false);
        Step();
    }

    UIEvents* hub = nullptr;
    GameObject* panel = nullptr;
    ArcadeLookOptions* look = nullptr;
};

TEST_F(LookPanelTest, OpenItStopsTheClockAndCountsAsADialog) {
    EXPECT_FALSE(panel->activeSelf());
    look->Open();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(controller->isPaused);
    EXPECT_EQ(hub->visibleDialogCount, 1);
    // Taken while paused: 30 frames must leave it unchanged, and once the panel is closed the same
    // value is the mark the clock has to fall below.
    const float clock = controller->timeLeft;
    Step(30);
    EXPECT_FLOAT_EQ(controller->timeLeft, clock);
    look->Open();
    EXPECT_EQ(hub->visibleDialogCount, 1) << "opened twice, counted once";

    look->Toggle();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(controller->isPaused);
    // Other readers of the same frame's keys still see a dialog open; the next frame it is gone.
    EXPECT_EQ(hub->visibleDialogCount, 1);
    Step(2);
    EXPECT_EQ(hub->visibleDialogCount, 0);
    Step(30);
    EXPECT_LT(controller->timeLeft, clock);
}

TEST_F(LookPanelTest, EscapeAndThePadsBackButtonCloseIt) {
    look->Open();
    Key(KeyCode::Escape);
    EXPECT_FALSE(look->isOpen);
    EXPECT_FALSE(controller->isPaused);
    look->Open();
    Input::State().InjectPadButton(1, true);
    Step();
    Input::State().InjectPadButton(1, false);
    Step();
    EXPECT_FALSE(look->isOpen);
}

TEST_F(LookPanelTest, ItNeitherOpensOverAnEndedGameNorUnpausesAnotherPause) {
    controller->isGameOver = true;
    look->Open();
    EXPECT_FALSE(look->isOpen);
    EXPECT_FALSE(panel->activeSelf());
    // Cleared so that the ended game cannot be what decides the second half of the test.
    controller->isGameOver = false;

    // This pause is in place before the panel is asked to open, so Close must leave it standing.
    controller->Pause(true); // a pause menu of the round's own
    look->Open();
    look->Close();
    EXPECT_TRUE(controller->isPaused) << "closing the look panel ended the other pause";
}

} // namespace
} // namespace wb::test
