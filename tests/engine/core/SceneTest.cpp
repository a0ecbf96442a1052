/*
 * Builds scenes and prefabs from JSON and checks the object trees, field values, references and
 * wake-up calls that result. Input comes from fixture files, from text written to a scratch
 * folder, or from a prefab filled in memory; LoadNow, LoadScene or Instantiate builds it, and the
 * Recorder journal tells which callbacks ran. A load that fails has to leave the scene in play
 * untouched. Other tests cover messages sent by name and the type descriptions that operations are
 * called through.
 */
#include "engine/Prefab.h"
#include "engine/SceneBuilder.h"
#include "engine/core/Recorder.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>

using namespace wb;
using wb::test::Recorder;

namespace {

class SceneTest : public test::EngineTest {
protected:
    SceneTest() {
        TypeRegistry::Global().Register<Recorder>();
        // The journal is reached through the class, not through an instance, so entries of an
        // earlier test would still be there and could satisfy or spoil the searches below.
        Recorder::Journal().clear();
        // The process id keeps test processes that run side by side out of each other's folder,
        // which matters because the destructor deletes the whole of it.
        scratch = std::filesystem::temp_directory_path() / ("wb-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch / "scenes");
        // Both roots are needed: scenes written by a test lie under scratch, while the prefabs and
        // scenes used by name come from the fixtures.
        engine->resources().SetRoots({scratch, WB_TEST_FIXTURES});
    }
    ~SceneTest() override { std::filesystem::remove_all(scratch); }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a following LoadNow reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(scratch / "scenes" / (name + ".json")) << text;
    }

    std::filesystem::path scratch;
};

TEST_F(SceneTest, BuildsObjectsFieldsPrefabsAndReferences) {
    ASSERT_TRUE(engine->scenes().LoadNow("TestScene")) << engine->scenes().lastError();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "TestScene");

    GameObject* board = GameObject::Find("Board");
    ASSERT_NE(board, nullptr);
    auto* rec = board->GetComponent<Recorder>();
    EXPECT_EQ(rec->label, "board");
    EXPECT_FLOAT_EQ(rec->speed, 2.5f);
    EXPECT_EQ(rec->target.get(), GameObject::Find("Board/Hints"))
        << "a scene path resolves after the whole scene is built";

    GameObject* hints = GameObject::Find("Board/Hints");
    ASSERT_NE(hints, nullptr) << "the instance's name replaces the prefab's";
    EXPECT_EQ(hints->transform().localPosition(), Vec3(1, 2, 0));
    auto* row = hints->GetComponent<Recorder>();
    EXPECT_EQ(row->target.get(), hints->transform().Find("Slot0")->gameObject())
        << "prefab paths are relative to its root";
    auto* slot0 = hints->transform().Find("Slot0")->gameObject()->GetComponent<Recorder>();
    EXPECT_EQ(slot0->target.get(), hints) << "\".\" is the prefab's root";

    GameObject* slot1 = hints->transform().Find("Slot1")->gameObject();
    EXPECT_FALSE(slot1->activeSelf()) << "overrides apply to the instance";
    EXPECT_EQ(slot1->GetComponent<Recorder>()->label, "slot1-over");
    EXPECT_EQ(slot1->GetComponents<Recorder>().size(), 1u) << "an override sets the existing component";

