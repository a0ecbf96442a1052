/*
 * Runs objects through short frames and compares the order of their lifecycle steps with an
 * expected list. Recorder components write to one static journal, which tests clear between phases
 * so that a comparison holds only what the last action or frame caused. Later tests leave the
 * journal aside and look at references, delayed destruction, lookups and transforms directly. The
 * last one grows the engine's list of systems from inside a system's own hook.
 */
#include "engine/core/Recorder.h"
#include "support/EngineFixture.h"

using namespace wb;
using wb::test::Recorder;

namespace {

class LifecycleTest : public test::EngineTest {
protected:
    // The journal is static and outlives the engine, so entries of the test before would still be
    // in it.
    LifecycleTest() { Recorder::Journal().clear(); }
    std::vector<std::string>& journal() { return Recorder::Journal(); }
    // The journal without fixed steps, whose count depends on how frames add up to 0.02 s.
    std::vector<std::string> steps() {
        std::vector<std::string> out;
        for (const auto& s : journal()) {
            if (s.find("FixedUpdate") == std::string::npos)
                out.push_back(s);
        }
        return out;
    }
    // Adds a Recorder under its own label and empties the whole journal, so entries of components
    // added earlier are lost too. Call it before the steps a test wants to see.
    Recorder* Add(GameObject* o, const std::string& label) {
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        journal().clear(); // Awake ran before the label was set; the tests that care say so
        return r;
    }
};

using Steps = std::vector<std::string>;

TEST_F(LifecycleTest, AddedComponentWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject* o = GameObject::Create("A");
    o->AddComponent<Recorder>();
    EXPECT_EQ(steps(), (Steps{"R.Awake", "R.OnEnable"}));
    journal().clear();
    Step(1, 0.01); // shorter than a fixed step: no FixedUpdate yet
    EXPECT_EQ(steps(), (Steps{"R.Start", "R.Update", "R.LateUpdate"}));
}

// Awake does not depend on the object being active, but OnEnable and Start do: OnEnable comes
// inside SetActive(true), and Start waits for the next frame.
TEST_F(LifecycleTest, ComponentOnInactiveObjectAwakesButWaitsForActivation) {
    GameObject* o = GameObject::Create("A");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    EXPECT_EQ(steps(), (Steps{"R.Awake"}));
    journal().clear();
    Step(3, 0.01);
    EXPECT_TRUE(steps().empty());
    o->SetActive(true);
    EXPECT_EQ(steps(), (Steps{"R.OnEnable"}));
    journal().clear();
    Step(1, 0.01);
    EXPECT_EQ(steps(), (Steps{"R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, SequencesOfActivationAndDestruction) {
    // The action runs between two frames: "immediately" is what it journals before it returns,
    // "afterFrame" what the following frame adds.
    struct Case {
        const char* name;
        std::function<void(GameObject* parent, GameObject* child)> act;
        Steps immediately;
        Steps afterFrame;
    };
    const std::vector<Case> cases = {
        {"deactivating the parent disables both, parent first",
         [](GameObject* p, GameObject*) { p->SetActive(false); },
         {"P.OnDisable", "C.OnDisable"},
         {}},
        {"deactivating the child leaves the parent",
         [](GameObject*, GameObject* c) { c->SetActive(false); },
         {"C.OnDisable"},
         {"P.Update", "P.LateUpdate"}},
        {"disabling the component stops only its steps",
         [](GameObject*, GameObject* c) { c->GetComponent<Recorder>()->SetEnabled(false); },
         {"C.OnDisable"},
         {"P.Update", "P.LateUpdate"}},
        {"destroying the parent waits for the end of the frame and takes the child",
         [](GameObject* p, GameObject*) { Destroy(p); },
         {},
         {"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable", "C.OnDisable", "P.OnDestroy",
          "C.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects of the case before must not journal into this one. Whatever the end of the old
        // engine writes is cleared by Add below.
        engine = std::make_unique<Engine>();
        GameObject* parent = GameObject::Create("P");
        GameObject* child = GameObject::Create("C", parent);
        Add(parent, "P");
        Add(child, "C");
        // This frame uses up Start, so the lists above need only hold what the action changes.
        Step(1, 0.01);
        journal().clear();
        c.act(parent, child);
        EXPECT_EQ(steps(), c.immediately);
        journal().clear();
        Step(1, 0.01);
        EXPECT_EQ(steps(), c.afterFrame);
    }
}

TEST_F(LifecycleTest, FixedStepsCatchUpWithALongFrame) {
    GameObject* o = GameObject::Create("A");
    Add(o, "R");
    Step(1, 0.1); // five fixed steps of 0.02 s
    // Counted in the raw journal, since steps() would leave these entries out.
    const auto fixed = std::count(journal().begin(), journal().end(), "R.FixedUpdate");
    EXPECT_EQ(fixed, 5);
    EXPECT_EQ(journal().front(), "R.Start") << "Start comes before the first fixed step too";
    // The fixed steps of a frame come before its Update, so even a long frame ends with
    // LateUpdate.
    EXPECT_EQ(journal().back(), "R.LateUpdate");
}

TEST_F(LifecycleTest, StartComesBeforeTheFirstFixedStepOfTheNextFrame) {
    GameObject* o = GameObject::Create("A");
    Add(o, "R");
    Step(1, 0.01);
    // The raw journal can be compared here: 0.01 s is less than one fixed step of 0.02 s, so no
    // FixedUpdate may appear.
    EXPECT_EQ(journal(), (Steps{"R.Start", "R.Update", "R.LateUpdate"}));
    journal().clear();
    Step(1, 0.03); // 0.04 s in all: two fixed steps, both in this frame
    EXPECT_EQ(journal(), (Steps{"R.FixedUpdate", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
}

// Destroy only marks the parent, and the end of the frame takes the whole tree. References to the
// child and to its component must empty as well, though neither was named in the call.
TEST_F(LifecycleTest, RefEmptiesOnceTheTargetIsDestroyed) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    Recorder* r = child->AddComponent<Recorder>();
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> componentRef(r);
    Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(GameObject::Find("P"), nullptr);
}

// Destroy on a component takes that component alone, again at the end of the frame.
TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* o = GameObject::Create("A");
    Recorder* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Destroy(r);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("A"), o);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsOnTheGameClock) {
    GameObject* o = GameObject::Create("A");
    Ref<GameObject> ref(o);
    Destroy(o, 0.5f);
    // 0.4 s is short of the 0.5 s delay; the next 0.2 s brings the clock to 0.6 s and past it.
    StepSeconds(0.4);
    EXPECT_TRUE(ref);
    StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindByNamePathAndTagSeesOnlyActiveObjects) {
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* button = GameObject::Create("Button", panel);
    button->SetTag("Player");
    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(root->transform().Find("Panel/Button"), &button->transform());
    EXPECT_EQ(GameObject::FindWithTag("Player"), button);
    // The button itself stays active. It drops out of the global lookups because a parent above it
    // is inactive.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(root->transform().Find("Panel/Button"), &button->transform())
        << "transform lookups see inactive children";
}

TEST_F(LifecycleTest, WorldPositionFollowsTheParentChain) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    parent->transform().SetLocalPosition({2, 1, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    child->transform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2, 0),
    // then moved by (2, 1, 0), which gives (2, 3, 0).
    const Vec3 world = child->transform().position();
    EXPECT_NEAR(world.x, 2, 1e-5);
    EXPECT_NEAR(world.y, 3, 1e-5);
    // SetPosition takes a world position, so the local one has to be worked back through the
    // parent's move, turn and scale.
    child->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 0, 1e-5);
    // Leaving the parent keeps the place in the world, so the parent's scale of 2 moves into the
    // child's own local scale, which was 1.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(child->transform().localScale().x, 2, 1e-5) << "world scale kept when leaving the parent";
}

} // namespace

namespace {

// A system that, used for the first time from inside another system's hook, grows the system list.
struct LateSystem : EngineSystem {
    int preUpdates = 0;
    void PreUpdate() override { ++preUpdates; }
};
struct LateSystem2 : EngineSystem {};
struct LateSystem3 : EngineSystem {};
struct GrowingSystem : EngineSystem {
    bool grown = false;
    // Adds three systems while the engine is going through its systems for this very hook. A loop
    // that held on to an iterator or reference into a growing vector would break here. The flag
    // limits this to the first frame.
    void PreUpdate() override {
        if (grown)
            return;
        grown = true;
        Engine::Current().System<LateSystem>();
        Engine::Current().System<LateSystem2>();
        Engine::Current().System<LateSystem3>();
    }
};

TEST_F(LifecycleTest, ASystemFirstUsedInsideAHookJoinsWithoutBreakingTheFrame) {
    engine->System<GrowingSystem>();
    Step(2);
    ASSERT_NE(engine->FindSystem<LateSystem>(), nullptr);
    // Whether the new system joins in the frame that made it or in the next is left open, so after
    // two frames one call is enough.
    EXPECT_GE(engine->FindSystem<LateSystem>()->preUpdates, 1);
}

} // namespace
