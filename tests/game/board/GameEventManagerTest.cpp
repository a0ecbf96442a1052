/*
 * Checks the event lists, game state text and start-up barrier of GameEventManager by subscribing
 * small listener components, firing triggers and comparing what was called. Calls are written to
 * one shared text journal, so a single comparison covers which subscribers ran, how often and in
 * what order. Reading the journal also empties it, so each expectation covers just the calls since
 * the previous read. The event lists and state are static to the manager and reached without an
 * instance, while the engine from the base fixture marks the run they belong to.
 */
#include "board/GameEventManager.h"

#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace wb::test {
namespace {

using GEM = GameEventManager;

// Every call lands in one shared journal as "<listener>:<what>", so order across listeners shows.
std::vector<std::string>& Journal() {
    // Outlives a single test because it is a function-local static, so the fixture's constructor
    // has to empty it.
    static std::vector<std::string> journal;
    return journal;
}

class Listener : public Component {
    WB_COMPONENT(Listener, Component)
public:
    std::string label = "?";
    void OnEvent() { Journal().push_back(label + ":event"); }
    void OnOther() { Journal().push_back(label + ":other"); }
    // A null object is journalled as the word "null", which is how the barrier's announcement
    // shows up in the expectations.
    void OnStarted(GameObject* o) { Journal().push_back(label + ":started " + (o ? o->name() : "null")); }
    void OnAllStarted(GameObject* o) { Journal().push_back(label + ":all " + (o ? o->name() : "null")); }

    // Each call builds a new delegate. Removing with a.Event() therefore works only because
    // delegates compare equal by bound object and function, not by identity.
    GEM::GameEvent Event() { return GEM::GameEvent::Bind<&Listener::OnEvent>(this); }
    GEM::GameEvent Other() { return GEM::GameEvent::Bind<&Listener::OnOther>(this); }
    GEM::ComponentStartedEvent Started() {
        return GEM::ComponentStartedEvent::Bind<&Listener::OnStarted>(this);
    }
    GEM::ComponentStartedEvent AllStarted() {
        return GEM::ComponentStartedEvent::Bind<&Listener::OnAllStarted>(this);
    }
};

class GameEventManagerTest : public EngineTest {
protected:
    GameEventManagerTest() { Journal().clear(); }

    Listener* MakeListener(const std::string& label) {
        auto* l = GameObject::Create(label)->AddComponent<Listener>();
        l->label = label;
        return l;
    }
    // Swapping with an empty vector returns the calls and clears the journal in one step. A bare
    // Take() throws away calls a test does not care about.
    static std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(Journal());
        return out;
    }
};

using Strings = std::vector<std::string>;

struct SimpleEvent {
    const char* name;
    // Points at the per-run holder rather than at the list inside it, so the static table reaches
    // the current run's list each time it is dereferenced.
    RunStatic<GEM::GameEventList>* list;
    void (*trigger)();
    const char* stateAfter; // null: the trigger leaves the state alone
};

const SimpleEvent kEvents[] = {
    {"GameStart", &GEM::GameStart, &GEM::TriggerGameStart, GEM::GameStatePlaying},
    {"GameOverLost", &GEM::GameOverLost, &GEM::TriggerGameOverLost, GEM::GameStateGameOverLost},
    {"GameOverWin", &GEM::GameOverWin, &GEM::TriggerGameOverWin, GEM::GameStateGameOverWin},
    {"BossDefeat", &GEM::BossDefeat, &GEM::TriggerBossDefeat, nullptr},
    {"GameInitialize", &GEM::GameInitialize, &GEM::TriggerGameInitialize, nullptr},
    {"GamePause", &GEM::GamePause, &GEM::TriggerGamePause, nullptr},
    {"GameUnpause", &GEM::GameUnpause, &GEM::TriggerGameUnpause, nullptr},
};

TEST_F(GameEventManagerTest, EachEventCallsItsSubscribersPerSubscriptionAndSetsOnlyItsOwnState) {
    for (const SimpleEvent& e : kEvents) {
        SCOPED_TRACE(e.name);
        Listener* a = MakeListener("A");
        // A marker that no trigger writes, so an untouched state can be told from one that was set
        // again.
        GEM::state = "before";
        (*e.trigger)(); // nobody listening: only the state may change
        EXPECT_EQ(GEM::state.get(), e.stateAfter != nullptr ? e.stateAfter : "before");

        (*e.list)->Add(a->Event());
        (*e.list)->Add(a->Event());
        (*e.trigger)();
        EXPECT_EQ(Take(), (Strings{"A:event", "A:event"})) << "a double subscription is called twice";

        (*e.list)->Remove(a->Event());
        (*e.trigger)();
        EXPECT_EQ(Take(), (Strings{"A:event"})) << "one removal leaves one";

        (*e.list)->Remove(a->Other());                 // another function of the same object: not subscribed
        (*e.list)->Remove(MakeListener("B")->Event()); // the same function of another object
        (*e.trigger)();
        EXPECT_EQ(Take(), (Strings{"A:event"}));
        (*e.list)->Clear();
    }
}

