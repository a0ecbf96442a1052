/*
 * Runs tweens and slides on a fixture whose Step() moves the engine on by a fixed frame, then
 * compares transforms, colours, running counts and callback counts with figures worked out by
 * hand. A plain Step() is 1/30 s, so a 0.5 s tween is unfinished after 14 steps and ends on the
 * 15th; most step counts below follow from that. The components in the anonymous namespace stand
 * in for game code: one counts operations called by name, one holds a colour, one starts a move
 * from its own Update. The slide tests use the same fixture but give durations in milliseconds and
 * run on real time.
 */
#include "engine/Tween.h"
#include "engine/ColorTarget.h"
#include "engine/Slide.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace wb;

namespace {

// Takes the messages a tween sends by operation name.
class Receiver : public Component {
    // A string such as "Done" in a tween's options must match one of the operation names
    // registered in Describe. Renaming a method here means changing those strings too, and the
    // compiler will not point them out.
    WB_COMPONENT(Receiver, Component)
public:
    static void Describe(ClassInfo<Receiver>& c) {
        WB_OPERATION(c, Began);
        WB_OPERATION(c, Done);
        WB_OPERATION(c, DoneWith);
        WB_OPERATION(c, OnValue);
    }
    int began = 0;
    int done = 0;
    // Keeps each argument rather than a count, so a test can check both that the call came once
    // and that it carried the right number.
    std::vector<int> args;
    std::vector<float> values;

