/*
 * Tests a section, a board that slides between its place off to the side and the centre of the
 * screen, runs a named action at its start, lays itself out and hands a button to the navigation.
 * A probe subclass counts the calls that reach the section's overridable steps, and the fixture
 * builds it and runs its first frame. The checks then step in quarter seconds, which add up
 * exactly.
 */
#include "game/screens/ScreensTestSupport.h"
#include "support/ErrorWatch.h"

#include "screens/ButtonController.h"
#include "screens/RubberButton.h"
#include "screens/SectionController.h"

namespace wb::test {
namespace {

// A section with one operation of its own to start with, counting its layouts.
class ProbeSection : public SectionController {
    WB_COMPONENT(ProbeSection, SectionController)
public:
    // Makes Greet an operation that initialAction can name. "Wave" is not registered, which is
    // what the error test relies on.
    static void Describe(ClassInfo<ProbeSection>& c) { WB_OPERATION(c, Greet); }
    int greetings = 0, layouts = 0, shown = 0;
    void Greet() { ++greetings; }
    // Counts the layout, then passes it on to the base class, so the section under test still lays
    // itself out as usual.
    void AdjustPositions() override {
        ++layouts;
        SectionController::AdjustPositions();
    }
    void onDoneShowing() override { ++shown; }
};

class SectionControllerTest : public ScreensTest {
protected:
    ProbeSection* MakeSection(const std::string& action = "") {
        GameObject* o = GameObject::Create("Board");
        o->transform().SetPosition({20, 3, 2});
        auto* section = o->AddComponent<ProbeSection>();
        // Set before the first frame, because the action runs when the section starts; a name set
        // after the Step would come too late.
        section->initialAction = action;
        Step(1, STEP);
        return section;
    }
};

TEST_F(SectionControllerTest, ShowSlidesToTheCentreAndHideSlidesBackAndDeactivates) {
    ProbeSection* section = MakeSection();
    GameObject* board = section->gameObject();
    EXPECT_EQ(section->initialPosition, Vec3(20, 3, 2));

    section->Show();
    EXPECT_FLOAT_EQ(section->startDisplayTime, Time::time());
    StepSeconds(0.5, STEP);
    // The slide takes more than 0.5 and at most 1 second. It moves x and y from (20, 3) to (0, 0)
    // and leaves the depth at 2.
    EXPECT_NE(board->transform().position(), Vec3(0, 0, 2)) << "still on its way";
    StepSeconds(0.5, STEP);
    EXPECT_EQ(board->transform().position(), Vec3(0, 0, 2));
    EXPECT_EQ(section->shown, 1);
    EXPECT_TRUE(section->IsVisible());

    section->Show(); // already shown: nothing moves again
    StepSeconds(1.25, STEP);
    EXPECT_EQ(section->shown, 1);

    section->Hide();
    // The section counts as hidden from the call on, while the board still needs its slide back
    // before it is deactivated.
    EXPECT_FALSE(section->IsVisible());
    StepSeconds(1.25, STEP);
    EXPECT_EQ(board->transform().position(), Vec3(20, 3, 2));
    EXPECT_FALSE(board->activeSelf());

    section->Hide(); // already hidden
    section->Show();
    EXPECT_TRUE(board->activeSelf());
    StepSeconds(1.25, STEP);
    EXPECT_EQ(board->transform().position(), Vec3(0, 0, 2));
}

TEST_F(SectionControllerTest, InitialActionRunsAtStartAndAnUnknownOneIsReported) {
    // Announced before the section is made, since the error is raised during the first frame
    // inside MakeSection.
    ExpectError("initialAction \"Wave\" is not one of its operations");
    EXPECT_EQ(MakeSection("Greet")->greetings, 1);
    MakeSection("Wave");
    EXPECT_TRUE(Debug::Contains("initialAction \"Wave\" is not one of its operations"));
}

TEST_F(SectionControllerTest, LaysOutAgainWhenTheScreenChangesSize) {
    ProbeSection* section = MakeSection();
    EXPECT_EQ(section->layouts, 1);
    // Frames at an unchanged size must not lay out again; the section compares the screen with the
    // size it stored last.
    Step(3, STEP);
    EXPECT_EQ(section->layouts, 1);
    Screen::State().SetSize(800, 1280);
    Step(1, STEP);
    EXPECT_EQ(section->layouts, 2);
    EXPECT_EQ(section->lastScreenWidth, 800);
    EXPECT_EQ(section->lastScreenHeight, 1280);
}

TEST_F(SectionControllerTest, ActivateButtonControllerHighlightsTheSectionsFirstButton) {
    GameObject* o = GameObject::Create("Dialog");
    auto* section = o->AddComponent<ProbeSection>();
    // The buttons are made without their own first frame (the false), so that section, buttons and
    // navigation all start together in the single Step below.
    RubberButton* first = MakeButton<RubberButton>("First", {-1, 0, 0}, o, false);
    RubberButton* second = MakeButton<RubberButton>("Second", {1, 0, 0}, o, false);
    auto* navigation = o->AddComponent<ButtonController>();
    Step(1, STEP);
    EXPECT_TRUE(Highlighted(first));

    section->ActivateButtonController(); // no active button set: nothing changes
    EXPECT_TRUE(Highlighted(first));
    section->activeButton = second;
    section->ActivateButtonController();
    EXPECT_EQ(section->buttonController.get(), navigation);
    EXPECT_FALSE(Highlighted(first));
    EXPECT_TRUE(Highlighted(second));
    EXPECT_EQ(navigation->activeButton.get(), second);
}

TEST_F(SectionControllerTest, HandlerStepsOnlyLog) {
    ProbeSection* section = MakeSection();
    RubberButton* button = MakeButton<RubberButton>("Play");
    // Replaces the fixture's recording handler, so the tap is reported to the section.
    button->mButtonHandler = section;
    Tap(button);
    Step(3, STEP);
    EXPECT_TRUE(Debug::Contains("SectionController::HandleButtonPreClick Play"));
    EXPECT_TRUE(Debug::Contains("SectionController::HandleButtonClick Play"));
    // False means the section did not take the move, which leaves it to the navigation lists.
    EXPECT_FALSE(section->HandleTabbingLeft(button));
    EXPECT_FALSE(section->HandleButtonDown(button));
}

} // namespace
} // namespace wb::test