TEST_F(GameEventManagerTest, StateStartsAsGeneratingAndEveryTextEqualsItsName) {
    EXPECT_EQ(GEM::state.get(), "GameStateGenerating");
    EXPECT_STREQ(GEM::GameStatePlaying, "GameStatePlaying");
    EXPECT_STREQ(GEM::GameStateGameOverLost, "GameStateGameOverLost");
    // EXPECT_STREQ compares characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(GEM::GameStateGameOverWin, "GameStateGameOverWin");
}

TEST_F(GameEventManagerTest, RemovingTakesOutTheMostRecentEqualSubscription) {
    Listener* a = MakeListener("A");
    Listener* b = MakeListener("B");
    GEM::GamePause->Add(a->Event());
    GEM::GamePause->Add(b->Event());
    GEM::GamePause->Add(a->Other());
    GEM::GamePause->Add(a->Event());
    // The list is A:event, B:event, A:other, A:event and the fourth entry goes. Taking the first
    // instead would leave B:event, A:other, A:event, so the order checked below tells the two
    // apart.
    GEM::GamePause->Remove(a->Event());
    GEM::TriggerGamePause();
    EXPECT_EQ(Take(), (Strings{"A:event", "B:event", "A:other"}));

    // The one A:event left is now the first entry, so the search must reach the front of the list.
    GEM::GamePause->Remove(a->Event());
    GEM::TriggerGamePause();
    EXPECT_EQ(Take(), (Strings{"B:event", "A:other"}));
}

void CountingFunction() {
    Journal().push_back("function");
}
void OtherFunction() {
    Journal().push_back("other function");
}

TEST_F(GameEventManagerTest, PlainFunctionsAreEqualByFunction) {
    GEM::GameStart->Add(&CountingFunction);
    GEM::GameStart->Add(&OtherFunction);
    GEM::GameStart->Add(&CountingFunction);
    GEM::GameStart->Remove(&CountingFunction);
    GEM::TriggerGameStart();
    // Dropping the first of the two equal entries would have given the reverse order.
    EXPECT_EQ(Take(), (Strings{"function", "other function"}));
}

TEST_F(GameEventManagerTest, BarrierAnnouncesWhenTheLastAwaitedObjectReportsAndOnEveryReportAfter) {
    Listener* screen = MakeListener("Screen");
    GEM::ComponentStarted->Add(screen->Started());
    GEM::AllAwaitedComponentsStarted->Add(screen->AllStarted());
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* stranger = GameObject::Create("C");
    GameObject* twinOfA = GameObject::Create("A"); // same name, another object

    GEM::TriggerComponentStartedEvent(a);
    EXPECT_EQ(Take(), (Strings{"Screen:started A"})) << "before any registration only the report is told";
    // No value means nobody has ever registered, which keeps the barrier silent. A list that
    // exists but is empty makes it announce on every report.
    EXPECT_FALSE(GEM::startedEventObjectsToWaitFor.get().has_value());

    GEM::AddStartedObjectToWaitFor(a);
    GEM::AddStartedObjectToWaitFor(b);
    // The wait list is now A, B, A. The report from B leaves A, A, the next from A leaves one A,
    // and the last empties it and announces.
    GEM::AddStartedObjectToWaitFor(a);

    GEM::TriggerComponentStartedEvent(twinOfA);
    EXPECT_EQ(Take(), (Strings{"Screen:started A"})) << "the same name is not the same object";
    GEM::TriggerComponentStartedEvent(b);
    EXPECT_EQ(Take(), (Strings{"Screen:started B"}));
    GEM::TriggerComponentStartedEvent(a);
    EXPECT_EQ(Take(), (Strings{"Screen:started A"})) << "A stands twice: one report leaves one";
    GEM::TriggerComponentStartedEvent(a);
    EXPECT_EQ(Take(), (Strings{"Screen:started A", "Screen:all null"}));
    GEM::TriggerComponentStartedEvent(stranger);
    EXPECT_EQ(Take(), (Strings{"Screen:started C", "Screen:all null"})) << "an empty list announces again";

    GEM::AddStartedObjectToWaitFor(b); // a new round: the list empties and fills again
    GEM::TriggerComponentStartedEvent(stranger);
    EXPECT_EQ(Take(), (Strings{"Screen:started C"}));
    GEM::TriggerComponentStartedEvent(b);
    EXPECT_EQ(Take(), (Strings{"Screen:started B", "Screen:all null"}));
}

