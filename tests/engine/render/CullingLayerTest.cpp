/*
 * Camera masks and object layers decide what gets drawn and what the pointer can touch, and these
 * tests check both, along with the ways a layer or mask is set. The fixture either sets up two
 * overlapping cameras with disjoint masks or builds a scene from inline JSON, keeping the
 * builder's error for the test to read. Drawing is checked through the base fixture's list of
 * names, picking by moving one object between layers under a fixed point. The other tests cover
 * scene data, prefabs, refused values and the written form of a mask.
 */
#include "engine/render/DrawFixture.h"
#include "support/ErrorWatch.h"

#include "engine/Collider.h"
#include "engine/EngineRegistry.h"
#include "engine/LayerMask.h"
#include "engine/PointerSystem.h"
#include "engine/Prefab.h"
#include "engine/SceneBuilder.h"

#include <algorithm>

using namespace wb;

namespace {

class CullingLayerTest : public test::DrawTest {
protected:
    // Scene data names its components by type, such as "Camera", so the types are registered
    // before a test builds from JSON.
    CullingLayerTest() { RegisterEngineComponents(TypeRegistry::Global()); }

    // A main camera that leaves "GUI" out and a "GUICamera" over it that draws only "GUI".
    void MainAndGuiCameras() {
        Camera* main = MakeCamera("Main Camera", {0, 0, -10});
        main->cullingMask = LayerMask::GetMask({"Default", "UI"});
        // Depth 1 puts it after the main camera's 0. With the same position and size, both cameras
        // map a pixel to the same world point.
        Camera* gui = MakeCamera("GUICamera", {0, 0, -10}, 5, 1);
        gui->cullingMask = LayerMask::GetMask({"GUI"});
        // Clearing would add a background item after the main camera's sprites and paint over
        // them.
        gui->clearBackground = false;
    }

    // Returns false when the builder refuses the scene, with its message in lastError. A JSON
    // syntax error fails the test but does not end this call. This overload hides the base's
    // Build(), which the using line below brings back.
    bool Build(const std::string& json) {
        Value doc;
        std::string error;
        EXPECT_TRUE(Value::Parse(json, doc, error)) << error;
        SceneBuilder builder(SceneManager::GetActiveScene(), "inline");
        if (!builder.BuildScene(doc)) {
            lastError = builder.error();
            return false;
        }
        builder.Activate();
        return true;
    }
    using DrawTest::Build;

    // A successful Build leaves the old text here, so read it only after one that returned false.
    std::string lastError;
};

TEST_F(CullingLayerTest, MainAndGuiCamerasDrawEachObjectOnceInCameraOrder) {
    MainAndGuiCameras();
    SpriteAt("world", {0, 0, 0});
    SpriteAt("hud", {1, 1, 0})->gameObject()->SetLayer(LayerMask::NameToLayer("GUI"));

    const std::vector<std::string> order = Order(Build());
    // A camera that ignored its mask would draw a sprite a second time and make a count 2.
    EXPECT_EQ(std::count(order.begin(), order.end(), "world"), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), "hud"), 1);
    // The main camera's background, its world, then the GUI camera's overlay.
    EXPECT_EQ(order, (std::vector<std::string>{"Main Camera", "world", "hud"}));
}

TEST_F(CullingLayerTest, PointerPicksOnlyWhatEachCameraSees) {
    MainAndGuiCameras();
    GameObject* world = SpriteAt("world", {0, 0, 0})->gameObject();
    // Pick looks for colliders. World (0, 0) lies under pixel (640, 400), the centre of the 1280 x
    // 800 screen.
    world->AddComponent<BoxCollider2D>();
    auto& pointer = Engine::Current().System<PointerSystem>();

    // The GUI camera is on top but sees nothing here, so the main camera's collider is under the pointer.
    PointerSystem::Hit hit = pointer.Pick({640, 400});
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject(), world);
    EXPECT_EQ(hit.camera->name(), "Main Camera");

    // On "GUI" the main camera no longer sees it; the GUI camera does.
    world->SetLayer(LayerMask::NameToLayer("GUI"));
    hit = pointer.Pick({640, 400});
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.camera->name(), "GUICamera");

    // On a layer neither camera draws it cannot be touched.
    world->SetLayer(LayerMask::NameToLayer("Water"));
    EXPECT_EQ(pointer.Pick({640, 400}).collider, nullptr);
}