    // FindPath on the scene returns an object even though it is inactive in the hierarchy, which
    // the next checks depend on.
    GameObject* inner = SceneManager::GetActiveScene().FindPath("Hidden/Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->activeInHierarchy());
    const auto& j = Recorder::Journal();
    EXPECT_NE(std::find(j.begin(), j.end(), "inner.Awake"), j.end()) << "inactive objects wake too";
    EXPECT_EQ(std::find(j.begin(), j.end(), "inner.OnEnable"), j.end());
    // The control for the line before: OnEnable is journaled for active objects, so its absence
    // for "inner" means that it did not run.
    EXPECT_NE(std::find(j.begin(), j.end(), "board.OnEnable"), j.end());
}

TEST_F(SceneTest, EveryKindOfFaultNamesTheFileThePathAndTheProblem) {
    wb::test::ExpectError("SceneManager: ");
    wb::test::ExpectError("Resources: no prefab \"prefabs/Nothing\"");
    struct Case {
        // Serves as scene name, file name and trace label at once, so it must be unique among the
        // cases.
        const char* name;
        const char* text;
        const char* expected; // what the error must contain after the file name
    };
    // Paths in the errors count from 0: "/objects/0/components/0/type" is the "type" key of the
    // first component of the first object. In BadJson the comma after "A" is column 29 and the
    // closing brace, where a key would have to follow, is column 31.
    const Case cases[] = {
        {"BadJson", "{ \"objects\": [ { \"name\": \"A\", } ] }", "BadJson.json: line 1, column 31"},
        {"NoObjects", "{ \"name\": \"x\" }", "NoObjects.json: /: has no \"objects\""},
        {"UnknownKey", "{ \"objects\": [ { \"nmae\": \"A\" } ] }", "/objects/0/nmae: unknown key"},
        {"UnknownComponent", "{ \"objects\": [ { \"components\": [ { \"type\": \"Nope\" } ] } ] }",
         "/objects/0/components/0/type: unknown component \"Nope\""},
        {"UnknownField",
         "{ \"objects\": [ { \"components\": [ { \"type\": \"Recorder\", \"sped\": 1 } ] } ] }",
         "/objects/0/components/0/sped: unknown field \"sped\" of Recorder"},
        {"WrongKind",
         "{ \"objects\": [ { \"components\": [ { \"type\": \"Recorder\", \"speed\": \"fast\" } ] } ] }",
         "/objects/0/components/0/speed: expected a number, got the text \"fast\""},
        {"WrongPosition", "{ \"objects\": [ { \"position\": [1] } ] }",
         "/objects/0/position: expected a list of 2 or 3"},
        {"MissingTarget",
         "{ \"objects\": [ { \"name\": \"A\", \"components\": [ { \"type\": \"Recorder\", \"target\": "
         "\"A/B\" } ] } ] }",
         "/objects/0/components/0/target: refers to a missing object \"A/B\""},
        {"MissingPrefab", "{ \"objects\": [ { \"prefab\": \"prefabs/Nothing\" } ] }",
         "/objects/0/prefab: names a missing prefab \"prefabs/Nothing\""},
        {"PrefabLoop", "{ \"objects\": [ { \"prefab\": \"prefabs/Loop\" } ] }", "nest too deep"},
        {"BadOverride",
         "{ \"objects\": [ { \"prefab\": \"prefabs/TestRow\", \"overrides\": { \"Slot9\": {} } } ] }",
         "/objects/0/overrides/Slot9: the prefab has no object \"Slot9\""},
    };
    // The scene that must survive each failed load. It holds a single object, OtherRoot, hence the
    // object count of 1 at the end of the loop.
    ASSERT_TRUE(engine->scenes().LoadNow("Other"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.text);
        // Cleared for each case, so that an entry found after the load can only come from that
        // load.
        Recorder::Journal().clear();
        EXPECT_FALSE(engine->scenes().LoadNow(c.name));
        const std::string error = engine->scenes().lastError();
        EXPECT_NE(error.find(std::string(c.name) + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Other") << "the scene in play stays";
        EXPECT_NE(GameObject::Find("OtherRoot"), nullptr);
        EXPECT_TRUE(Recorder::Journal().empty()) << "nothing of the failed scene woke";
        EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 1u) << "nothing of the failed scene is left";
    }
}

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrameAndCarriesSurvivors) {
    ASSERT_TRUE(engine->scenes().LoadNow("Other"));
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    // This only asks for the load: the active scene is still "Other" on the next line, and the
    // switch happens within the Step.
    SceneManager::LoadScene("TestScene");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Other");
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "TestScene");
    EXPECT_EQ(GameObject::Find("OtherRoot"), nullptr);
    // Comparing pointers shows that the very same object was carried over, not one of the same
    // name built anew.
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
}

