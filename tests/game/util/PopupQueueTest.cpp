/*
 * Checks a popup queue in which one popup plays at a time and the completion of that one starts
 * the next. The fixture creates the manager and builds inactive popups below it; the queue tests
 * add popups, then complete, time out, stop or destroy them and ask Current() who is in play. Time
 * moves just through Step and StepTo, so durations are exact to a step. The last test drives an
 * animator by itself, without the queue.
 */
#include "game/util/EffectsTestSupport.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "util/QvParticlePopup.h"
#include "util/QvPopupAnimator.h"
#include "util/QvPopupManager.h"
#include "util/QvTimedTextPopup.h"

namespace wb::test {
namespace {

class PopupQueueTest : public EffectsTest {
protected:
    PopupQueueTest() { queue = GameObject::Create("Popups")->AddComponent<QvPopupManager>(); }

    // The object is switched off before the popup is added, so nothing shows until the queue plays
    // it. The sound is named after the popup: "Toast" gets "ToastSound", which tells a test whose
    // sound started.
    template <class Popup = QvPopup> Popup* MakePopup(const std::string& name) {
        GameObject* o = GameObject::Create(name, queue->gameObject());
        o->SetActive(false);
        auto* popup = o->AddComponent<Popup>();
        popup->sound = Clip(name + "Sound");
        return popup;
    }
    // A set can still be held after it has finished, and its popup can be gone, so both are
    // checked before the name is read. An empty text means nothing is in play.
    std::string Current() const {
        const auto& set = queue->currentPopupSet;
        return set && set->popup && !set->isFinished ? set->popup->name() : "";
    }

    QvPopupManager* queue = nullptr;
};

// A starts at once because nothing is in play. B and C wait, and C, added last, goes before B.
TEST_F(PopupQueueTest, PopupsAddedWhileOnePlaysFollowItLastInFirstOut) {
    QvPopup* a = MakePopup("A");
    QvPopup* b = MakePopup("B");
    QvPopup* c = MakePopup("C");
    EXPECT_TRUE(queue->AddPopup(a, std::string("first")));
    EXPECT_TRUE(queue->AddPopup(b));
    EXPECT_TRUE(queue->AddPopup(c));
    EXPECT_EQ(Current(), "A");
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(std::get<std::string>(a->parameter), "first");
    EXPECT_FALSE(queue->PlayNext()) << "A is still playing";

    // A base popup never completes by itself: the queue waits for whoever completes it.
    StepTo(30);
    EXPECT_EQ(Current(), "A");
    EXPECT_FALSE(a->isCompleted);

    std::vector<std::string> order = {Current()};
    // Completing a popup starts its follower within the same call, so Current() already names the
    // next one without a step: C after A, B after C, then nothing after B.
    for (QvPopup* playing : {a, c, b}) {
        ASSERT_EQ(Current(), playing->name());
        playing->DispatchCompleteEvent();
        EXPECT_TRUE(playing->isCompleted);
        EXPECT_FALSE(playing->gameObject()->activeSelf()) << "hidden once completed";
        if (!Current().empty())
            order.push_back(Current());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_FALSE(queue->PlayNext()) << "nothing waits";
}

TEST_F(PopupQueueTest, ATimedTextPopupShowsItsTextWithItsSoundAndHidesAfterItsTime) {
    auto* toast = MakePopup<QvTimedTextPopup>("Toast");
    GameObject* label = GameObject::Create("Label", toast->gameObject());
    toast->textField = label->AddComponent<Text>();
    toast->durationIsSeconds = 1.5f;
    QvPopup* next = MakePopup("Next");
    struct Case {
        Arg parameter;
        const char* shown;
    };
    // The float 12 loses its decimals, and the empty parameter comes last so that it must wipe out
    // the "12" shown before it.
    const Case cases[] = {
        {std::string("Sprout"), "Sprout"}, {42, "42"}, {2.5f, "2.5"}, {12.0f, "12"}, {Arg{}, ""}};
    double startedAt = engine->clock().time;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Reading the started sounds also empties the list, so this call drops older ones and the
        // check below sees this round's alone.
        SoundsStarted();
        queue->AddPopup(toast, c.parameter);
        EXPECT_EQ(toast->textField->text, c.shown);
        EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"ToastSound"});
        startedAt = engine->clock().time;
        // The two looks lie one step either side of 1.5 seconds, so rounding in the summed steps
        // cannot decide the result.
        StepTo(startedAt + 1.5 - STEP);
        EXPECT_TRUE(toast->gameObject()->activeSelf());
        StepTo(startedAt + 1.5 + STEP);
        EXPECT_FALSE(toast->gameObject()->activeSelf());
        EXPECT_TRUE(toast->isCompleted);
    }
    queue->AddPopup(next);
    EXPECT_EQ(Current(), "Next") << "the queue went on after the last toast";
}

