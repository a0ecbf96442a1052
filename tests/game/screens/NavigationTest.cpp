/*
 * Drives keyboard, pad and touch input through a ButtonController over a grid of nine linked
 * buttons and checks which button ends up active, which is highlighted, and what the handler
 * hears. Input is injected first and takes effect on the next stepped frame, so the helpers pair
 * each injection with a step. Most tests begin with StartAt, which releases the axes, waits out
 * the repeat guard and places the highlight. The active button and the highlight are checked
 * separately because they can differ, for instance after touch mode ends.
 */
#include "engine/Time.h"
#include "game/screens/ScreensTestSupport.h"

#include "engine/render/TextMesh.h"
#include "screens/ButtonController.h"
#include "screens/GenericDialogController.h"
#include "screens/RubberButton.h"
#include "screens/UIEvents.h"
#include "util/Util.h"

#include <cmath>
#include <map>

namespace wb::test {
namespace {

// A 3 x 3 grid of bouncing buttons on one screen, each linked to its neighbours:
//   A B C
//   D E F
//   G H I
class NavigationTest : public ScreensTest {
protected:
    // Sixteenths of a second add up without rounding in binary: three frames after a move are
    // 0.1875 s, inside the guard, and four are 0.25 s, past it.
    static constexpr double FRAME_STEP = 0.0625; // exact, so the 0.2 s guard falls between frames

    NavigationTest() {
        screen = GameObject::Create("Screen");
        const char* names = "ABCDEFGHI";
        for (int i = 0; i < 9; ++i) {
            // Columns lie at x = -2, 0, 2 and rows at y = 2, 0, -2. For F, i = 5 gives column 2
            // and row 1, so it sits at (2, 0).
            const Vec3 at{static_cast<float>(i % 3 - 1) * 2, static_cast<float>(1 - i / 3) * 2, 0};
            grid[names[i]] = MakeButton<RubberButton>(std::string(1, names[i]), at, screen, false);
        }
        // Links need a second pass because a button also points to later ones: A links to B and D,
        // which must exist by then. Edge buttons keep an empty list on their outer side.
        for (int i = 0; i < 9; ++i) {
            RubberButton* b = grid[names[i]];
            const int row = i / 3, col = i % 3;
            if (col > 0)
                b->tabbingLeft = {grid[names[i - 1]]};
            if (col < 2)
                b->tabbingRight = {grid[names[i + 1]]};
            if (row > 0)
                b->tabbingUp = {grid[names[i - 3]]};
            if (row < 2)
                b->tabbingDown = {grid[names[i + 3]]};
        }
        // The controller comes after the buttons, and the first frame starts it, so tests begin
        // with the list filled and A active.
        controller = screen->AddComponent<ButtonController>();
        Step(1, FRAME_STEP);
    }

    // Names of the highlighted buttons.
    std::string Lit() {
        std::string lit;
        for (const auto& [name, b] : grid) {
            if (Highlighted(b))
                lit += name;
        }
        return lit;
    }
    // A dash stands for no active button, so a failed comparison stays readable and no null
    // reference is followed.
    std::string Active() { return controller->activeButton ? controller->activeButton->name() : "-"; }
    // Sets both axes for one frame. Calling it again with the same values is how a test keeps the
    // stick held.
    void PadAxes(float h, float v) {
        in().InjectAxis("Horizontal", h);
        in().InjectAxis("Vertical", v);
        Step(1, FRAME_STEP);
    }
    // Press and release both land before the same frame, so exactly one frame passes per tap.
    // Timings between taps must count that frame.
    void TapKey(KeyCode key) {
        in().InjectKey(key, true);
        in().InjectKey(key, false);
        Step(1, FRAME_STEP);
    }
    // Starts afresh: no input held and the last move long enough ago to be a new push.
    void StartAt(char name) {
        PadAxes(0, 0);
        StepSeconds(ButtonController::REPEAT_GUARD_SECONDS, FRAME_STEP);
        controller->SetActiveButton(grid[name]);
        // The result is dropped on purpose: reading the sounds empties the record, so a later
        // check sees just what the test itself caused.
        SoundsStarted();
    }