TEST_F(GameEventManagerTest, RemoveAllDelegatesKeepsBossDefeatAllStartedTheStateAndTheWaitList) {
    Listener* l = MakeListener("L");
    for (const SimpleEvent& e : kEvents)
        (*e.list)->Add(l->Event());
    GEM::ComponentStarted->Add(l->Started());
    GEM::AllAwaitedComponentsStarted->Add(l->AllStarted());
    GameObject* awaited = GameObject::Create("Awaited");
    GEM::AddStartedObjectToWaitFor(awaited);
    // Moves the state off its starting value, so that the check after the removal shows it was
    // kept and not reset.
    GEM::TriggerGameOverWin();
    Take();

    GEM::RemoveAllDelegates();
    // Has to come before the loop, since the triggers there set the state even with no
    // subscribers.
    EXPECT_EQ(GEM::state.get(), GEM::GameStateGameOverWin);
    for (const SimpleEvent& e : kEvents) {
        if (e.list != &GEM::BossDefeat)
            (*e.trigger)();
    }
    EXPECT_TRUE(Take().empty());
    GEM::TriggerBossDefeat();
    EXPECT_EQ(Take(), (Strings{"L:event"}));
    GEM::TriggerComponentStartedEvent(awaited); // the wait list kept its entry, so this empties it
    // There is no "L:started Awaited" because the ComponentStarted subscription was removed, while
    // the one for the announcement stayed.
    EXPECT_EQ(Take(), (Strings{"L:all null"}));
}

// Subscribes a newcomer and unsubscribes a victim while an event is being delivered.
class Meddler : public Listener {
    WB_COMPONENT(Meddler, Listener)
public:
    Listener* newcomer = nullptr;
    Listener* victim = nullptr;
    void Meddle() {
        Journal().push_back(label + ":meddle");
        GEM::GameUnpause->Add(newcomer->Event());
        GEM::GameUnpause->Remove(victim->Event());
    }
};

TEST_F(GameEventManagerTest, ChangesDuringADeliveryCountFromTheNextDelivery) {
    auto* meddler = GameObject::Create("M")->AddComponent<Meddler>();
    meddler->label = "M";
    meddler->newcomer = MakeListener("New");
    meddler->victim = MakeListener("Victim");
    // The meddler must be subscribed ahead of the victim. In the other order the victim would
    // already have been called when it is removed, and the test would prove nothing.
    GEM::GameUnpause->Add(GEM::GameEvent::Bind<&Meddler::Meddle>(meddler));
    GEM::GameUnpause->Add(meddler->victim->Event());

    GEM::TriggerGameUnpause();
    // This delivery uses the list as it stood at the trigger: M, Victim. Afterwards the list holds
    // M, New, and taking M out leaves New alone for the second trigger.
    EXPECT_EQ(Take(), (Strings{"M:meddle", "Victim:event"}));
    GEM::GameUnpause->Remove(GEM::GameEvent::Bind<&Meddler::Meddle>(meddler));
    GEM::TriggerGameUnpause();
    EXPECT_EQ(Take(), (Strings{"New:event"}));
}

// Triggers an event from its own OnDestroy, when a neighbour on the same object is dying too.
class DyingTrigger : public Component {
    WB_COMPONENT(DyingTrigger, Component)
public:
    void OnDestroy() override { GEM::TriggerGameOverLost(); }
};

TEST_F(GameEventManagerTest, ADestroyedSubscriberIsNeverCalledAndIsDroppedAtTheNextChange) {
    Listener* gone = MakeListener("Gone");
    Listener* stays = MakeListener("Stays");
    GEM::GameStart->Add(gone->Event());
    GEM::GameStart->Add(stays->Event());
    Destroy(gone->gameObject());
    Step();
    GEM::TriggerGameStart();
    EXPECT_EQ(Take(), (Strings{"Stays:event"}));
    // A trigger skips the dead subscriber but leaves its entry in place.
    EXPECT_EQ(GEM::GameStart->handlers().size(), 2u);
    GEM::GameStart->Add(&CountingFunction);
    // Two entries less the dead one plus the new function makes two again.
    EXPECT_EQ(GEM::GameStart->handlers().size(), 2u) << "the dead subscription went with the change";

    // Mid-destruction: the object's components are all on their way out before any OnDestroy runs.
    GameObject* o = GameObject::Create("Both");
    o->AddComponent<DyingTrigger>();
    auto* dying = o->AddComponent<Listener>();
    dying->label = "Dying";
    GEM::GameOverLost->Add(dying->Event());
    GEM::GameOverLost->Add(stays->Event());
    Destroy(o);
    Step();
    // No trigger is called here directly: the event fires from OnDestroy during the step. Dying is
    // first in the list, yet only the listener on the other object is reached.
    EXPECT_EQ(Take(), (Strings{"Stays:event"}));
}

TEST_F(GameEventManagerTest, ANewRunStartsWithEmptyListsAndTheFirstState) {
    GEM::GameStart->Add(MakeListener("A")->Event());
    GEM::AddStartedObjectToWaitFor(GameObject::Create("X"));
    GEM::TriggerGameStart();
    Take();
    // The old engine must be gone before the new one is built; assigning straight away would
    // construct the second while the first still existed.
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_EQ(GEM::state.get(), GEM::GameStateGenerating);
    EXPECT_TRUE(GEM::GameStart->handlers().empty());
    EXPECT_FALSE(GEM::startedEventObjectsToWaitFor.get().has_value());
}

} // namespace
} // namespace wb::test