TEST_F(CullingLayerTest, SceneDataNamesLayersAndMasksAndChildrenTakeTheirParentsLayer) {
    ASSERT_TRUE(Build(R"({ "objects": [
        { "name": "Cam", "components": [ { "type": "Camera", "cullingMask": ["Default", "UI"] } ] },
        { "name": "None", "components": [ { "type": "Camera", "cullingMask": "Nothing" } ] },
        { "name": "Numbered", "components": [ { "type": "Camera", "cullingMask": 20 } ] },
        { "name": "Hud", "layer": "GUI", "children": [
            { "name": "Label" },
            { "name": "Back", "layer": "Default" },
            { "name": "Deep", "children": [ { "name": "Leaf" } ] } ] },
        { "name": "Numbered8", "layer": 8 },
        { "name": "Plain" } ] })"))
        << lastError;
    EXPECT_EQ(GameObject::Find("Cam")->GetComponent<Camera>()->cullingMask,
              LayerMask::GetMask({"Default", "UI"}));
    EXPECT_EQ(GameObject::Find("None")->GetComponent<Camera>()->cullingMask, LayerMask::Nothing());
    // A number is taken as the mask's bits, not as a layer index: 20 is 16 + 4, so layers 2 and 4.
    EXPECT_EQ(GameObject::Find("Numbered")->GetComponent<Camera>()->cullingMask.value, 20u);

    const int gui = LayerMask::NameToLayer("GUI");
    // Pins the index, so that "layer": 8 on Numbered8 and the name "GUI" must mean the same layer.
    EXPECT_EQ(gui, 8);
    EXPECT_EQ(GameObject::Find("Hud")->layer(), gui);
    EXPECT_EQ(GameObject::Find("Hud/Label")->layer(), gui);
    // A layer of its own wins over the parent's. Leaf below gets "GUI" through Deep, which names
    // none either.
    EXPECT_EQ(GameObject::Find("Hud/Back")->layer(), 0);
    EXPECT_EQ(GameObject::Find("Hud/Deep/Leaf")->layer(), gui);
    EXPECT_EQ(GameObject::Find("Numbered8")->layer(), gui);
    EXPECT_EQ(GameObject::Find("Plain")->layer(), 0);
    // Made in code under a parent, an object starts on the parent's layer too.
    EXPECT_EQ(GameObject::Create("Spawned", GameObject::Find("Hud"))->layer(), gui);
}

TEST_F(CullingLayerTest, APrefabPlacedOnALayerCarriesItToItsContent) {
    Prefab prefab;
    prefab.path = "prefabs/Inline";
    std::string error;
    ASSERT_TRUE(
        Value::Parse(R"({ "name": "Card", "children": [ { "name": "Face" } ] })", prefab.data, error));
    GameObject* hud = GameObject::Create("Hud");
    hud->SetLayer(LayerMask::NameToLayer("UI"));
    GameObject* card = SceneManager::Instantiate(prefab, hud);
    ASSERT_NE(card, nullptr);
    // 5 is "UI". The prefab's data names no layer, so the root and its child both take it from the
    // new parent.
    EXPECT_EQ(card->layer(), 5);
    EXPECT_EQ(card->transform().Find("Face")->gameObject()->layer(), 5);
}

TEST_F(CullingLayerTest, BadLayersAndMasksAreRefused) {
    wb::test::ExpectError("GameObject::SetLayer: Kept: no layer 40");
    struct Case {
        std::string what;
        std::string json;
        // A fragment that lastError must contain: the path of the bad value or part of the
        // message.
        std::string error;
    };
    const std::vector<Case> cases = {
        {"an unknown layer name", R"({ "objects": [ { "name": "A", "layer": "Lava" } ] })",
         "/objects/0/layer"},
        {"a layer past 31", R"({ "objects": [ { "name": "A", "layer": 32 } ] })", "/objects/0/layer"},
        {"an unknown name in a mask",
         R"({ "objects": [ { "name": "C", "components": [ { "type": "Camera", "cullingMask": ["GUI", "Lava"] } ] } ] })",
         "names no layer: \"Lava\""},
        {"a negative mask",
         R"({ "objects": [ { "name": "C", "components": [ { "type": "Camera", "cullingMask": -1 } ] } ] })",
         "expected a mask"},
    };
    for (const Case& c : cases) {
        // Both checks are needed: if a bad scene were accepted, lastError would still hold the
        // previous case's text, which for the second case has the same path.
        EXPECT_FALSE(Build(c.json)) << c.what;
        EXPECT_NE(lastError.find(c.error), std::string::npos) << c.what << ": " << lastError;
    }
    GameObject* o = GameObject::Create("Kept");
    o->SetLayer(40);
    // A refused index leaves the layer as it was, here the 0 of a new object without a parent.
    EXPECT_EQ(o->layer(), 0);
    EXPECT_TRUE(Debug::Contains("GameObject::SetLayer: Kept: no layer 40"));
}

TEST_F(CullingLayerTest, MasksReadBackAsTheirNames) {
    EXPECT_EQ(FieldCodec<LayerMask>::Write(LayerMask::Everything()).asString(), "Everything");
    EXPECT_EQ(FieldCodec<LayerMask>::Write(LayerMask::Nothing()).asString(), "Nothing");
    const Value named = FieldCodec<LayerMask>::Write(LayerMask::GetMask({"UI", "Default"}));
    ASSERT_TRUE(named.isArray());
    ASSERT_EQ(named.items().size(), 2u);
    // The mask keeps bits, not the order of the names given, so "Default" (0) comes before "UI"
    // (5).
    EXPECT_EQ(named.items()[0].asString(), "Default");
    EXPECT_EQ(named.items()[1].asString(), "UI");
    // A layer without a name leaves the number.
    EXPECT_EQ(FieldCodec<LayerMask>::Write(LayerMask{1u << 20}).asInt(), 1 << 20);
}

} // namespace
