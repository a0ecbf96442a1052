/*
 * Puts the engine through two kinds of trouble: scene and prefab data that is out of range, too
 * deep or set twice, and components that change the object tree, the scene or a routine from
 * inside a callback. The fixture writes the data to a scratch folder that serves as an asset root.
 * Tests that act from callbacks run a few frames and then look at what is left, often through a
 * Ref, which empties when its target is destroyed.
 */
#include "engine/Prefab.h"
#include "engine/Scheduler.h"
#include "engine/core/Recorder.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>

using namespace wb;
using wb::test::Recorder;

// What game code may do inside lifecycle steps and what scene files may hold, which the engine must
// survive without touching freed memory.
namespace {

// Calls whatever a test gives it from its disable and destroy steps.
struct Hook : Component {
    // The hook passes itself to the function, so a test can reach the dying object without
    // capturing a pointer to it.
    WB_COMPONENT(Hook, Component)
    std::function<void(Hook&)> onDisable, onDestroy;
    void OnDisable() override {
        if (onDisable)
            onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy)
            onDestroy(*this);
    }
};

// Has a per-frame step, so an object that was destroyed but stayed on an update list would be
// touched again.
struct Ticker : Component {
    WB_COMPONENT(Ticker, Component)
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct ListHolder : Component {
    WB_COMPONENT(ListHolder, Component)
    static void Describe(ClassInfo<ListHolder>& c) {
        WB_FIELD(c, targets);
        WB_FIELD(c, count);
    }
    std::vector<Ref<GameObject>> targets;
    // One byte wide, so the loader has to refuse numbers outside 0 to 255.
    uint8_t count = 0;
};

// A scene whose objects make new objects while they are being unloaded.
struct Spawner : Component {
    WB_COMPONENT(Spawner, Component)
    void OnDestroy() override { GameObject::Create("Leftover")->AddComponent<Ticker>(); }
};

// Its wait condition deactivates its own object, which ends the routine while the condition is
// still being evaluated. The condition then answers true, and that must not resume a routine that
// is gone.
struct Hider : Component {
    WB_COMPONENT(Hider, Component)
    bool reached = false;
    Routine Run() {
        co_await WaitUntil([this] {
            gameObject()->SetActive(false);
            return true;
        });
        reached = true;
    }
};

struct Loader : Component {
    WB_COMPONENT(Loader, Component)
    bool done = false;
    void Update() override {
        if (done)
            return;
        // Set before the load, so that only the call to name() touches this object afterwards.
        done = true;
        Engine::Current().scenes().LoadNow("Plain");
        name(); // still here: the load waits for the end of the frame
    }
};

class RobustnessTest : public test::EngineTest {
protected:
    RobustnessTest() {
        // Scene data names components by type, so those it uses must be registered before a load.
        // Components added only from code do not need this.
        TypeRegistry::Global().Register<ListHolder>();
        TypeRegistry::Global().Register<Spawner>();
        TypeRegistry::Global().Register<Loader>();
        scratch = std::filesystem::temp_directory_path() / ("wb-robust-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch / "scenes");
        std::filesystem::create_directories(scratch / "prefabs");
        engine->resources().SetRoots({scratch, WB_TEST_FIXTURES});
        // A scene with a single object, there for tests to switch to.
        Write("scenes/Plain", R"({ "objects": [ { "name": "PlainRoot" } ] })");
    }
    ~RobustnessTest() override { std::filesystem::remove_all(scratch); }
    // Adds ".json" itself, so "scenes/Plain" becomes scenes/Plain.json.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(scratch / (name + ".json")) << text;
    }
    std::filesystem::path scratch;
};

TEST_F(RobustnessTest, TextsThatParseButCannotBeHeldAreErrorsNotCrashes) {
    // Both texts follow JSON's grammar. 1e500 is beyond the largest double, about 1.8e308, and
    // 5000 nested arrays could use up the stack of a parser that calls itself once per level.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    const char* cases[] = {R"({"x": 1e500})", deep.c_str()};
    for (const char* text : cases) {
        Value v;
        std::string error;
        EXPECT_FALSE(Value::Parse(text, v, error));
        EXPECT_FALSE(error.empty());
    }
}

// Cut down to a byte, 300 would silently become 44 (300 - 256), so the load must fail and say why.
TEST_F(RobustnessTest, NumbersThatDoNotFitTheirFieldFailTheLoad) {
    wb::test::ExpectError("expected a whole number from 0 to 255, got the number 300");
    Write("scenes/Wide",
          R"({ "objects": [ { "components": [ { "type": "ListHolder", "count": 300 } ] } ] })");
    EXPECT_FALSE(engine->scenes().LoadNow("Wide"));
    EXPECT_NE(engine->scenes().lastError().find("expected a whole number from 0 to 255"), std::string::npos)
        << engine->scenes().lastError();
}

// The prefab sets eight targets and the instance nine. Appending would give 17, and the two lists
// begin with different objects, so an entry left from the prefab would show at index 0.
TEST_F(RobustnessTest, AnInstanceThatSetsAListItsPrefabSetsTooGetsOnlyItsOwn) {
    Write("prefabs/ListHolder", R"({ "name": "Holder", "components": [ { "type": "ListHolder",
        "targets": ["A", "B", "A", "B", "A", "B", "A", "B"] } ], "children": [ { "name": "A" }, { "name": "B" } ] })");
    Write("scenes/ListOverride", R"({ "objects": [ { "prefab": "prefabs/ListHolder", "components": [
        { "type": "ListHolder", "targets": ["Holder/B", "Holder/A", "Holder/B", "Holder/A", "Holder/B", "Holder/A",
                                            "Holder/B", "Holder/A", "Holder/B"] } ] } ] })");
    ASSERT_TRUE(engine->scenes().LoadNow("ListOverride")) << engine->scenes().lastError();
    auto* holder = GameObject::Find("Holder")->GetComponent<ListHolder>();
    ASSERT_EQ(holder->targets.size(), 9u);
    EXPECT_EQ(holder->targets[0].get(), GameObject::Find("Holder/B"));
    // Index 8 lies past the prefab's eight entries, so it can only come from the instance.
    EXPECT_EQ(holder->targets[8].get(), GameObject::Find("Holder/B"));
}

