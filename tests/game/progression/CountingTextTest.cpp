/*
 * Checks a number counter and its minutes-and-seconds variant through the text they write and the
 * sounds they start. Each test puts a counter beside a text mesh and steps a frame, then feeds it
 * values by hand or runs a timed count. Started sounds are read through a call that gives only
 * those since the previous read, so the order of the reads matters.
 */
#include "progression/CountingText.h"
#include "audio/SoundFxManager.h"
#include "engine/EngineRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/GameRegistry.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wb::test {
namespace {

// Hears the end of a count.
class CountListener : public Component {
    WB_COMPONENT(CountListener, Component)
public:
    static void Describe(ClassInfo<CountListener>& c) { WB_OPERATION(c, OnCountingCompleted); }
    std::vector<std::string> heard;
    void OnCountingCompleted(GameObject* sender) {
        // A null sender is recorded as a word, so such a call fails the comparison instead of
        // crashing the test.
        heard.push_back(sender != nullptr ? sender->name() : "null");
    }
};

class CountingTextTest : public EngineTest {
protected:
    CountingTextTest() {
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
        // The listener is local to this file, so the two shared registrations above cannot cover
        // it.
        TypeRegistry::Global().Register<CountListener>();
        GameObject::Create("SoundFxManager")->AddComponent<SoundFxManager>();
    }
    // mesh is overwritten on every call, so it belongs to the counter made last.
    template <class T> T* MakeCounter(const std::string& name) {
        GameObject* o = GameObject::Create(name);
        mesh = o->AddComponent<TextMesh>();
        T* counter = o->AddComponent<T>();
        counter->countingAudioClip = Clip("tick");
        counter->endCountingAudioClip = Clip("end");
        return counter;
    }
    static std::shared_ptr<AudioClip> Clip(const std::string& name) {
        // 48 samples on one channel at 48000 a second last one millisecond.
        return AudioClip::FromSamples(name, std::vector<float>(48, 0.1f), 1, 48000);
    }
    TextMesh* mesh = nullptr;
};

// Steps arrive once a frame with the tween's value; a tick sounds only when the whole number on show
// changes.
TEST_F(CountingTextTest, TheTickSoundsOncePerWholeNumber) {
    CountingText* counter = MakeCounter<CountingText>("Score");
    Step();
    EXPECT_EQ(mesh->text, "0");
    // All three values are cut down to 3; rounding would already show 4 at 3.7.
    for (float value : {3.2f, 3.7f, 3.99f})
        counter->OnCountingUpdate(value);
    EXPECT_EQ(SoundsStarted(), (std::vector<std::string>{"tick"}));
    EXPECT_EQ(mesh->text, "3");
    counter->OnCountingUpdate(4.0f);
    counter->OnCountingUpdate(4.5f);
    EXPECT_EQ(SoundsStarted(), (std::vector<std::string>{"tick"}));
    EXPECT_EQ(counter->currentValue, 4);
}

TEST_F(CountingTextTest, ACountEndsOnItsTargetAndTellsEveryListenerOnce) {
    CountingText* counter = MakeCounter<CountingText>("Score");
    auto* first = GameObject::Create("First")->AddComponent<CountListener>();
    auto* second = GameObject::Create("Second")->AddComponent<CountListener>();
    Step();
    counter->AddListener(first->gameObject());
    counter->AddListener(second->gameObject());
    counter->StartCounting(0, 30, 1.0f, " pts");
    // The extra tenth of a second leaves room for the last frame to land on 30 and report the end.
    StepSeconds(1.1);
    EXPECT_EQ(mesh->text, "30 pts");
    EXPECT_EQ(first->heard, (std::vector<std::string>{"Score"}));
    EXPECT_EQ(second->heard, (std::vector<std::string>{"Score"}));
    const auto sounds = SoundsStarted();
    EXPECT_EQ(sounds.back(), "end");
    // One tick per number passed: at 30 frames a second a count of 30 over a second ticks about
    // once a frame, never more.
    EXPECT_LE(std::count(sounds.begin(), sounds.end(), "tick"), 31);
    EXPECT_GE(std::count(sounds.begin(), sounds.end(), "tick"), 25);
}

// A text set before the counter's first start (a dialog clearing it as it wakes the counter) is not
// overwritten with "0".
TEST_F(CountingTextTest, ATextSetBeforeTheStartStays) {
    CountingText* counter = MakeCounter<CountingText>("Best");
    counter->SetText("");
    Step();
    EXPECT_EQ(mesh->text, "");
}

TEST_F(CountingTextTest, TheClockCounterShowsMinutesAndSecondsAndTicksPerSecondShown) {
    auto* clock = MakeCounter<TimeCountingText>("Time");
    Step();
    // 65 seconds are 1 * 60 + 5, hence 01:05; the last argument goes in front of the clock.
    clock->StartCountingTime(0, 65, 1.0f, "", "Time ");
    StepSeconds(1.1);
    EXPECT_EQ(mesh->text, "Time 01:05");
    const auto sounds = SoundsStarted();
    // 65 seconds pass in about 30 frames, so numbers are skipped and the frames bound the ticks.
    // This read also clears the earlier sounds for the check on the two manual updates below.
    EXPECT_LE(std::count(sounds.begin(), sounds.end(), "tick"), 31);
    clock->OnCountingUpdate(65.4f);
    clock->OnCountingUpdate(65.9f);
    EXPECT_TRUE(SoundsStarted().empty()) << "the same clock text ticks no more";
    EXPECT_EQ(clock->timeString, "01:05");
}

} // namespace
} // namespace wb::test