    void Began() { ++began; }
    void Done() { ++done; }
    void DoneWith(int n) { args.push_back(n); }
    void OnValue(float v) { values.push_back(v); }
};

// Implements ColorTarget, the interface through which ColorTo and FadeTo reach a component, and
// stores the colour unchanged so that exact comparison is possible. It starts white, which makes
// an untouched child easy to recognise.
class Tint : public Component, public ColorTarget {
    WB_COMPONENT(Tint, Component)
public:
    Color color = Color::White();
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

// Starts a move from inside a frame's Update, as game code does.
class Starter : public Component {
    WB_COMPONENT(Starter, Component)
public:
    int startFrame = 3;
    // -1 means "not yet": game time does not go below zero, so the test can tell a completion that
    // was not reported from one at time 0.
    float startedAt = -1, endedAt = -1;
    void Update() override {
        // Comparing for equality makes the move start in one frame only; with >= each later Update
        // would start another and overwrite startedAt.
        if (Time::frameCount() != startFrame)
            return;
        startedAt = Time::time();
        // The lambda holds this, so the component has to outlive the tween. It reads the clock at
        // the moment of completion, which the test then compares with startedAt.
        Tween::MoveTo(gameObject(),
                      {.x = 1, .time = 0.5f, .onCompleteFn = [this] { endedAt = Time::time(); }});
    }
};

// Compares with no tolerance on purpose: it is used where a tween must write its target itself, or
// where an axis must be left untouched. Values partway along a curve are checked with EXPECT_NEAR
// instead.
void ExpectVec(Vec3 actual, Vec3 expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

using TweenTest = test::EngineTest;

TEST_F(TweenTest, MoveLandsExactlyOnItsEndOnTimeAndCompletesOnce) {
    GameObject* mover = GameObject::Create("Mover");
    auto* own = mover->AddComponent<Receiver>();
    GameObject* listener = GameObject::Create("Listener");
    auto* heard = listener->AddComponent<Receiver>();
    GameObject* pusher = GameObject::Create("Pusher");
    int calls = 0;
    float highest = 0;

    // OutElastic overshoots on the way: the end must still be the target itself.
    const Vec3 target{3.1f, -2.7f, 0.3f};
    // A started tween returns a nonzero id, and 0 means refused. With no onCompleteTarget the
    // named operations go to the moved object's own Receiver, while the function callback runs
    // alongside them.
    ASSERT_NE(Tween::MoveTo(mover, {.position = target,
                                    .time = 0.5f,
                                    .ease = Ease::OutElastic,
                                    .onStart = "Began",
                                    .onComplete = "Done",
                                    .onCompleteFn = [&] { ++calls; }}),
              0u);
    Tween::MoveBy(pusher, {.amount = Vec3{1, 0, 0},
                           .time = 0.5f,
                           .onComplete = "DoneWith",
                           .onCompleteTarget = listener,
                           .onCompleteArg = 7});

    // Fourteen steps reach 14/30 s, about 0.467 s, one step short of the end. The peak has to be
    // gathered on the way, because the final position no longer shows the overshoot.
    for (int i = 0; i < 14; ++i) {
        Step();
        highest = std::max(highest, mover->transform().position().x);
    }
    EXPECT_EQ(own->began, 1);
    EXPECT_EQ(own->done, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(highest, target.x) << "the elastic curve overshoots";
    EXPECT_EQ(Tween::Count(mover), 1);

    Step();
    ExpectVec(mover->transform().position(), target);
    EXPECT_EQ(own->done, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tween::Count(mover), 0);
    ExpectVec(pusher->transform().position(), {1, 0, 0});
    EXPECT_EQ(heard->args, std::vector<int>{7}) << "completion goes to the named receiver with its argument";

    // Steps well past the end, to show that a finished tween neither writes the position again nor
    // repeats its callbacks.
    Step(10);
    ExpectVec(mover->transform().position(), target);
    EXPECT_EQ(own->done, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(own->began, 1);
}

// Starts the tween in the middle of a frame rather than between steps, and measures from the clock
// reading taken there. Counting the starting frame's own delta as elapsed time would end it one
// frame early and miss the 1e-4 tolerance.
TEST_F(TweenTest, MadeDuringAFrameItEndsItsTimeLaterOnTheGameClock) {
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
    Step(30);
    ASSERT_GE(starter->endedAt, 0);
    EXPECT_NEAR(starter->endedAt - starter->startedAt, 0.5f, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheBeginningBack) {
    GameObject* o = GameObject::Create("Late");
    auto* r = o->AddComponent<Receiver>();
    Tween::MoveTo(o, {.x = 1,
                      .time = 0.5f,
                      .delay = 0.5f,
                      .ease = Ease::Linear,
                      .onStart = "Began",
                      .onComplete = "Done"});

    // The 0.5 s delay takes 15 steps. After 14 nothing has begun; the 15th fires onStart with x
    // still 0; the 16th is the first step of movement, 1/15 of the way; the 30th lands on 1.
    Step(14);
    EXPECT_EQ(r->began, 0);
    EXPECT_EQ(o->transform().position().x, 0);
    EXPECT_EQ(Tween::Count(o), 1) << "a tween in its delay is counted";
    Step();
    EXPECT_EQ(r->began, 1);
    EXPECT_EQ(o->transform().position().x, 0);
    Step();
    EXPECT_NEAR(o->transform().position().x, 1.0f / 15, 1e-4f);
    Step(14);
    EXPECT_EQ(o->transform().position().x, 1);
    EXPECT_EQ(r->done, 1);
}

TEST_F(TweenTest, IgnoringTheTimeScaleKeepsGoingThroughAPause) {
    GameObject* paused = GameObject::Create("Paused");
    GameObject* free = GameObject::Create("Free");
    int freeDone = 0;
    Tween::MoveTo(paused, {.x = 1, .time = 0.5f, .ease = Ease::Linear});
    Tween::MoveTo(free, {.x = 1,
                         .time = 0.5f,
                         .delay = 0.2f,
                         .ease = Ease::Linear,
                         .ignoreTimeScale = true,
                         .onCompleteFn = [&] { ++freeDone; }});
    // Set after both tweens are made, so the pause catches one that is already running. It must
    // still be counted after 81 frames at scale 0 and then need its full 15 steps once the scale
    // is back at 1.
    Time::SetTimeScale(0);

    // The 0.2 s delay uses 6 steps, so the 7th is the first of movement and gives 1/15. Delay and
    // move together take 21 steps, which the next 14 complete.
    Step(7);
    EXPECT_NEAR(free->transform().position().x, 1.0f / 15, 1e-4f)
        << "its delay counts on the unscaled clock too";
    Step(14);
    EXPECT_EQ(free->transform().position().x, 1);
    EXPECT_EQ(freeDone, 1);

    Step(60);
    EXPECT_EQ(paused->transform().position().x, 0);
    EXPECT_EQ(Tween::Count(paused), 1);

    Time::SetTimeScale(1);
    Step(15);
    EXPECT_EQ(paused->transform().position().x, 1);
    EXPECT_EQ(Tween::Count(paused), 0);
}

TEST_F(TweenTest, LoopKindsCarryOnPastTheEnd) {
    struct LoopCase {
        TweenLoop loop;
        float after22; // frames: a third of the way into the second cycle
        float after30; // the end of the second cycle
        int completions;
        int stillRunning;
    };
    // A cycle is 15 steps, so step 22 is 7 steps into the second. Loop starts again from 1 and
    // reads 1 + 7/15; PingPong is on its way back from 2 and reads 2 - 7/15. At step 30 both are
    // at 1 again, having completed once per cycle, and both are still running.
    const LoopCase cases[] = {
        {TweenLoop::None, 2, 2, 1, 0},
        {TweenLoop::Loop, 1 + 7.0f / 15, 1, 2, 1},
        {TweenLoop::PingPong, 2 - 7.0f / 15, 1, 2, 1},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loop));
        GameObject* o = GameObject::Create("Pulse");
        o->transform().SetLocalScale({1, 1, 3});
        int completions = 0;
        Tween::ScaleTo(
            o, {.x = 2, .y = 2, .time = 0.5f, .ease = Ease::Linear, .loop = c.loop, .onCompleteFn = [&] {
                    ++completions;
                }});
        Step(22);
        EXPECT_NEAR(o->transform().localScale().x, c.after22, 1e-4f);
        EXPECT_NEAR(o->transform().localScale().y, c.after22, 1e-4f);
        Step(8);
        ExpectVec(o->transform().localScale(), {c.after30, c.after30, 3});
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(Tween::Count(o), c.stillRunning);
        // The looping tweens do not end by themselves, and their callback refers to this pass's
        // completions variable. Stopping them here keeps a later Step from calling into a variable
        // that has gone out of scope.
        Tween::StopAll();
    }
}

TEST_F(TweenTest, OneAxisTweensLeaveTheOtherAxesAlone) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* child = GameObject::Create("Child", parent);
    child->transform().SetLocalPosition({1, 2, 3});

    // The child starts at world x 11, since its parent stands at 10. Reaching world x 5 therefore
    // means local x -5, which is what the check below expects. The two moves coexist because they
    // drive different axes.
    Tween::MoveTo(child, {.x = 5, .time = 0.5f});                   // world x
    Tween::MoveTo(child, {.y = -4, .time = 0.5f, .isLocal = true}); // local y, side by side
    EXPECT_EQ(Tween::Count(child), 2);
    Step(5);
    Vec3 p = child->transform().localPosition();
    // Writes z while both moves are running. If a tween wrote back a whole position remembered
    // from its start, z would return to 3 instead of staying 9.
    child->transform().SetLocalPosition({p.x, p.y, 9}); // someone else moves z meanwhile
    Step(10);

    EXPECT_NEAR(child->transform().position().x, 5, 1e-5f);
    EXPECT_NEAR(child->transform().localPosition().x, -5, 1e-5f);
    EXPECT_EQ(child->transform().localPosition().y, -4);
    EXPECT_EQ(child->transform().localPosition().z, 9);
    EXPECT_EQ(Tween::Count(child), 0);
}

TEST_F(TweenTest, ANewTweenOfTheSamePropertyReplacesTheRunningOne) {
    GameObject* o = GameObject::Create("Board");
    auto* r = o->AddComponent<Receiver>();
    float lastValue = -1;
    Tween::MoveTo(o, {.x = 10, .time = 1, .ease = Ease::Linear, .onComplete = "Done"});
    Tween::ScaleTo(o, {.x = 2, .time = 1});
    Tween::ValueTo(o, {.from = 0, .to = 1, .time = 1, .onUpdateFn = [&](float v) { lastValue = v; }});
    Step(5);
    // Replaces the first move after 5 of its 30 steps. The new one needs 15 steps, and the 30
    // after that carry the clock past the point where the old one would have reached 10 and called
    // Done.
    Tween::MoveTo(o, {.x = -10, .time = 0.5f, .ease = Ease::Linear});
    Step(15);
    EXPECT_EQ(o->transform().position().x, -10);
    Step(30);
    EXPECT_EQ(o->transform().position().x, -10) << "the older, longer move must not drag it back";
    EXPECT_EQ(r->done, 0) << "a replaced tween ends without completion";
    EXPECT_EQ(o->transform().localScale().x, 2) << "other properties run on";
    EXPECT_EQ(lastValue, 1);
}

TEST_F(TweenTest, ValueToReportsEveryStepUpToTheExactEnd) {
    GameObject* o = GameObject::Create("Counter");
    auto* r = o->AddComponent<Receiver>();
    std::vector<float> seen;
    Tween::ValueTo(o, {.from = 0,
                       .to = 100,
                       .time = 1,
                       .ease = Ease::Linear,
                       .onUpdate = "OnValue",
                       .onUpdateFn = [&](float v) { seen.push_back(v); }});
    Step(40);

    // A 1 s tween gives 30 values, one for each step, and the ten extra steps add none. The
    // starting 0 is not reported: index 14 is the 15th step, halfway, hence 50.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_EQ(r->values, seen);
    EXPECT_NEAR(seen[14], 50, 1e-3f);
    EXPECT_EQ(seen.back(), 100);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]) << "step " << i;