    GameObject* screen = nullptr;
    std::map<char, RubberButton*> grid;
    ButtonController* controller = nullptr;
};

TEST_F(NavigationTest, StartsOnTheFirstButtonAndArrowsMoveTheHighlight) {
    EXPECT_EQ(controller->listOfButtons.size(), 9u);
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(Lit(), "A");
    struct Case {
        KeyCode key;
        const char* active;
    };
    // The moves form one path, A to B, E, F, E and B, each starting where the last ended. No
    // direction comes twice in a row, so the repeat guard plays no part.
    const Case moves[] = {{KeyCode::RightArrow, "B"},
                          {KeyCode::DownArrow, "E"},
                          {KeyCode::RightArrow, "F"},
                          {KeyCode::LeftArrow, "E"},
                          {KeyCode::UpArrow, "B"}};
    for (const Case& m : moves) {
        SCOPED_TRACE(KeyName(m.key));
        Key(m.key);
        EXPECT_EQ(Active(), m.active);
        EXPECT_EQ(Lit(), m.active);
        // Exactly one sound per move: a move handled twice would show up here even if the
        // highlight ended in the right place.
        EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"nav"});
        EXPECT_TRUE(Debug::Contains(std::string("Active button is now ") + m.active));
    }
}

TEST_F(NavigationTest, HeldInputRepeatsOnlyAfterAFifthOfASecondButATurnIsAtOnce) {
    StartAt('D');
    PadAxes(1, 0);
    EXPECT_EQ(Active(), "E");
    for (int i = 0; i < 3; ++i)
        PadAxes(1, 0); // up to 0.1875 s after the move
    EXPECT_EQ(Active(), "E") << "still the same push";
    PadAxes(1, 0); // 0.25 s
    EXPECT_EQ(Active(), "F");
    PadAxes(-1, 0); // 0.0625 s later, the other way
    EXPECT_EQ(Active(), "E");
    // Centring the stick does not reset the guard. What counts is the time since the last move and
    // whether the direction is the same.
    PadAxes(0, 0);
    PadAxes(-1, 0); // let go and pushed again 0.125 s after the move: the same push
    EXPECT_EQ(Active(), "E");
    PadAxes(0, 0);
    PadAxes(-1, 0); // 0.25 s after the move
    EXPECT_EQ(Active(), "D");
}

