/*
 * Checks delayed calls, coroutines and random numbers. TimingTest gives its tests an object with a
 * Waiter, whose Tick counts calls and whose routines append to marks; a test starts them, steps
 * the clock and compares what has been recorded so far. A time scale of 0 stands for a pause: it
 * holds scaled waits but not real-time ones. RandomTest makes an engine of its own, with a fixed
 * seed.
 */
#include "engine/Scheduler.h"
#include "engine/core/Recorder.h"
#include "support/EngineFixture.h"

using namespace wb;
using wb::test::Recorder;

namespace {

// A component whose routines write down when they reach each point.
class Waiter : public Component {
    WB_COMPONENT(Waiter, Component)
public:
    // Only what is described here can be reached by name, through Invoke or
    // StartCoroutine("CountTo", n). The other routines are started by passing the routine itself.
    static void Describe(ClassInfo<Waiter>& c) {
        WB_OPERATION(c, Tick);
        WB_OPERATION(c, CountTo);
    }
    std::vector<std::string> marks;
    int ticks = 0;

    void Tick() { ++ticks; }

    Routine Seconds(float s) {
        marks.push_back("begin");
        co_await WaitForSeconds(s);
        marks.push_back("scaled");
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        marks.push_back("real");
    }
    Routine Inner() {
        marks.push_back("inner begin");
        co_await NextFrame();
        marks.push_back("inner end");
    }
    Routine Outer() {
        marks.push_back("outer begin");
        co_await Inner();
        marks.push_back("outer end");
    }
    Routine CountTo(int n) {
        for (int i = 1; i <= n; ++i) {
            marks.push_back(std::to_string(i));
            co_await NextFrame();
        }
    }
    Routine StopsItself() {
        marks.push_back("before");
        // Called while this very routine is running, so its frame has to stay alive until it
        // suspends at the wait below; destroying a coroutine that is not suspended is undefined
        // behaviour.
        StopAllCoroutines();
        co_await NextFrame();
        marks.push_back("after"); // never reached
    }
};

class TimingTest : public test::EngineTest {
protected:
    TimingTest() {
        object = GameObject::Create("W");
        waiter = object->AddComponent<Waiter>();
    }
    GameObject* object;
    Waiter* waiter;
};

TEST_F(TimingTest, DelayedCallFiresOnTheScaledClockAndNotWhilePaused) {
    waiter->Invoke("Tick", 1.0f);
    EXPECT_TRUE(waiter->IsInvoking("Tick"));
    StepSeconds(0.9);
    EXPECT_EQ(waiter->ticks, 0);
    Time::SetTimeScale(0);
    Step(90);
    EXPECT_EQ(waiter->ticks, 0) << "a paused clock holds delayed calls";
    Time::SetTimeScale(1);
    // The 90 paused frames counted for nothing: 0.9 s before the pause and 0.2 s now make 1.1 s,
    // past the due time of 1 s.
    StepSeconds(0.2);
    EXPECT_EQ(waiter->ticks, 1);
    EXPECT_FALSE(waiter->IsInvoking("Tick"));
}

TEST_F(TimingTest, DelayedCallsCancelRepeatAndDieWithTheirComponent) {
    waiter->Invoke("Tick", 0.5f);
    waiter->CancelInvoke("Tick");
    StepSeconds(1);
    EXPECT_EQ(waiter->ticks, 0);

    // The first number is the delay before the first call, the second the interval. A fifth call
    // would be due at 1.1 s, just past the 1.05 s stepped here.
    waiter->InvokeRepeating("Tick", 0.1f, 0.25f);
    StepSeconds(1.05);
    EXPECT_EQ(waiter->ticks, 4); // at 0.1, 0.35, 0.6, 0.85
    waiter->CancelInvoke();
    EXPECT_FALSE(waiter->IsInvoking());

    // A second component counts the calls that reach the object after the first one is gone.
    auto* survivor = object->AddComponent<Waiter>();
    waiter->Invoke("Tick", 0.5f);
    Destroy(waiter);
    StepSeconds(1); // must not call into the destroyed component
    EXPECT_EQ(survivor->ticks, 0);
    EXPECT_FALSE(survivor->IsInvoking());
}

TEST_F(TimingTest, DelayedCallKeepsRunningAcrossDeactivation) {
    waiter->Invoke("Tick", 0.2f);
    // Unlike a coroutine, which ends with deactivation, a delayed call stays scheduled and still
    // fires on the inactive object.
    object->SetActive(false);
    StepSeconds(0.3);
    EXPECT_EQ(waiter->ticks, 1);
}

TEST_F(TimingTest, UnknownOperationIsLoggedAndNothingIsScheduled) {
    wb::test::ExpectError("has no operation \"NoSuchThing\"");
    waiter->Invoke("NoSuchThing", 0.1f);
    EXPECT_FALSE(waiter->IsInvoking());
    EXPECT_TRUE(Debug::Contains("has no operation \"NoSuchThing\""));
}

TEST_F(TimingTest, RoutineWaitsOnTheScaledClockAndRealTimeGoesOnWhilePaused) {
    waiter->StartCoroutine(waiter->Seconds(0.5f));
    waiter->StartCoroutine(waiter->Realtime(0.5f));
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin"}))
        << "a routine runs at once up to its first wait";
    Time::SetTimeScale(0);
    Step(20); // two thirds of a real second
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1);
    // No scaled time has passed since the routine began, so this 0.6 s has to cover its whole wait
    // of 0.5 s.
    StepSeconds(0.6);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin", "real", "scaled"}));
}