    std::vector<Color> colors;
    // OutBack runs past its target before it settles. Red aims at 1, the top of its range, so it
    // must be held there; green aims at 0.5 and has room to go over, which shows that the limit is
    // the channel's range and not the target.
    Tween::ValueTo(o, Color::Clear(), Color{1, 0.5f, 0, 1}, {.time = 0.5f, .ease = Ease::OutBack},
                   [&](Color c) { colors.push_back(c); });
    Step(20);
    ASSERT_FALSE(colors.empty());
    for (const Color& c : colors)
        EXPECT_LE(c.r, 1) << "a colour does not overshoot its channel";
    EXPECT_GT(std::max_element(colors.begin(), colors.end(), [](Color a, Color b) { return a.g < b.g; })->g,
              0.5f);
    EXPECT_EQ(colors.back(), (Color{1, 0.5f, 0, 1}));
}

TEST_F(TweenTest, StopEndsTheObjectsTweensWithoutCompletion) {
    GameObject* a = GameObject::Create("A");
    auto* ra = a->AddComponent<Receiver>();
    GameObject* child = GameObject::Create("Child", a);
    GameObject* b = GameObject::Create("B");
    auto* rb = b->AddComponent<Receiver>();

    Tween::MoveTo(a, {.x = 1, .time = 0.5f, .onComplete = "Done"});
    Tween::ValueTo(a, {.from = 0, .to = 1, .time = 0.5f, .onComplete = "Done"});
    // The 0.1 s delay adds 3 steps, so this move needs 18. It finishes within the 25 steps run
    // below although its parent's tweens are stopped after 5.
    Tween::MoveTo(child, {.x = 1, .time = 0.5f, .delay = 0.1f});
    Tween::MoveTo(b, {.x = 1, .time = 0.5f, .onComplete = "Done"});
    EXPECT_EQ(Tween::Count(a), 2);
    EXPECT_EQ(Tween::Count(), 4);

    Step(5);
    const Vec3 frozen = a->transform().position();
    Tween::Stop(a);
    EXPECT_EQ(Tween::Count(a), 0);
    EXPECT_EQ(Tween::Count(child), 1) << "children keep theirs unless asked";
    Step(20);
    ExpectVec(a->transform().position(), frozen);
    EXPECT_EQ(ra->done, 0);
    EXPECT_EQ(rb->done, 1);
    EXPECT_NEAR(child->transform().position().x, 1, 1e-5f);

    Tween::MoveTo(child, {.x = 5, .time = 0.5f});
    Tween::MoveTo(b, {.x = 5, .time = 0.5f, .onComplete = "Done"});
    // Passing true takes the children's tweens as well. No step runs between starting these moves
    // and stopping them, so the child must still be at 1 at the end and b's completion count must
    // stay at 1.
    Tween::Stop(a, true);
    EXPECT_EQ(Tween::Count(child), 0);
    EXPECT_EQ(Tween::Count(b), 1);
    Tween::StopAll();
    EXPECT_EQ(Tween::Count(), 0);
    Step(20);
    EXPECT_NEAR(child->transform().position().x, 1, 1e-5f);
    EXPECT_EQ(rb->done, 1);
}

TEST_F(TweenTest, ADestroyedObjectsTweenEndsSilently) {
    GameObject* o = GameObject::Create("Doomed");
    GameObject* listener = GameObject::Create("Listener");
    auto* heard = listener->AddComponent<Receiver>();
    int updates = 0, completions = 0;
    Tween::MoveTo(o, {.x = 1,
                      .time = 0.5f,
                      .onComplete = "Done",
                      .onCompleteTarget = listener,
                      .onUpdateFn = [&](float) { ++updates; },
                      .onCompleteFn = [&] { ++completions; }});
    Step(5);
    Destroy(o);
    Step();
    // Read after the step that follows Destroy, so the test does not depend on whether that step
    // still reports an update. Everything after it must be silent, even though the completion
    // target is a different object that is still alive.
    const int updatesBefore = updates;
    EXPECT_EQ(Tween::Count(), 0);
    Step(30);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(heard->done, 0);
}

TEST_F(TweenTest, PunchScaleShakesAndSettlesOnTheStartScale) {
    GameObject* o = GameObject::Create("Dialog");
    o->transform().SetLocalScale({2, 2, 1});
    Tween::PunchScale(o, {.amount = Vec3{0.3f, 0.3f, 0.3f}, .time = 1});
    float above = 0, below = 0;
    // Stops one step before the 30-step end, so that the swings are measured apart from the exact
    // return to the starting scale. The offsets are taken from 2, the x scale set above.
    for (int i = 0; i < 29; ++i) {
        Step();
        const float d = o->transform().localScale().x - 2;
        above = std::max(above, d);
        below = std::min(below, d);
    }
    EXPECT_GT(above, 0.1f);
    EXPECT_LE(above, 0.3f);
    EXPECT_LT(below, 0) << "it swings to both sides";
    Step();
    ExpectVec(o->transform().localScale(), {2, 2, 1});
    EXPECT_EQ(Tween::Count(o), 0);
}

TEST_F(TweenTest, RotateToTurnsTheShortWayAndEndsOnTheAnglesGiven) {
    GameObject* o = GameObject::Create("Dial");
    o->transform().SetLocalEulerAngles({0, 0, 350});
    // The turn covers 20 degrees, so after 14 steps the angle is 350 + 20 * 14/15, about 368.7.
    // The bound below relies on the angle being read back past 360 rather than as 8.7; only the
    // last step brings it to the 10 that was asked for.
    Tween::RotateTo(o, {.rotation = Vec3{0, 0, 10}, .time = 0.5f, .ease = Ease::Linear});
    float lowest = 1000;
    for (int i = 0; i < 14; ++i) {
        Step();
        lowest = std::min(lowest, o->transform().localEulerAngles().z);
    }
    EXPECT_GE(lowest, 350) << "350 to 10 goes up through 360, not down through 180";
    Step();
    ExpectVec(o->transform().localEulerAngles(), {0, 0, 10});
}

TEST_F(TweenTest, ColorAndFadeDriveTheColourTargets) {
    GameObject* o = GameObject::Create("Sprite");
    auto* tint = o->AddComponent<Tint>();
    GameObject* child = GameObject::Create("Shadow", o);
    auto* childTint = child->AddComponent<Tint>();

    Tween::ColorTo(o, {.color = Color{1, 0, 0, 1}, .time = 0.5f});
    Step(15);
    EXPECT_EQ(tint->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(childTint->color, Color::White()) << "children only when asked";

    // Fading changes alpha alone: the parent keeps the red of the previous tween and the child
    // keeps its white.
    Tween::FadeTo(o, {.alpha = 0.25f, .time = 0.5f, .includeChildren = true});
    Step(15);
    EXPECT_EQ(tint->color, (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(childTint->color, (Color{1, 1, 1, 0.25f}));
}

TEST_F(TweenTest, SpeedSetsTheTimeFromTheDistance) {
    GameObject* o = GameObject::Create("Runner");
    // A distance of 2 at speed 4 takes 0.5 s, the same 15 steps as a tween given .time = 0.5f.
    // After 14 of them x is 2 * 14/15, about 1.87.
    Tween::MoveTo(o, {.position = Vec3{2, 0, 0}, .speed = 4, .ease = Ease::Linear});
    Step(14);
    EXPECT_NEAR(o->transform().position().x, 2 * 14.0f / 15, 1e-4f);
    Step();
    EXPECT_EQ(o->transform().position().x, 2);
}

TEST_F(TweenTest, RefusesWhatItCannotTweenWithALoggedError) {
    wb::test::ExpectError("Tween::MoveTo has no object");
    wb::test::ExpectError("Tween::ScaleTo on Plain names no value to tween");
    wb::test::ExpectError("Tween::ColorTo on Plain names no colour");
    GameObject* o = GameObject::Create("Plain");
    EXPECT_EQ(Tween::MoveTo(nullptr, {.x = 1}), 0u);
    EXPECT_TRUE(Debug::Contains("Tween::MoveTo has no object"));
    // The options type is shared between the calls, so this compiles although ScaleTo takes no
    // target from .position. ColorTo likewise does not accept .alpha in place of a colour. Both
    // must refuse with id 0 and leave nothing running.
    EXPECT_EQ(Tween::ScaleTo(o, {.position = Vec3{1, 1, 1}}), 0u);
    EXPECT_TRUE(Debug::Contains("Tween::ScaleTo on Plain names no value to tween"));
    EXPECT_EQ(Tween::ColorTo(o, {.alpha = 0.5f}), 0u);
    EXPECT_TRUE(Debug::Contains("Tween::ColorTo on Plain names no colour"));
    EXPECT_EQ(Tween::Count(), 0);
    // An object without colour targets still runs the tween's time, so a sequence behind it goes on.
    int done = 0;
    EXPECT_NE(Tween::FadeTo(o, {.alpha = 0, .time = 0.1f, .onCompleteFn = [&] { ++done; }}), 0u);
    Step(3);
    EXPECT_EQ(done, 1);
}

using SlideTest = test::EngineTest;

TEST_F(SlideTest, RunsInMillisecondsOfRealTimeAndThenCallsBack) {
    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetLocalPosition({0, 5, 2});
    int done = 0;
    Time::SetTimeScale(0); // real time goes on while the game is paused
    ASSERT_NE(Slide::MoveX(panel, 9, 300, SlideEase::Out, [&] { ++done; }), 0u);

    // 300 ms is 9 steps. After 4, the Out curve gives 1 - (5/9)^2 = 56/81, so x is about 6.22 of
    // 9. The callback must still be waiting at step 8 and come at step 9.
    Step(4);
    const float share = 4.0f / 9;
    EXPECT_NEAR(panel->transform().localPosition().x, 9 * (1 - (1 - share) * (1 - share)), 1e-3f);
    EXPECT_EQ(panel->transform().localPosition().y, 5);
    EXPECT_EQ(panel->transform().localPosition().z, 2);
    Step(4);
    EXPECT_EQ(done, 0);
    Step();
    EXPECT_EQ(panel->transform().localPosition().x, 9);
    EXPECT_EQ(done, 1);
    Step(5);
    EXPECT_EQ(done, 1);

    // One long frame: the game clock is capped, real time is not.
    GameObject* tile = GameObject::Create("Tile");
    tile->transform().SetLocalScale({1, 1, 4});
    Slide::ScaleTo(tile, {2, 3}, 400);
    // A single 0.5 s frame is longer than the 400 ms slide, so it must end within that one step.
    // The two-value target sets x and y, and z keeps its 4.
    Step(1, 0.5);
    ExpectVec(tile->transform().localScale(), {2, 3, 4});
}

TEST_F(SlideTest, CurvesAtHalfTime) {
    struct SlideCurveCase {
        SlideEase ease;
        float half;
    };
    const SlideCurveCase cases[] = {
        {SlideEase::Linear, 0.5f}, {SlideEase::In, 0.25f}, {SlideEase::Out, 0.75f}};
    for (const SlideCurveCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        GameObject* o = GameObject::Create("Word");
        Slide::MoveY(o, 1, 300, c.ease);
        // Three frames of 0.05 s make 150 ms, half of the 300 ms. At one half, In gives 0.5
        // squared, 0.25, and Out gives 1 - 0.5 squared, 0.75.
        Step(3, 0.05);
        EXPECT_NEAR(o->transform().localPosition().y, c.half, 1e-4f);
        Step(3, 0.05);
        EXPECT_EQ(o->transform().localPosition().y, 1);
    }
}

TEST_F(SlideTest, TheGeneralFormDrivesAnyNumberAndCancelStopsWithoutCallback) {
    GameObject* o = GameObject::Create("Screen");
    float anchoredX = 100;
    int done = 0;
    // The getter supplies the start value, 100, and the setter receives each new one, so any
    // variable can be driven. The object still matters: it is what Count and Cancel find the slide
    // by.
    Slide::Value(
        o, [&] { return anchoredX; }, [&](float v) { anchoredX = v; }, 0, 200, SlideEase::Linear,
        [&] { ++done; });
    Slide::MoveTo(o, {3, 4}, 200, SlideEase::Linear, [&] { ++done; });
    EXPECT_EQ(Slide::Count(o), 2);
    // 150 of 200 ms is three quarters of the way: 100 to 0 gives 25, 0 to 3 gives 2.25 and 0 to 4
    // gives 3.
    Step(3, 0.05);
    EXPECT_NEAR(anchoredX, 25, 1e-3f);
    EXPECT_NEAR(o->transform().localPosition().x, 2.25f, 1e-4f);
    EXPECT_NEAR(o->transform().localPosition().y, 3, 1e-4f);

    Slide::Cancel(o);
    EXPECT_EQ(Slide::Count(o), 0);
    Step(10, 0.05);
    EXPECT_NEAR(anchoredX, 25, 1e-3f);
    EXPECT_EQ(done, 0);
}

TEST_F(SlideTest, ADestroyedObjectsSlideEndsSilentlyAndANullOneIsRefused) {
    wb::test::ExpectError("Slide::MoveX has no object");
    GameObject* o = GameObject::Create("Gone");
    int done = 0;
    const Slide::Id id = Slide::MoveX(o, 5, 300, SlideEase::In, [&] { ++done; });
    // Two steps are well short of the 9 that the slide needs, so it is still running when the
    // object is destroyed. The 20 that follow would be enough for a missed cleanup to show up as a
    // callback.
    Step(2);
    Destroy(o);
    Step(20);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(Slide::IsRunning(id));

    EXPECT_EQ(Slide::MoveX(nullptr, 5, 300), 0u);
    EXPECT_TRUE(Debug::Contains("Slide::MoveX has no object"));
}

} // namespace