// Key taps come as a press and a release between two frames, which the axes never see held.
TEST_F(NavigationTest, ASecondKeyTapInTheSameDirectionWithinAFifthOfASecondMovesOnce) {
    struct Case {
        const char* what;
        KeyCode first, second;
        // Seconds from the first tap's frame to the second tap's frame.
        double apart;
        const char* active;
        bool paused = false; // the game clock stopped, as under a pause dialog
    };
    const Case cases[] = {
        {"same way, soon", KeyCode::RightArrow, KeyCode::RightArrow, 0.125, "E"},
        {"same way, later", KeyCode::RightArrow, KeyCode::RightArrow, 0.25, "F"},
        {"a turn, soon", KeyCode::RightArrow, KeyCode::DownArrow, 0.0625, "H"},
        {"back, soon", KeyCode::RightArrow, KeyCode::LeftArrow, 0.0625, "D"},
        {"down twice, soon", KeyCode::DownArrow, KeyCode::DownArrow, 0.0625, "G"},
        {"same way, later, paused", KeyCode::RightArrow, KeyCode::RightArrow, 0.25, "F", true},
        {"same way, soon, paused", KeyCode::RightArrow, KeyCode::RightArrow, 0.125, "E", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAt('D');
        // Set after StartAt, so the waiting there runs on a moving clock. The paused cases expect
        // the same results as the running ones, so the guard must not depend on game time.
        Time::SetTimeScale(c.paused ? 0.0f : 1.0f);
        TapKey(c.first);
        // Frame by frame: the game clock may stand still, the frames still pass.
        Step(static_cast<int>(std::lround(c.apart / FRAME_STEP)) - 1, FRAME_STEP);
        TapKey(c.second);
        EXPECT_EQ(Active(), c.active);
        Time::SetTimeScale(1);
    }
}

// The two Right taps are only 0.125 s apart, which alone would move once and stop on E. The Enter
// between them ends the guard, so the second tap goes on to F.
TEST_F(NavigationTest, EnterBetweenTwoTapsLetsTheSecondMove) {
    StartAt('D');
    TapKey(KeyCode::RightArrow);
    TapKey(KeyCode::Return);
    TapKey(KeyCode::RightArrow);
    EXPECT_EQ(Active(), "F");
}

TEST_F(NavigationTest, OnlyTheDominantAxisMovesUnlessBothAreEqual) {
    struct Case {
        float h, v;
        const char* active;
        // What the controller remembers of each axis after the frame: the weaker one is stored as
        // 0, while equal strengths are both kept.
        float keptH, keptV;
    };
    const Case cases[] = {
        {0.9f, 0.8f, "F", 0.9f, 0},      // mostly right
        {0.8f, 0.9f, "B", 0, 0.9f},      // mostly up
        {-0.9f, -0.8f, "D", -0.9f, 0},   // mostly left
        {0.9f, 0.9f, "B", 0.9f, 0.9f},   // a true diagonal keeps both; up wins the backward move
        {-0.9f, 0.9f, "B", -0.9f, 0.9f}, // both backward: up first
        {0.9f, -0.9f, "H", 0.9f, -0.9f}, // both forward: down first
        {0.5f, 0.2f, "E", 0.5f, 0},      // not far enough
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ", " + std::to_string(c.v));
        // E has a neighbour on all four sides, so the result depends on the choice of axis and not
        // on a missing link.
        StartAt('E');
        PadAxes(c.h, c.v);
        EXPECT_EQ(Active(), c.active);
        EXPECT_FLOAT_EQ(controller->previousXAxisValue, c.keptH);
        EXPECT_FLOAT_EQ(controller->previousYAxisValue, c.keptV);
    }
}

TEST_F(NavigationTest, AnEmptyListInThePressedDirectionFallsBackToTheOtherListOfTheMove) {
    struct Case {
        KeyCode key;
        // A pointer to member, so a single loop can clear a different list of the same button in
        // each case.
        std::vector<Ref<GenericButton>> RubberButton::*empty; // the list that is cleared
        char active;                                          // found through the other list
    };
    // From E with its first list gone: Up falls back to Left, Left to Up, Down to Right, Right to Down.
    const Case cases[] = {{KeyCode::UpArrow, &RubberButton::tabbingUp, 'D'},
                          {KeyCode::LeftArrow, &RubberButton::tabbingLeft, 'B'},
                          {KeyCode::DownArrow, &RubberButton::tabbingDown, 'F'},
                          {KeyCode::RightArrow, &RubberButton::tabbingRight, 'H'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyName(c.key));
        RubberButton* e = grid['E'];
        // A copy, put back at the end of the pass. Without it the next case would start with two
        // lists of E empty and could find another button or none.
        const auto kept = e->*c.empty;
        e->*c.empty = {};
        StartAt('E');
        Key(c.key);
        EXPECT_EQ(Active(), std::string(1, c.active));
        EXPECT_EQ(Lit(), std::string(1, c.active));
        e->*c.empty = kept;
    }
}

TEST_F(NavigationTest, DisabledAndInactiveNeighboursAreSkipped) {
    RubberButton* e = grid['E'];
    // Candidates are tried in list order. F is out because the button is disabled and C because
    // its object is inactive, which leaves I, the third.
    e->tabbingRight = {grid['F'], grid['C'], grid['I']};
    grid['F']->Enable(false);
    grid['C']->gameObject()->SetActive(false);
    StartAt('E');
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Active(), "I");
}