TEST_F(TimingTest, AwaitedRoutineFinishesBeforeItsCallerGoesOn) {
    waiter->StartCoroutine(waiter->Outer());
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"outer begin", "inner begin"}));
    Step();
    EXPECT_EQ(waiter->marks,
              (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(TimingTest, RoutinesStopWithDeactivationAndByName) {
    waiter->StartCoroutine("CountTo", 10);
    Step(2);
    // The start itself marks "1" before the first wait, and each of the two frames adds one more,
    // which makes 3.
    EXPECT_EQ(waiter->marks.size(), 3u);
    object->SetActive(false);
    object->SetActive(true);
    Step(3);
    EXPECT_EQ(waiter->marks.size(), 3u) << "deactivation ended the routine for good";

    waiter->marks.clear();
    waiter->StartCoroutine("CountTo", 10);
    // The routine has already run to its first wait by now, so "1" stays in marks and nothing
    // follows it.
    waiter->StopCoroutine("CountTo");
    Step(3);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"1"}));
}

TEST_F(TimingTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    waiter->StartCoroutine(waiter->StopsItself());
    Step(3);
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"before"}));
    EXPECT_EQ(engine->scheduler().runningRoutineCount(), 0u);
}

TEST_F(TimingTest, RoutineDiesWithItsObject) {
    waiter->StartCoroutine("CountTo", 100);
    Destroy(object);
    Step(3);
    EXPECT_EQ(engine->scheduler().runningRoutineCount(), 0u);
}

TEST_F(TimingTest, StartingARoutineOnAnInactiveObjectDoesNothing) {
    object->SetActive(false);
    // Calling CountTo only creates the routine; its body does not run before it is started, so a
    // refused start leaves marks empty and returns an empty handle.
    const Coroutine c = waiter->StartCoroutine(waiter->CountTo(3));
    EXPECT_FALSE(c);
    EXPECT_TRUE(waiter->marks.empty());
}

TEST(RandomTest, RangesKeepTheirBounds) {
    Engine engine(EngineOptions{.seed = 7});
    bool sawLow = false, sawHigh = false;
    // The upper bound is excluded for ints, leaving 3, 4 and 5. With 2000 draws, both ends are all
    // but certain to turn up.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHigh |= v == 5;
        const float f = Random::value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(4, 4), 4);
    Random::InitState(99);
    const int a = Random::Range(0, 1000);
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000), a) << "a seed reproduces the sequence";
}

} // namespace