TEST_F(SceneTest, FamilyNamesLoadTheSharedFileWithTheirNumberAndAliasesRedirect) {
    wb::test::ExpectError("SceneManager: no scene \"Nowhere\"");
    ASSERT_TRUE(engine->scenes().LoadNow("Level7"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level7");
    // The digits at the end of the name become the scene's number, so "Level7" gives 7, while
    // name() keeps the full text.
    EXPECT_EQ(SceneManager::GetActiveScene().number(), 7);
    SceneManager::SetAlias("Game", "Other");
    ASSERT_TRUE(engine->scenes().LoadNow("Game"));
    // The redirect is proved by content: OtherRoot belongs to "Other", which "Game" now stands
    // for.
    EXPECT_NE(GameObject::Find("OtherRoot"), nullptr);
    EXPECT_FALSE(engine->scenes().LoadNow("Nowhere"));
    EXPECT_NE(engine->scenes().lastError().find("no scene \"Nowhere\""), std::string::npos);
}

TEST_F(SceneTest, BackgroundLoadIsTheSameLoadAwaited) {
    ASSERT_TRUE(engine->scenes().LoadNow("Other"));
    AsyncOperation op = SceneManager::LoadSceneAsync("Level3");
    // As with LoadScene, nothing is finished when the call returns; a single Step completes the
    // load and with it the operation.
    EXPECT_FALSE(op.isDone());
    Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(op.failed());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level3");
}

TEST_F(SceneTest, InstantiateBuildsAPrefabAndWakesItAtOnce) {
    wb::test::ExpectError("Instantiate: ");
    GameObject* parent = GameObject::Create("Parent");
    GameObject* row = SceneManager::Instantiate("prefabs/TestRow", parent);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parent(), parent);
    EXPECT_EQ(row->GetComponent<Recorder>()->target.get(), row->transform().Find("Slot0")->gameObject());
    const auto& j = Recorder::Journal();
    // No Step lies between Instantiate and this search, so OnEnable must have run inside the call.
    EXPECT_NE(std::find(j.begin(), j.end(), "slot1.OnEnable"), j.end());
    // This prefab nests without end and fails while being built. The one child counted next is the
    // row from the first call; a half-built tree left under the parent would make it two.
    EXPECT_EQ(SceneManager::Instantiate("prefabs/Loop", parent), nullptr);
    EXPECT_EQ(parent->children().size(), 1u) << "a failed instance leaves nothing behind";
}

TEST_F(SceneTest, MessagesReachReceiversOnlyAndScenesWideIncludesSurvivors) {
    wb::test::ExpectError("Recorder.Take cannot take the text \"x\"");
    GameObject* a = GameObject::Create("A");
    GameObject* child = GameObject::Create("Child", a);
    GameObject* plain = GameObject::Create("Plain", a); // no receiver: must be fine
    (void)plain;
    auto* ra = a->AddComponent<Recorder>();
    auto* rc = child->AddComponent<Recorder>();
    GameObject* keeper = GameObject::Create("Keeper");
    auto* rk = keeper->AddComponent<Recorder>();
    DontDestroyOnLoad(keeper);
    GameObject* off = GameObject::Create("Off");
    auto* ro = off->AddComponent<Recorder>();
    off->SetActive(false);

    // SendMessage stays on the object itself, BroadcastMessage also goes down to its children, and
    // BroadcastToAll covers the scenes and the survivors. The counters run on through all three:
    // ra reads 1, 2, 3 while rc reads 0, 1, 2.
    a->SendMessage("Ping");
    EXPECT_EQ(ra->pings, 1);
    EXPECT_EQ(rc->pings, 0);
    a->BroadcastMessage("Ping");
    EXPECT_EQ(ra->pings, 2);
    EXPECT_EQ(rc->pings, 1);
    SceneManager::BroadcastToAll("Ping");
    EXPECT_EQ(ra->pings, 3);
    EXPECT_EQ(rc->pings, 2);
    EXPECT_EQ(rk->pings, 1) << "survivors hear scene-wide messages";
    EXPECT_EQ(ro->pings, 0) << "inactive objects do not";
    SceneManager::BroadcastToAll("NobodyListens");

    Recorder::Journal().clear();
    a->SendMessage("Take", 7);                // an int reaches a float operation
    a->SendMessage("Count", 2.9f);            // a float reaches an int operation
    a->SendMessage("Take", std::string("x")); // does not fit: logged, not called
    // A float is cut, not rounded, on its way to an int, so 2.9 arrives as 2. The text that does
    // not fit leaves no entry.
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"R.Take 7", "R.Count 2"}));
    EXPECT_TRUE(Debug::Contains("Recorder.Take cannot take the text \"x\""));
}