TEST_F(PopupQueueTest, StoppingHaltsOnlyThePopupInPlayAndKeepsTheQueue) {
    auto* timed = MakePopup<QvTimedPopup>("Timed");
    QvPopup* waiting = MakePopup("Waiting");
    queue->AddPopup(timed);
    queue->AddPopup(waiting);
    queue->StopAllPopups();
    StepTo(5);
    EXPECT_EQ(Current(), "Timed") << "a stopped timed popup does not complete";
    // The popup in play is not counted in popupSets; the one entry is Waiting.
    EXPECT_EQ(queue->popupSets.size(), 1u);
    timed->DispatchCompleteEvent();
    EXPECT_EQ(Current(), "Waiting");
}

TEST_F(PopupQueueTest, APopupRemovedWhileItPlaysDoesNotHoldUpTheQueue) {
    QvPopup* gone = MakePopup("Gone");
    QvPopup* later = MakePopup("Later");
    QvPopup* removedWhileWaiting = MakePopup("RemovedWhileWaiting");
    queue->AddPopup(gone);
    queue->AddPopup(later);
    // Last in, first out would pick this one next, so the queue has to pass over it to reach
    // Later.
    queue->AddPopup(removedWhileWaiting);
    gone->Destroy();
    removedWhileWaiting->Destroy();
    Step(1, STEP);
    EXPECT_TRUE(queue->PlayNext());
    EXPECT_EQ(Current(), "Later");
}

TEST_F(PopupQueueTest, AParticlePopupCompletesWhenItsLastParticleIsGone) {
    GameObject* holder = GameObject::Create("Burst", queue->gameObject());
    auto* system = GameObject::Create("Sparks", holder)->AddComponent<ParticleSystem>();
    system->looping = false;
    system->duration = 0.25f;
    system->rateOverTime = 0;
    system->bursts = {{0, 12}};
    // Twelve particles start at time 0 and live 0.5 s. Even one born at the end of the 0.25 s
    // duration would be gone by 0.75, the time stepped to below.
    system->startLifetime = 0.5f;
    holder->SetActive(false);
    auto* burst = holder->AddComponent<QvParticlePopup>();
    burst->sound = Clip("BurstSound");
    EXPECT_EQ(burst->myParticleSystem.get(), system) << "the system below it";
    QvPopup* next = MakePopup("Next");
    queue->AddPopup(burst);
    queue->AddPopup(next);
    EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"BurstSound"});
    Step(2, STEP);
    EXPECT_GT(system->particleCount(), 0);
    EXPECT_EQ(Current(), "Burst");
    StepTo(0.75);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(burst->isCompleted);
    EXPECT_EQ(Current(), "Next");
}

// The custom sound serves one Open() and is then used up, so the second falls back to openSound.
// Close() starts no sound.
TEST_F(PopupQueueTest, AnAnimatedPopupOpensWithItsOneOffSoundElseItsOwn) {
    auto* dialog = GameObject::Create("Dialog")->AddComponent<QvPopupAnimator>();
    dialog->openSound = Clip("open");
    dialog->customSound = Clip("special");
    SoundsStarted();
    dialog->Open();
    dialog->Open();
    dialog->Close();
    EXPECT_EQ(SoundsStarted(), (std::vector<std::string>{"special", "open"}));
}

} // namespace
} // namespace wb::test