// A has no left neighbour, and the fallback list, Up, is empty as well. The press still plays the
// navigation sound although nothing moves.
TEST_F(NavigationTest, WithNowhereToGoTheHighlightStaysWhereEnterActs) {
    StartAt('A');
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(Lit(), "A");
    EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"nav"});
}

TEST_F(NavigationTest, AHandlerThatMovesTheHighlightItselfIsAskedFirst) {
    // The handler claims Right only. The controller then drops its own highlight but keeps E
    // active, so the unclaimed Down afterwards still starts from E and reaches H.
    handler->takesTabbing = {"Right"};
    StartAt('E');
    Key(KeyCode::RightArrow);
    EXPECT_EQ(handler->tabbingAsked, std::vector<std::string>{"Right"});
    EXPECT_EQ(Active(), "E") << "the lists are not used";
    EXPECT_EQ(Lit(), "");
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Active(), "H");
}

TEST_F(NavigationTest, EnterOrThePadsFirstButtonActivatesTheActiveButton) {
    for (const char* how : {"Return", "KeypadEnter", "pad"}) {
        SCOPED_TRACE(how);
        StartAt('E');
        // The handler outlives each pass, so its record is emptied to keep one way of pressing
        // from satisfying the next.
        handler->events.clear();
        if (std::string(how) == "pad") {
            in().InjectPadButton(0, true);
            in().InjectPadButton(0, false);
            Step(1, FRAME_STEP);
        } else {
            Key(KeyFromName(how));
        }
        // Activation has two stages: "pre" arrives with the press and "click" only after a delay,
        // within the half second stepped next.
        EXPECT_EQ(handler->events, std::vector<std::string>{"pre:E"});
        StepSeconds(0.5, FRAME_STEP);
        EXPECT_EQ(handler->events, (std::vector<std::string>{"pre:E", "click:E"}));
    }
}

// The grid's controller has an active button, so the logged message can only come from the empty
// one.
TEST_F(NavigationTest, EnterWithoutAnActiveButtonOnlyLogs) {
    GameObject* empty = GameObject::Create("EmptyScreen");
    auto* lonely = empty->AddComponent<ButtonController>();
    Step(1, FRAME_STEP);
    EXPECT_FALSE(lonely->activeButton);
    Key(KeyCode::Return);
    EXPECT_TRUE(Debug::Contains("ButtonController click detected but there's no active button"));
}

TEST_F(NavigationTest, TouchModeStopsNavigationAndItsEndClearsEveryHighlight) {
    StartAt('E');
    // Touch is switched on after StartAt, because SetActiveButton places nothing while touch is in
    // use.
    Util::SetTouchDetected(true);
    Key(KeyCode::RightArrow);
    Key(KeyCode::Return);
    // Long enough for a delayed click to arrive, so the empty event list means that none was
    // started.
    StepSeconds(0.5, FRAME_STEP);
    EXPECT_EQ(Active(), "E");
    EXPECT_TRUE(handler->events.empty());
    controller->SetActiveButton(grid['A']);
    EXPECT_EQ(Active(), "E") << "no highlight is placed while touch is in use";
    EXPECT_EQ(Lit(), "E");

    Util::SetTouchDetected(false);
    Step(1, FRAME_STEP);
    EXPECT_EQ(Lit(), "") << "the first frame back clears every highlight";
    EXPECT_EQ(Active(), "E");
    // Only the highlight was cleared. The active button is still E, so the next arrow goes to F
    // and lights it.
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Lit(), "F");
}