// Describes one field and one virtual operation, so the test can tell whether a call by name ends
// in the base method or in the override.
struct Shape : Component {
    WB_COMPONENT(Shape, Component)
    static void Describe(ClassInfo<Shape>& c) {
        WB_FIELD(c, a);
        WB_OPERATION(c, Hit);
    }
    int a = 1;
    std::string said;
    virtual void Hit() { said = "shape"; }
};
// Describes only its own field; the field a and the operation Hit have to come from the
// description of Shape.
struct Circle : Shape {
    WB_COMPONENT(Circle, Shape)
    static void Describe(ClassInfo<Circle>& c) { WB_FIELD(c, b); }
    int b = 2;
    void Hit() override { said = "circle"; }
};

TEST_F(SceneTest, DescriptionsExtendTheBaseAndKeepOperationsVirtual) {
    const TypeInfo& t = TypeOf<Circle>();
    ASSERT_EQ(t.fields.size(), 2u);
    // Inherited fields come before the class's own, so the order here is a, then b.
    EXPECT_EQ(t.fields[0].name, "a");
    EXPECT_EQ(t.fields[1].name, "b");
    EXPECT_TRUE(t.IsA("Shape"));
    EXPECT_EQ(t.baseName, "Shape");
    auto* d = GameObject::Create("D")->AddComponent<Circle>();
    // Hit was described on Shape only. The call must still dispatch on the object's real class, or
    // said would read "shape".
    d->CallOperation("Hit");
    EXPECT_EQ(d->said, "circle");
    // Neither Shape nor Circle declares an Update, and the flag is false; Recorder gives the
    // opposite result for comparison.
    EXPECT_FALSE(t.usesUpdate);
    EXPECT_TRUE(TypeOf<Recorder>().usesUpdate);
}

} // namespace

namespace {

TEST_F(SceneTest, InstantiateBuildsThePrefabItIsGivenNotOneReadAgainByPath) {
    Prefab made;
    // The test writes no file for this path, so a build that went back to the path would not find
    // the data parsed below.
    made.path = "prefabs/Made";
    made.file = "made in code";
    std::string error;
    ASSERT_TRUE(Value::Parse(R"({ "name": "Made", "children": [ { "name": "Part" } ] })", made.data, error))
        << error;
    GameObject* o = SceneManager::Instantiate(made);
    ASSERT_NE(o, nullptr) << "a prefab that exists only in memory builds too";
    EXPECT_EQ(o->name(), "Made");
    EXPECT_NE(o->transform().Find("Part"), nullptr);
}

} // namespace

namespace {

TEST_F(SceneTest, AnInstancePlacedInactiveKeepsItsWholeSubtreeAsleep) {
    // "active" is set on the instance in the scene, not in the prefab, so it has to reach objects
    // that the prefab itself brings in.
    Write("InactiveInstance", R"({ "objects": [ { "prefab": "prefabs/DeepRow", "active": false } ] })");
    ASSERT_TRUE(engine->scenes().LoadNow("InactiveInstance")) << engine->scenes().lastError();
    GameObject* leaf = SceneManager::GetActiveScene().FindPath("Deep/Mid/Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_FALSE(leaf->activeInHierarchy()) << "a grandchild of an inactive root is inactive too";
    // A reference, not a copy: the search after SetActive sees the entries added since the first
    // one.
    const auto& j = Recorder::Journal();
    EXPECT_EQ(std::find(j.begin(), j.end(), "leaf.OnEnable"), j.end());
    // Waking the root has to reach the leaf two levels down. Its OnEnable entry is missing before
    // this line and present after it.
    SceneManager::GetActiveScene().FindPath("Deep")->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_NE(std::find(j.begin(), j.end(), "leaf.OnEnable"), j.end());
}

} // namespace