// An instance's component entry changes the prefab's component of that type. Two entries in plain
// scene data must not be merged that way, or a single component with count 2 would be left.
TEST_F(RobustnessTest, TwoComponentsOfOneTypeInSceneDataStayTwo) {
    Write("scenes/Two", R"({ "objects": [ { "name": "O", "components": [ { "type": "ListHolder", "count": 1 },
                                                                      { "type": "ListHolder", "count": 2 } ] } ] })");
    ASSERT_TRUE(engine->scenes().LoadNow("Two")) << engine->scenes().lastError();
    const auto both = GameObject::Find("O")->GetComponents<ListHolder>();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]->count, 1);
    EXPECT_EQ(both[1]->count, 2);
}

TEST_F(RobustnessTest, DestroyingAnotherObjectAtOnceFromOnDestroyIsSafe) {
    GameObject* a = GameObject::Create("A");
    Ref<GameObject> helper(GameObject::Create("Helper"));
    // The helper is destroyed on the spot, in the middle of A's own destruction. It is held by a
    // Ref, so the hook can check that it is still there.
    a->AddComponent<Hook>()->onDestroy = [helper](Hook&) {
        if (helper)
            Engine::Current().DestroyImmediate(*helper.get());
    };
    // Comes after the hook on the same object, so there is still a component to deal with once the
    // helper is gone.
    a->AddComponent<Ticker>();
    Destroy(a);
    Step(2);
    EXPECT_FALSE(helper);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(RobustnessTest, ComponentsAddedToADyingObjectDoNotBreakItsDestruction) {
    GameObject* a = GameObject::Create("A");
    // Eight additions in a row are likely to make a growing vector move its storage, which would
    // break a loop over the components that held on to the old one.
    a->AddComponent<Hook>()->onDisable = [](Hook& self) {
        for (int i = 0; i < 8; ++i)
            self.gameObject()->AddComponent<Ticker>();
    };
    a->AddComponent<Ticker>();
    Ref<GameObject> ref(a);
    Destroy(a);
    Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(RobustnessTest, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    Write("scenes/Spawning",
          R"({ "objects": [ { "name": "S", "components": [ { "type": "Spawner" } ] } ] })");
    ASSERT_TRUE(engine->scenes().LoadNow("Spawning"));
    // Loading Plain unloads Spawning, and that is when Spawner's OnDestroy makes its new object.
    ASSERT_TRUE(engine->scenes().LoadNow("Plain"));
    Step(2); // nothing left over may be updated
    EXPECT_EQ(GameObject::Find("Leftover"), nullptr);
}

TEST_F(RobustnessTest, ADyingChildCannotMoveUnderALiveParent) {
    wb::test::ExpectError("A/Trail or its new parent is being destroyed");
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* a = GameObject::Create("A");
    GameObject* trail = GameObject::Create("Trail", a);
    // Trail is being destroyed along with A at this point. If the move went through, the keeper
    // would be left with a child that is about to be freed.
    a->AddComponent<Hook>()->onDisable = [trail, keeper](Hook&) {
        trail->transform().SetParent(&keeper->transform());
    };
    Destroy(a);
    Step();
    EXPECT_EQ(keeper->transform().childCount(), 0);
    EXPECT_TRUE(Debug::Contains("is being destroyed"));
}

TEST_F(RobustnessTest, AWaitConditionThatEndsItsOwnRoutineStopsIt) {
    auto* hider = GameObject::Create("S")->AddComponent<Hider>();
    hider->StartCoroutine(hider->Run());
    Step(3);
    EXPECT_FALSE(hider->reached);
    // The routine must be gone from the scheduler, not merely kept from going on.
    EXPECT_EQ(engine->scheduler().runningRoutineCount(), 0u);
}

TEST_F(RobustnessTest, LoadingAtOnceDuringAFrameWaitsForItsEnd) {
    GameObject::Create("L")->AddComponent<Loader>();
    // One frame is enough: the load asked for in Update is carried out when that frame ends.
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Plain");
    EXPECT_TRUE(Debug::Contains("during a frame"));
}

} // namespace