TEST_F(NavigationTest, WhileAScreenDialogIsVisibleOnlyItsButtonsNavigate) {
    GameObject* dialogObject = GameObject::Create("Dialog");
    auto* dialog = dialogObject->AddComponent<GenericDialogController>();
    RubberButton* yes = MakeButton<RubberButton>("YesButton", {-1, -4, 0}, dialogObject, false);
    RubberButton* no = MakeButton<RubberButton>("NoButton", {1, -4, 0}, dialogObject, false);
    // Clicks on the dialog's buttons go to the dialog, so anything in the fixture handler's events
    // would have to come from the grid behind.
    yes->mButtonHandler = dialog;
    no->mButtonHandler = dialog;
    yes->tabbingRight = {no};
    auto* dialogNavigation = dialogObject->AddComponent<ButtonController>();
    Step(1, FRAME_STEP);
    StartAt('E');
    dialog->ShowWithoutAnimation(true, nullptr); // a dialog starts hidden

    Key(KeyCode::RightArrow);
    EXPECT_EQ(Active(), "E") << "the screen behind stands still";
    EXPECT_EQ(dialogNavigation->activeButton.get(), no);
    Key(KeyCode::Return);
    StepSeconds(0.5, FRAME_STEP);
    EXPECT_TRUE(handler->events.empty());

    dialog->ShowWithoutAnimation(false, nullptr);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Active(), "F");
}

TEST_F(NavigationTest, WhileTheHubCountsAnOpenToolkitDialogNoWorldButtonMovesOrClicks) {
    auto* hub = GameObject::Create("UIEvents")->AddComponent<UIEvents>();
    StartAt('E');
    // The count alone blocks navigation; no dialog object exists in this test.
    hub->visibleDialogCount = 1;
    Key(KeyCode::RightArrow);
    Key(KeyCode::Return);
    StepSeconds(0.5, FRAME_STEP);
    EXPECT_EQ(Active(), "E");
    EXPECT_TRUE(handler->events.empty());

    hub->visibleDialogCount = 0;
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Active(), "F");
}

TEST_F(NavigationTest, AddButtonsTakesTheContainersChildrenAndPicksTheFirstWithoutHighlight) {
    GameObject* row = GameObject::Create("Row");
    RubberButton* first = MakeButton<RubberButton>("First", {-1, -4, 0}, row, false);
    MakeButton<RubberButton>("Second", {1, -4, 0}, row, false);
    GameObject* other = GameObject::Create("OtherScreen");
    auto* navigation = other->AddComponent<ButtonController>();
    // The controller starts with no buttons of its own, so the two it lists afterwards come from
    // the container.
    Step(1, FRAME_STEP);
    navigation->AddButtons(row);
    EXPECT_EQ(navigation->listOfButtons.size(), 2u);
    EXPECT_EQ(navigation->activeButton.get(), first);
    EXPECT_FALSE(Highlighted(first));
    // A null container is accepted and changes nothing.
    navigation->AddButtons(nullptr);
    EXPECT_EQ(navigation->listOfButtons.size(), 2u);
}

// A screen that builds buttons at run time adds them before its navigation has started.
TEST_F(NavigationTest, StartKeepsTheButtonsAddedBeforeItAndListsEachButtonOnce) {
    GameObject* other = GameObject::Create("OtherScreen");
    GameObject* row = GameObject::Create("Row");
    RubberButton* added = MakeButton<RubberButton>("Added", {-1, -4, 0}, row, false);
    RubberButton* own = MakeButton<RubberButton>("Own", {1, -4, 0}, other, false);
    auto* navigation = other->AddComponent<ButtonController>();
    navigation->AddButtons(row);
    // Adding the same container again must not list its button twice. Start then appends the
    // screen's own button behind it and leaves the active button as it was.
    navigation->AddButtons(row);
    Step(1, FRAME_STEP);
    ASSERT_EQ(navigation->listOfButtons.size(), 2u);
    EXPECT_EQ(navigation->listOfButtons[0].get(), added);
    EXPECT_EQ(navigation->listOfButtons[1].get(), own);
    EXPECT_EQ(navigation->activeButton.get(), added);
}

TEST_F(NavigationTest, ReadoutShowsTheAxes) {
    auto* readout = GameObject::Create("Readout")->AddComponent<TextMesh>();
    controller->hTextMesh = readout;
    PadAxes(0.5f, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The frame time after "DT=" is left open.
    EXPECT_EQ(readout->text.rfind("H=0.5 V=0 DT=", 0), 0u) << readout->text;
}

} // namespace
} // namespace wb::test
