/*
 * Checks the order in which things reach the screen: cameras by depth, sprites within a camera by
 * layer, order, distance and creation, and screen canvases after the cameras. Each test builds a
 * small scene, runs the draw list builder and compares the object names in drawing order, with
 * item clips and centres where the place matters. The last test ties the same order to the
 * pointer, which must pick the collider that is drawn on top.
 */
#include "engine/render/DrawFixture.h"

#include "engine/Collider.h"
#include "engine/PointerSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace wb;

namespace {

class DrawOrderTest : public test::DrawTest {};

// The arguments for one SpriteAt call. x and y are left out because the sprites of a case all
// stand at (0, 0) and differ only in what decides the order.
struct SpriteSpec {
    std::string name;
    std::string layer;
    int order;
    float z;
};

struct OrderCase {
    std::string what;
    std::vector<SpriteSpec> sprites; // created in this order
    std::vector<std::string> expected;
};

TEST_F(DrawOrderTest, WithinACameraLayerThenOrderThenFartherFirstThenCreation) {
    // Each case settles the order by one rule and creates its sprites in an order that would give
    // a wrong result without it. In the distance case the camera stands at z -10, so "far" at 5 is
    // 15 away and "near" at -2 only 8.
    const std::vector<OrderCase> cases = {
        {"a later layer covers any order of an earlier one",
         {{"ui", "UI", -5, 0}, {"bg", "Background", 10, 0}, {"def", "Default", 0, 0}},
         {"bg", "def", "ui"}},
        {"higher orders cover lower ones in a layer",
         {{"two", "Tiles", 2, 0}, {"minus", "Tiles", -1, 0}, {"zero", "Tiles", 0, 0}},
         {"minus", "zero", "two"}},
        {"the farther one (higher z) draws first on a tie",
         {{"near", "Default", 0, -2}, {"mid", "Default", 0, 0}, {"far", "Default", 0, 5}},
         {"far", "mid", "near"}},
        {"creation order settles the rest",
         {{"first", "Default", 3, 1}, {"second", "Default", 3, 1}, {"third", "Default", 3, 1}},
         {"first", "second", "third"}},
        {"an unknown layer draws as Default",
         {{"typo", "Defualt", 1, 0}, {"def", "Default", 0, 0}, {"fg", "Foreground", -9, 0}},
         {"def", "typo", "fg"}},
    };
    for (const OrderCase& c : cases) {
        std::vector<GameObject*> made;
        Camera* camera = MakeCamera("cam", {0, 0, -10});
        // Without a background item the expected lists hold sprites alone.
        camera->clearBackground = false;
        for (const SpriteSpec& s : c.sprites)
            made.push_back(SpriteAt(s.name, {0, 0, s.z}, s.layer, s.order)->gameObject());
        EXPECT_EQ(Order(Build()), c.expected) << c.what;
        // The cases share one scene, so the sprites and the camera are destroyed at once; left in
        // place, they would turn up in the next case's list.
        for (GameObject* o : made)
            engine->DestroyImmediate(*o);
        engine->DestroyImmediate(*camera->gameObject());
    }
    // The misspelt name is deliberate. Its sprite sorts by order 1 among the "Default" ones, above
    // "def" at 0 and below "Foreground".
    EXPECT_TRUE(Debug::Contains("unknown sorting layer \"Defualt\""));
}

TEST_F(DrawOrderTest, UnknownLayerWarnsOncePerName) {
    MakeCamera("cam", {0, 0, -10});
    SpriteAt("a", {0, 0, 0}, "Nope");
    SpriteAt("b", {1, 0, 0}, "Nope");
    Build();
    // Two sprites over two builds give four chances to warn, and a single line is expected.
    Build();
    int warnings = 0;
    for (const LogLine& line : Debug::Captured()) {
        if (line.text.find("\"Nope\"") != std::string::npos)
            ++warnings;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(DrawOrderTest, CamerasDrawByDepthEachClearingAndClippingItsViewport) {
    // Created high depth first: the order must come from depth, not creation.
    Camera* front = MakeCamera("front", {0, 0, -10}, 5, 1);
    front->clearBackground = false;
    front->rect = Rect(0.5f, 0, 0.5f, 1);
    // The back camera stands 100 units aside so that each camera sees just its own sprite: at size
    // 5 a full-width view reaches 8 units to each side.
    Camera* back = MakeCamera("back", {100, 0, -10}, 5, 0);
    back->backgroundColor = Color(0, 0, 1, 1);
    SpriteAt("nearFront", {0, 0, 0});
    // The top layer and a high order don't lift it over the front camera's sprite, since camera
    // depth is compared first.
    SpriteAt("nearBack", {100, 0, 0}, "UI", 100);

    const DrawList list = Build();
    EXPECT_EQ(Order(list), (std::vector<std::string>{"back", "nearBack", "nearFront"}));
    ASSERT_EQ(list.items.size(), 3u);
    // The background is an item of its own, drawn before the camera's sprites.
    EXPECT_EQ(list.items[0].kind, DrawKind::SolidRect);
    EXPECT_EQ(list.items[0].color, Color(0, 0, 1, 1));
    EXPECT_EQ(list.items[0].clip, Rect(0, 0, 1280, 800));
    EXPECT_EQ(list.items[2].clip, Rect(640, 0, 640, 800)) << "the right half of the screen";
}

TEST_F(DrawOrderTest, ViewportBeyondTheScreenClipsToTheScreen) {
    Camera* c = MakeCamera("cam", {0, 0, -10});
    // Covers x 0.75 to 1.25 and y -0.5 to 0.5 of the screen, so only a quarter of the width and
    // half of the height remain: 320 x 400 pixels.
    c->rect = Rect(0.75f, -0.5f, 0.5f, 1);
    const DrawList list = Build();
    // With no sprites in the scene, the first item is the camera's background.
    ASSERT_FALSE(list.items.empty());
    EXPECT_EQ(c->rect, Rect(0.75f, -0.5f, 0.5f, 1)) << "kept as set";
    // x from 960 to the right edge; y from the bottom to half way up, i.e. the lower half on screen.
    EXPECT_EQ(list.items[0].clip, Rect(960, 400, 320, 400));
}

TEST_F(DrawOrderTest, ScreenCanvasesDrawOverEveryCameraInSortingOrderThenHierarchy) {
    // The canvases exist before the world does and the sprite is on the top layer: neither matters.
    const auto image = [&](const std::string& name, GameObject* parent) {
        GameObject* o = Named(name, parent);
        o->AddComponent<RectTransform>();
        o->AddComponent<Image>();
        return o;
    };
    // Created first but given the higher sorting order, so it must still come after "lower".
    GameObject* upper = Named("upper");
    upper->AddComponent<Canvas>()->sortingOrder = 5;
    image("upperIcon", image("upperPanel", upper));
    GameObject* lower = Named("lower");
    lower->AddComponent<Canvas>()->sortingOrder = -1;
    // The icon is a child of the panel and "lowerLate" a later sibling, so the expected order is
    // parent, its children, then the next sibling.
    image("lowerIcon", image("lowerPanel", lower));
    image("lowerLate", lower);
    MakeCamera("cam", {0, 0, -10})->clearBackground = false;
    SpriteAt("world", {0, 0, 0}, "UI", 1000);

    EXPECT_EQ(Order(Build()), (std::vector<std::string>{"world", "lowerPanel", "lowerIcon", "lowerLate",
                                                        "upperPanel", "upperIcon"}));
}

// A burst of particles over a panel: inside a canvas a renderer draws with the canvas, in its place
// among the canvas's graphics and in canvas units, and no camera draws it in the world.
TEST_F(DrawOrderTest, ARendererInsideACanvasDrawsWithTheCanvasInHierarchyOrder) {
    MakeCamera("cam", {0, 0, -10})->clearBackground = false;
    GameObject* canvas = Named("canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 3;
    canvas->AddComponent<RectTransform>();
    GameObject* panel = Named("panel", canvas);
    panel->AddComponent<RectTransform>();
    panel->AddComponent<Image>();
    GameObject* burst = Named("burst", panel);
    burst->AddComponent<RectTransform>()->anchoredPosition = {100, 0};
    // The list will say "burst", not "sparkle", because names are looked up by object, not by
    // sprite.
    burst->AddComponent<SpriteRenderer>()->sprite = MakeSprite("sparkle");
    GameObject* button = Named("button", canvas);
    button->AddComponent<RectTransform>();
    button->AddComponent<Image>();
    SpriteAt("world", {0, 0, 0}, "UI", 1000);

    const DrawList list = Build();
    // "burst" appears once: had the camera drawn it too, there would be a second entry near
    // "world".
    EXPECT_EQ(Order(list), (std::vector<std::string>{"world", "panel", "burst", "button"}));
    const DrawItem* drawn = Find(list, "burst");
    ASSERT_NE(drawn, nullptr);
    // A canvas unit is a pixel on the 1280 x 800 screen: 100 units right of the centre.
    EXPECT_NEAR(drawn->center.x, 740, 0.5f);
    EXPECT_NEAR(drawn->center.y, 400, 0.5f);
}

TEST_F(DrawOrderTest, DisabledAndInactiveRenderersAreNotDrawn) {
    MakeCamera("cam", {0, 0, -10})->clearBackground = false;
    SpriteAt("shown", {0, 0, 0});
    SpriteAt("disabled", {0, 0, 0})->SetEnabled(false);
    SpriteAt("inactive", {0, 0, 0})->gameObject()->SetActive(false);
    // Fully transparent, so it would leave no mark and gets no item.
    SpriteAt("clear", {0, 0, 0})->color = Color(1, 1, 1, 0);
    // The view reaches 8 units to each side of the camera, far short of 50.
    SpriteAt("offscreen", {50, 0, 0});
    SpriteAt("noSprite", {0, 0, 0})->sprite = nullptr;
    EXPECT_EQ(Order(Build()), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawOrderTest, PointerPicksTheColliderDrawnOnTop) {
    MakeCamera("cam", {0, 0, -10});
    // Nearer the camera and created last, but drawn under the other.
    SpriteRenderer* under = SpriteAt("under", {0, 0, -1}, "Tiles", 5);
    SpriteRenderer* over = SpriteAt("over", {0, 0, 0}, "Foreground", 0);
    // Both colliders lie under the screen centre, so the drawing order alone decides which one is
    // picked.
    for (SpriteRenderer* r : {over, under})
        r->gameObject()->AddComponent<BoxCollider2D>();
    const Vec2 centre(640, 400);
    EXPECT_EQ(engine->System<PointerSystem>().Pick(centre).collider, over->GetComponent<Collider>());
    // "Background" comes before "Tiles", which puts this sprite underneath. The next Pick must
    // follow the change although no draw list was built in between.
    over->sortingLayerName = "Background";
    EXPECT_EQ(engine->System<PointerSystem>().Pick(centre).collider, under->GetComponent<Collider>());
    EXPECT_EQ(Order(Build()), (std::vector<std::string>{"cam", "over", "under"}));
}

} // namespace
