/*
 * Checks that the back key, on keyboard or pad, brings up the question whether to leave, and that
 * a second press answers no. The gallery scene is loaded first, since it supplies the dialogs and
 * the hub whose count the tests read.
 */
#include "game/screens/DialogsTestSupport.h"

#include "screens/BackKeyExitConfirm.h"

namespace wb::test {
namespace {

class BackKeyExitConfirmTest : public DialogsTest {
protected:
    void SetUp() override {
        LoadGallery();
        backKey = GameObject::Create("BackKey")->AddComponent<BackKeyExitConfirm>();
        Step();
    }
    bool Asking() const { return Dialog("ExitConfirmDialog")->isVisible; }

    BackKeyExitConfirm* backKey = nullptr;
};

TEST_F(BackKeyExitConfirmTest, EscapeAsksToLeaveWithTheClockStoppedAndEscapeAgainAnswersNo) {
    Key(KeyCode::Escape);
    EXPECT_TRUE(Asking());
    EXPECT_EQ(hub->visibleDialogCount, 1);
    EXPECT_EQ(Time::timeScale(), 0) << "a timed round does not run on behind the question";
    Step(10); // the dialog pops up on the real clock

    Key(KeyCode::Escape);
    EXPECT_TRUE(Debug::Contains("Exit Confirm Dialog : No button clicked"));
    EXPECT_FALSE(Asking());
    EXPECT_EQ(Time::timeScale(), 1);
    Key(KeyCode::Escape);
    // The dialog is already invisible here, but the hub has not yet let go of it, so the press is
    // ignored.
    EXPECT_FALSE(Asking()) << "the answer's half second blocks the key too";
    StepSeconds(0.5);
    EXPECT_EQ(hub->visibleDialogCount, 0);
    Key(KeyCode::Escape);
    EXPECT_TRUE(Asking());
    EXPECT_EQ(hub->visibleDialogCount, 1);
}

TEST_F(BackKeyExitConfirmTest, ThePadsBackButtonAsksTooUnlessAPanelHasTheKey) {
    // An ordinary HUD object serves as the panel. It stays in openPanels throughout; switching it
    // off is enough to free the key.
    GameObject* panel = GameObject::Find("Hud/HudButton");
    backKey->openPanels = {panel};
    in().InjectPadButton(1, true);
    Step();
    in().InjectPadButton(1, false);
    Step();
    EXPECT_FALSE(Asking()) << "an open panel keeps the back key";
    panel->SetActive(false);
    in().InjectPadButton(1, true);
    Step();
    in().InjectPadButton(1, false);
    Step();
    EXPECT_TRUE(Asking());
}

} // namespace
} // namespace wb::test
