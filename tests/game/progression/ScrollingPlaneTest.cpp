#include "game/progression/SelectionTestSupport.h"

#include "engine/Tween.h"
#include "progression/ScrollingPlane.h"
#include "screens/RubberButton.h"

namespace wb {
namespace {

using test::SelectionTest;

class ScrollingPlaneTest : public SelectionTest {};

// A flick of 3 units in 0.3 s at 60 frames a second leaves at 3 / 0.3 / 60 units a frame; the list
// then keeps 0.89 of its speed each frame. The release's own frame already moves it once.
TEST_F(ScrollingPlaneTest, AFlickGlidesOnAtItsAverageSpeedAndSlowsByTheFrictionEachFrame) {
    ScrollingPlane* list = MakeList(2, 30, -4);
    const float start = Y(list);
    Drag({0, -1, 0}, {0, 2, 0}, 17, FRAME_60); // pressed 0.3 s before the release
    const float flick = 3.0f / 0.3f / 60.0f;
    EXPECT_NEAR(Y(list) - start, 3 + flick, 1e-3);
    EXPECT_NEAR(list->mousePosDiff, flick * 0.89f, 1e-4);
    float speed = list->mousePosDiff;
    for (int frame = 0; frame < 5; ++frame) {
        const float before = Y(list);
        Step(1, FRAME_60);
        EXPECT_NEAR(Y(list) - before, speed, 1e-5) << frame;
        speed *= 0.89f;
        EXPECT_NEAR(list->mousePosDiff, speed, 1e-5) << frame;
    }
    EXPECT_TRUE(list->bTranslating);
    Step(200, FRAME_60);
    EXPECT_FALSE(list->bTranslating) << "stops once slower than 0.00001 a frame";
}

// Let go in the frame of the press, no time has passed to measure a flick by: the speed is 0 (not a
// division by zero) and the list stops where it is, even out of bounds, until the next release.
TEST_F(ScrollingPlaneTest, AReleaseInTheFrameOfItsPressGetsSpeedZeroAndStaysPut) {
    ScrollingPlane* list = MakeList(2, 30, -4);
    list->transform().SetPosition({0, -1, 0}); // 3 below its top rest position
    list->v3Delta = {0, 0.7f, 0};              // the release must set it
    in().InjectMousePosition(ScreenOf({0, -2, 0}));
    in().InjectMouseButton(0, true);
    in().InjectMouseButton(0, false);
    Step(1, FRAME_60);
    EXPECT_EQ(list->v3Delta, Vec3());
    EXPECT_FALSE(list->bTranslating);
    Step(30, FRAME_60);
    EXPECT_FLOAT_EQ(Y(list), -1) << "the spring waits for the next release";
}

// Released 4 below its top with a small speed: the list moves by that speed once, then each frame
// closes a twentieth of the gap (about 0.2, then 0.19 ...) until it is back at the top.
TEST_F(ScrollingPlaneTest, PulledBelowItsTopItSpringsBackATwentiethOfTheGapAFrame) {
    ScrollingPlane* list = MakeList(2, 30, -4);
    list->transform().SetPosition({0, -2, 0});
    list->mousePosDiff = 0.01f;
    list->bTranslating = true;
    Step(1, FRAME_60);
    EXPECT_NEAR(Y(list), -1.99f, 1e-5);
    EXPECT_NEAR(list->mousePosDiff, (2 - -1.99f) / 20, 1e-5);
    Step(1, FRAME_60);
    EXPECT_NEAR(Y(list) - -1.99f, 0.1995f, 1e-4);
    EXPECT_NEAR(list->mousePosDiff, 0.1895f, 1e-3);
    Step(400, FRAME_60);
    EXPECT_NEAR(Y(list), 2, 1e-3);
    EXPECT_FALSE(list->bTranslating);
}

// Scrolled past its end (the lower edge above the bottom bar) the list springs back down until its
// lower edge rests on the bar; a list shorter than the space between its top and the bar has no room
// to scroll and springs back to the top instead of shaking between the two.
TEST_F(ScrollingPlaneTest, PastItsEndItSpringsBackToTheBottomBarAndAShortListToItsTop) {
    const struct {
        float height;
        float rest; // where it settles after being pushed to y 20
    } cases[] = {
        {30, -4 + 30}, // lower edge on the bar (bar y -4)
        {3, 2},        // back at its top
    };
    for (const auto& c : cases) {
        ScrollingPlane* list = MakeList(2, c.height, -4);
        EXPECT_NEAR(list->MaxScrollY(), c.rest, 1e-4) << c.height;
        list->transform().SetPosition({0, 40, 0});
        list->mousePosDiff = 0.5f;
        list->bTranslating = true;
        Step(600, FRAME_60);
        EXPECT_NEAR(Y(list), c.rest, 1e-2) << c.height;
        EXPECT_FALSE(list->bTranslating) << c.height;
        Destroy(list->gameObject());
        Destroy(GameObject::Find("BottomBar"));
        Step(1, FRAME_60);
    }
}

// The position stored when a world was chosen: 0 leaves the list where it was laid out, any other
// value glides it there over 0.5 s at every layout, kept within the list's bounds.
TEST_F(ScrollingPlaneTest, EachLayoutReturnsToTheStoredPositionWithinTheBounds) {
    const struct {
        float stored;
        float expected;
    } cases[] = {{0, 2}, {7.5f, 7.5f}, {80, 26}, {-3, 2}};
    for (const auto& c : cases) {
        Preferences::SetFloat(ScrollingPlane::STORED_POSITION_KEY, c.stored);
        ScrollingPlane* list = MakeList(2, 30, -4);
        EXPECT_FLOAT_EQ(list->v3TopPos.y, 2) << c.stored;
        StepSeconds(0.25, FRAME_60);
        if (c.expected != 2) {
            EXPECT_NE(Y(list), c.expected) << "still on its way";
        }
        StepSeconds(0.3, FRAME_60);
        EXPECT_NEAR(Y(list), c.expected, 1e-4) << c.stored;
        // A new layout takes the current place as the top again and returns once more.
        list->transform().SetPosition({0, 2, 0});
        list->AdjustPositions();
        StepSeconds(0.6, FRAME_60);
        EXPECT_NEAR(Y(list), c.expected, 1e-4) << c.stored;
        Destroy(list->gameObject());
        Destroy(GameObject::Find("BottomBar"));
        Step(1, FRAME_60);
    }
}

// A wheel notch away from the player glides the list towards its start; towards the player, on.
TEST_F(ScrollingPlaneTest, TheMouseWheelScrollsTheList) {
    ScrollingPlane* list = MakeList(2, 30, -4);
    in().InjectMouseScroll({0, -2});
    Step(30, FRAME_60);
    const float down = Y(list);
    EXPECT_GT(down, 4) << "two notches move the list a couple of units on";
    in().InjectMouseScroll({0, 1});
    Step(30, FRAME_60);
    EXPECT_LT(Y(list), down);
    EXPECT_GE(Y(list), 2 - 1e-3);
}

// Dragging across a button that sits on the list scrolls the list and is no click.
TEST_F(ScrollingPlaneTest, ADragThatStartsOnAButtonScrollsTheList) {
    ScrollingPlane* list = MakeList(2, 30, -4);
    auto* button = MakeButton<RubberButton>("7", {0, 0, 0}, list->gameObject(), false);
    button->mContainerPlane = list;
    Step(1, FRAME_60);
    Drag({0, 0, 0}, {0, 2, 0}, 10, FRAME_60);
    EXPECT_GT(Y(list), 3.9f);
    Step(30, FRAME_60);
    EXPECT_EQ(handler->events, std::vector<std::string>{"pre:7"}) << "no click";
}

// Keyboard navigation onto a button under the bottom bar glides the list so the button shows; a
// button already in view leaves it still.
TEST_F(ScrollingPlaneTest, FollowingTheHighlightBringsAButtonIntoView) {
    ScrollingPlane* list = MakeList(2, 30, -4);
    auto* inView = MakeButton<RubberButton>("1", {0, 0.5f, 0}, list->gameObject());
    auto* below = MakeButton<RubberButton>("9", {0, -9, 0}, list->gameObject());
    list->FollowHighlight(inView);
    StepSeconds(0.5, FRAME_60);
    EXPECT_FLOAT_EQ(Y(list), 2);
    list->FollowHighlight(below);
    StepSeconds(0.5, FRAME_60);
    const Bounds b = below->GetComponent<Collider>()->bounds();
    EXPECT_GE(b.min().y, -4 + 0.4f - 1e-3) << "above the bar's top edge";
    list->FollowHighlight(inView);
    StepSeconds(0.5, FRAME_60);
    EXPECT_GE(inView->GetComponent<Collider>()->bounds().max().y, 0.5f);
    EXPECT_LE(inView->GetComponent<Collider>()->bounds().max().y, 2 + 1e-3) << "below the list's top edge";
}

} // namespace
} // namespace wb
