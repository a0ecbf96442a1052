#include "engine/IdleWait.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <limits>

using namespace wb;

namespace {

// Routines and delayed calls of every kind of wait, each writing down the game time it went on at.
class Sleeper : public Component {
    WB_COMPONENT(Sleeper, Component)
public:
    static void Describe(ClassInfo<Sleeper>& c) { WB_OPERATION(c, Ring); }
    std::vector<double> rang;
    std::vector<double> woke;
    bool flag = false;

    void Ring() { rang.push_back(Time::time()); }
    Routine Seconds(float s) {
        co_await WaitForSeconds(s);
        woke.push_back(Time::time());
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        woke.push_back(Time::time());
    }
    Routine EveryFrame() {
        while (true)
            co_await NextFrame();
    }
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        woke.push_back(Time::time());
    }
};

class IdleWaitTest : public test::EngineTest {
public:
    IdleWaitTest() {
        object = GameObject::Create("Sleeper");
        sleeper = object->AddComponent<Sleeper>();
        Step(); // it starts
    }
    void TestBody() override {}
    double IdleFor() const { return engine->IdleFor(); }
    GameObject* object = nullptr;
    Sleeper* sleeper = nullptr;
};

constexpr double NEVER = std::numeric_limits<double>::infinity();

// The run knows how long it may go without a frame: until its first timed wait or delayed call, at the
// pace of the game clock for game-clock deadlines; not at all while anything needs the next frame.
TEST(IdleWaitRunTest, TheRunKnowsHowLongNothingOfItsOwnIsDue) {
    struct Case {
        const char* what;
        std::function<void(IdleWaitTest&)> arrange;
        double idle;
    };
    const std::vector<Case> cases = {
        {"nothing scheduled", [](IdleWaitTest&) {}, NEVER},
        {"a routine waiting 2 s", [](IdleWaitTest& t) { t.sleeper->StartCoroutine(t.sleeper->Seconds(2)); },
         2},
        {"the same at half speed",
         [](IdleWaitTest& t) {
             Time::SetTimeScale(0.5f);
             t.sleeper->StartCoroutine(t.sleeper->Seconds(2));
         },
         4},
        {"the same with the clock stopped",
         [](IdleWaitTest& t) {
             Time::SetTimeScale(0);
             t.sleeper->StartCoroutine(t.sleeper->Seconds(2));
         },
         NEVER},
        {"a real-time wait, clock stopped or not",
         [](IdleWaitTest& t) {
             Time::SetTimeScale(0);
             t.sleeper->StartCoroutine(t.sleeper->Realtime(1.5f));
         },
         1.5},
        {"a delayed call and a later routine",
         [](IdleWaitTest& t) {
             t.sleeper->Invoke("Ring", 3);
             t.sleeper->StartCoroutine(t.sleeper->Seconds(5));
         },
         3},
        {"a delayed destruction", [](IdleWaitTest&) { Destroy(GameObject::Create("Doomed"), 1.25f); }, 1.25},
        {"a routine waiting for the next frame",
         [](IdleWaitTest& t) { t.sleeper->StartCoroutine(t.sleeper->EveryFrame()); }, 0},
        {"a routine waiting for a condition",
         [](IdleWaitTest& t) { t.sleeper->StartCoroutine(t.sleeper->UntilFlag()); }, 0},
        {"a tween under way",
         [](IdleWaitTest& t) { Tween::MoveTo(t.object, {.position = Vec3(1, 0, 0), .time = 2}); }, 0},
        {"a component waiting to start",
         [](IdleWaitTest&) { GameObject::Create("New")->AddComponent<Sleeper>(); }, 0},
        {"a scene load pending", [](IdleWaitTest&) { SceneManager::LoadScene("TestScene"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdleWaitTest t;
        c.arrange(t);
        const double idle = t.IdleFor();
        if (std::isinf(c.idle)) {
            EXPECT_TRUE(std::isinf(idle)) << idle;
        } else {
            EXPECT_NEAR(idle, c.idle, 1e-4);
        }
    }
}

TEST_F(IdleWaitTest, TheLoopSleepsOnlyWhenNothingMovesNothingCameAndNothingIsHeld) {
    sleeper->StartCoroutine(sleeper->Seconds(5));
    EXPECT_DOUBLE_EQ(IdleWait::SleepFor(*engine, false, false), IdleWait::MAX_SLEEP);
    EXPECT_EQ(IdleWait::SleepFor(*engine, true, false), 0) << "the picture is changing";
    EXPECT_EQ(IdleWait::SleepFor(*engine, false, true), 0) << "events came";
    Input::State().InjectKey(KeyCode::LeftArrow, true);
    Step();
    EXPECT_EQ(IdleWait::SleepFor(*engine, false, false), 0) << "a key is held";
    Input::State().InjectKey(KeyCode::LeftArrow, false);
    Step(2);
    EXPECT_GT(IdleWait::SleepFor(*engine, false, false), 0);

    // A deadline closer than a frame is the next frame's; one a little further is slept to exactly.
    sleeper->Invoke("Ring", 0.02f);
    EXPECT_EQ(IdleWait::SleepFor(*engine, false, false), 0);
    Step();
    sleeper->Invoke("Ring", 0.05f);
    EXPECT_NEAR(IdleWait::SleepFor(*engine, false, false), 0.05, 1e-6);
}

// The window loop's way of going on: a frame, then a sleep as long as it may (the frame after it is given
// all the time slept), else the next frame at the frame rate. Timed routines and delayed calls must go
// off when they are due, at most a frame late, with a few frames instead of thirty a second.
TEST_F(IdleWaitTest, TimersAndRoutinesKeepTheirTimesWhileTheLoopSleeps) {
    const double start = engine->clock().time;
    sleeper->Invoke("Ring", 0.7f);
    sleeper->InvokeRepeating("Ring", 2.0f, 0.5f);
    sleeper->StartCoroutine(sleeper->Seconds(1.0f));
    sleeper->StartCoroutine(sleeper->Realtime(1.6f));
    int frames = 0;
    while (engine->clock().time - start < 3.1) {
        const double sleep = IdleWait::SleepFor(*engine, false, false);
        engine->Frame(sleep > 0 ? sleep : FRAME);
        ++frames;
    }
    const std::vector<double> rings = {0.7, 2.0, 2.5, 3.0};
    ASSERT_EQ(sleeper->rang.size(), rings.size());
    for (std::size_t i = 0; i < rings.size(); ++i) {
        EXPECT_GE(sleeper->rang[i] - start, rings[i] - 1e-6) << i;
        EXPECT_LE(sleeper->rang[i] - start, rings[i] + FRAME) << i;
    }
    ASSERT_EQ(sleeper->woke.size(), 2u);
    EXPECT_NEAR(sleeper->woke[0] - start, 1.0, FRAME);
    EXPECT_NEAR(sleeper->woke[1] - start, 1.6, FRAME);
    EXPECT_LT(frames, 3.1 * 30 / 2) << "the loop slept between them";
}

} // namespace
