/*
 * Checks how pointer input becomes mouse events on scene objects, and the collider and ray
 * geometry beneath it. In the pointer tests a frame of injected input goes through the
 * PointerSystem, which picks a collider through the cameras and calls the handlers on its object;
 * probes write each call into one shared list that is compared with the expected order. Hooks
 * supply the draw order and the UI areas. The later tests leave input out and cast rays straight
 * at colliders and planes, with distances worked out by hand.
 */
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/PointerSystem.h"
#include "engine/Screen.h"
#include "support/EngineFixture.h"

#include <functional>
#include <limits>
#include <map>

using namespace wb;

namespace {

// One list for all probes, so the order of events between different objects and components is
// kept. It outlives a single test and has to be cleared before use.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Writes each mouse event as "label.Event". The label is set by the test, so two probes on one
// object can be told apart.
class PointerProbe : public Component {
    WB_COMPONENT(PointerProbe, Component)
public:
    std::string label;
    // Optional extra work for a press, run after the event is written so the list shows the press
    // even if the work destroys the object.
    std::function<void(PointerProbe&)> onDown;
    void OnMouseEnter() override { Events().push_back(label + ".Enter"); }
    void OnMouseExit() override { Events().push_back(label + ".Exit"); }
    void OnMouseDown() override {
        Events().push_back(label + ".Down");
        // Calling an empty std::function throws, and most probes leave this one unset.
        if (onDown)
            onDown(*this);
    }
    void OnMouseDrag() override { Events().push_back(label + ".Drag"); }
    void OnMouseUp() override { Events().push_back(label + ".Up"); }
};

using Events_ = std::vector<std::string>;

class PointerTest : public test::EngineTest {
protected:
    // The list may still hold events from an earlier test. The main camera at z = -10 has the
    // default size, which on this screen gives 80 pixels per world unit.
    PointerTest() {
        Events().clear();
        Screen::State().SetSize(1280, 800);
        mainCamera = MakeCamera("Main Camera", {0, 0, -10}, "MainCamera");
    }

    // Depth and viewport keep their defaults, so a test that needs a certain camera order sets
    // them on the returned camera.
    Camera* MakeCamera(const std::string& name, Vec3 position, const std::string& tag = "Untagged") {
        GameObject* o = GameObject::Create(name);
        o->SetTag(tag);
        o->transform().SetPosition(position);
        return o->AddComponent<Camera>();
    }
    // An object with a 2D box and a probe that logs its pointer events under the object's name.
    GameObject* Box(const std::string& name, Vec3 position, Vec2 size = {1, 1}) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(position);
        // The collider comes without a draw order; a test that needs one supplies it through the
        // hook, looked up by the object's name.
        o->AddComponent<BoxCollider2D>()->size = size;
        o->AddComponent<PointerProbe>()->label = name;
        return o;
    }
    InputSystem& in() { return Input::State(); }
    PointerSystem& pointer() { return engine->System<PointerSystem>(); }
    // Goes through the main camera only and drops the depth. World (5, 3) becomes (640 + 400, 400
    // + 240) = (1040, 640).
    Vec2 At(Vec3 world) const { return mainCamera->WorldToScreenPoint(world).xy(); }
    // One frame after the given input; the events it produced.
    Events_ Frame(const std::function<void(InputSystem&)>& input) {
        // Clears first, so events from setup or earlier frames do not count. The list is returned
        // by value and stays the same when later frames add more.
        Events().clear();
        input(in());
        Step();
        return Events();
    }

    Camera* mainCamera = nullptr;
};

// Walks one object through whole gestures, frame by frame, and checks both which events come and
// their order within a frame.
TEST_F(PointerTest, EventsOfPressDragAndRelease) {
    Box("A", {0, 0, 0}, {2, 2});
    const Vec2 on = At({0, 0, 0}), nearby = At({0.5f, 0.3f, 0}), off = At({5, 3, 0});
    using Input_ = std::function<void(InputSystem&)>;
    auto move = [](Vec2 p) -> Input_ { return [p](InputSystem& s) { s.InjectMousePosition(p); }; };
    auto button = [](bool down) -> Input_ {
        return [down](InputSystem& s) { s.InjectMouseButton(0, down); };
    };
    // Runs two inputs before the same frame. Both are captured by copy, since the returned
    // function is called long after this one has ended.
    auto then = [](Input_ a, Input_ b) -> Input_ {
        return [a, b](InputSystem& s) {
            a(s);
            b(s);
        };
    };
    const Input_ nothing = [](InputSystem&) {};
    // The input given before one frame and the events that this frame must produce.
    struct Frame_ {
        Input_ input;
        Events_ events;
    };
    struct Case {
        const char* name;
        std::vector<Frame_> frames;
    };
    // Within a frame, press events come before hover events, so arriving and pressing together
    // gives Down and then Enter. Drag starts in the frame after the press and goes on each frame,
    // even without motion. Drag and Up belong to the object that took the press, wherever the
    // pointer is by then. A lifted finger leaves the pointer in place, so no Exit follows its Up.
    const std::vector<Case> cases = {
        {"press, drag and release on it",
         {{move(on), {"A.Enter"}},
          {button(true), {"A.Down"}},
          {nothing, {"A.Drag"}},
          {move(nearby), {"A.Drag"}},
          {button(false), {"A.Up"}},
          {nothing, {}},
          {move(off), {"A.Exit"}}}},
        {"released off it: the up still goes to it",
         {{move(on), {"A.Enter"}},
          {button(true), {"A.Down"}},
          {move(off), {"A.Drag", "A.Exit"}},
          {nothing, {"A.Drag"}},
          {button(false), {"A.Up"}},
          {move(on), {"A.Enter"}}}},
        {"pressed off it and dragged onto it: no press",
         {{move(off), {}}, {button(true), {}}, {move(on), {"A.Enter"}}, {button(false), {}}}},
        {"arrive, press and release between two frames",
         {{then(move(on), then(button(true), button(false))), {"A.Down", "A.Up", "A.Enter"}}, {nothing, {}}}},
        {"release and press again between two frames",
         {{move(on), {"A.Enter"}},
          {button(true), {"A.Down"}},
          {then(button(false), button(true)), {"A.Up", "A.Down"}},
          {nothing, {"A.Drag"}},
          {button(false), {"A.Up"}}}},
        {"a touch presses, drags and releases",
         {{[on](InputSystem& s) { s.InjectTouch(0, TouchPhase::Began, on); }, {"A.Down", "A.Enter"}},
          {[nearby](InputSystem& s) { s.InjectTouch(0, TouchPhase::Moved, nearby); }, {"A.Drag"}},
          {[nearby](InputSystem& s) { s.InjectTouch(0, TouchPhase::Ended, nearby); }, {"A.Up"}},
          {nothing, {}}}},
        {"other mouse buttons do not press",
         {{move(on), {"A.Enter"}}, {[](InputSystem& s) { s.InjectMouseButton(1, true); }, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends whatever the last case left pressed and parks the pointer off the box. The frames
        // run here take up the leftover events, which the first Frame call then clears.
        in().ReleaseAll();
        in().InjectMousePosition(off);
        Step(2);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            EXPECT_EQ(Frame(c.frames[i].input), c.frames[i].events) << "frame " << i;
        }
    }
}

// Picking compares the draw order first, layer before order within the layer, then the distance to
// the camera, and last which collider came live later. Each case changes one or two of these on
// two overlapping boxes.
TEST_F(PointerTest, TopmostColliderGetsThePress) {
    struct Case {
        const char* name;
        std::function<void(GameObject* a, GameObject* b, std::map<std::string, DrawOrder>& orders)> setUp;
        const char* picked;
    };
    // The camera is at z = -10, so z = 95 is 105 units away and past the far plane; B is skipped
    // there although its order would win. At z = -20 the box is 10 units behind the camera and is
    // still picked, because the near plane lies further back than that.
    const std::vector<Case> cases = {
        {"the nearer one",
         [](GameObject*, GameObject* b, auto&) {
             b->transform().SetPosition({0, 0, -1});
         },
         "B"},
        {"the nearer one, other way round",
         [](GameObject* a, GameObject*, auto&) {
             a->transform().SetPosition({0, 0, -2});
         },
         "A"},
        {"a higher sorting order over a nearer one",
         [](GameObject* a, GameObject*, auto& orders) {
             a->transform().SetPosition({0, 0, -2});
             orders["B"] = {0, 5};
         },
         "B"},
        {"a higher layer over a higher order",
         [](GameObject*, GameObject*, auto& orders) {
             orders["A"] = {1, 0};
             orders["B"] = {0, 9};
         },
         "A"},
        {"a disabled collider is skipped",
         [](GameObject*, GameObject* b, auto&) {
             b->transform().SetPosition({0, 0, -1});
             b->GetComponent<BoxCollider2D>()->SetEnabled(false);
         },
         "A"},
        {"an inactive object is skipped",
         [](GameObject*, GameObject* b, auto&) {
             b->transform().SetPosition({0, 0, -1});
             b->SetActive(false);
         },
         "A"},
        {"beyond the far clip plane is skipped",
         [](GameObject*, GameObject* b, auto& orders) {
             b->transform().SetPosition({0, 0, 95});
             orders["B"] = {0, 5};
         },
         "A"},
        {"behind the camera but inside the near clip plane",
         [](GameObject*, GameObject* b, auto&) {
             b->transform().SetPosition({0, 0, -20});
         },
         "B"},
        {"same depth and order: the one that came live last", [](GameObject*, GameObject*, auto&) {}, "B"},
    };
    std::map<std::string, DrawOrder> orders;
    // The hook refers to the map itself, so clearing and refilling it between cases is enough. An
    // object without an entry gets a default DrawOrder from operator[].
    pointer().SetDrawOrderHook([&orders](const Collider& c) { return orders[c.gameObject()->name()]; });
    const Vec2 centre = At({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orders.clear();
        GameObject* a = Box("A", {0, 0, 0});
        // Shifted by 0.2, this box covers -0.3 to 0.7 on both axes. The tested point (0, 0) lies
        // inside both boxes, so only the ranking decides.
        GameObject* b = Box("B", {0.2f, 0.2f, 0});
        c.setUp(a, b, orders);
        // Asks Pick directly and then sends a real press, so the query and the event path have to
        // agree on the winner.
        Collider* picked = pointer().Pick(centre).collider;
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->gameObject()->name(), c.picked);
        EXPECT_EQ(Frame([centre](InputSystem& s) {
                      s.InjectMousePosition(centre);
                      s.InjectMouseButton(0, true);
                  }),
                  (Events_{std::string(c.picked) + ".Down", std::string(c.picked) + ".Enter"}));
        // Releases the button and removes both boxes before the next case, which makes new ones
        // with the same names. The Step lets the destruction happen first.
        in().ReleaseAll();
        Destroy(a);
        Destroy(b);
        Step();
    }
}

// Cameras are asked from the highest depth down, and the first one that finds a collider wins,
// however near the other camera's target is.
TEST_F(PointerTest, HigherCameraPicksFirst) {
    struct Case {
        const char* name;
        float guiDepth;
        Rect guiRect;
        bool guiTargetEnabled;
        const char* picked;
    };
    // In the third case the GUI viewport ends at 0.25 * 1280 = 320 pixels, so the pointer at 640
    // is outside it. In the last case the viewport covers the pointer but its only target is
    // disabled, and the search goes on to the lower camera.
    const std::vector<Case> cases = {
        {"the higher camera", 1, {0, 0, 1, 1}, true, "G"},
        {"the lower camera loses", -1, {0, 0, 1, 1}, true, "W"},
        {"the higher camera's viewport misses the pointer", 1, {0, 0, 0.25f, 1}, true, "W"},
        {"the higher camera sees nothing there", 1, {0, 0, 1, 1}, false, "W"},
    };
    // Looks at a separate part of the world around x = 100. G there and W at the origin both
    // appear at the screen's centre, yet neither is in the other camera's view at that point.
    Camera* gui = MakeCamera("GUICamera", {100, 0, -10});
    Box("W", {0, 0, 0});
    GameObject* g = Box("G", {100, 0, 0});
    const Vec2 centre{640, 400};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gui->depth = c.guiDepth;
        gui->rect = c.guiRect;
        g->GetComponent<BoxCollider2D>()->SetEnabled(c.guiTargetEnabled);
        const PointerSystem::Hit hit = pointer().Pick(centre);
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.collider->gameObject()->name(), c.picked);
        // The hit also names the camera that found it, not only the collider.
        EXPECT_EQ(hit.camera, std::string(c.picked) == "G" ? gui : mainCamera);
    }
}

// The box covers 240 to 1040 pixels across, and the hook claims everything left of 640. World x =
// -1 is at 560, under the UI, and x = 1 is at 720, clear of it.
TEST_F(PointerTest, UiOverTheWorldTakesThePointer) {
    Box("A", {0, 0, 0}, {10, 10});
    pointer().SetUiHook([](Vec2 screen) { return screen.x < 640; });
    const Vec2 underUi = At({-1, 0, 0}), clear = At({1, 0, 0});
    EXPECT_EQ(Frame([&](InputSystem& s) { s.InjectMousePosition(underUi); }), Events_{});
    EXPECT_EQ(Frame([](InputSystem& s) { s.InjectMouseButton(0, true); }), Events_{});
    EXPECT_EQ(Frame([](InputSystem& s) { s.InjectMouseButton(0, false); }), Events_{});
    // Coming out from under the UI counts as entering the box, though the pointer was over its
    // area all along.
    EXPECT_EQ(Frame([&](InputSystem& s) { s.InjectMousePosition(clear); }), Events_{"A.Enter"});
    EXPECT_EQ(Frame([](InputSystem& s) { s.InjectMouseButton(0, true); }), Events_{"A.Down"});
    // A press under way keeps its drags and its release over the UI.
    EXPECT_EQ(Frame([&](InputSystem& s) { s.InjectMousePosition(underUi); }), (Events_{"A.Drag", "A.Exit"}));
    EXPECT_EQ(Frame([](InputSystem& s) { s.InjectMouseButton(0, false); }), Events_{"A.Up"});
    // Without a hook nothing covers the box, so the pointer resting at 560 enters it in the next
    // frame without having moved.
    pointer().SetUiHook(nullptr);
    EXPECT_EQ(Frame([](InputSystem&) {}), Events_{"A.Enter"});
}

// One collider serves the whole object: each enabled component gets the event in the order it was
// added. An event reaches all of them before the next kind is sent, so both Downs come before the
// first Enter.
TEST_F(PointerTest, EventsReachEveryLiveComponentOfTheObject) {
    GameObject* o = Box("P1", {0, 0, 0});
    o->AddComponent<PointerProbe>()->label = "P2";
    auto* off = o->AddComponent<PointerProbe>();
    off->label = "P3";
    // Disabled after being added, this probe must stay out of the list altogether.
    off->SetEnabled(false);
    EXPECT_EQ(Frame([&](InputSystem& s) {
                  s.InjectMousePosition(At({0, 0, 0}));
                  s.InjectMouseButton(0, true);
              }),
              (Events_{"P1.Down", "P2.Down", "P1.Enter", "P2.Enter"}));
}

// The destruction waits until the handlers of the frame have run, so Enter still follows Down.
// After that the press is dropped, and neither a drag nor a release is sent to the dead object.
TEST_F(PointerTest, HandlerThatDestroysItsObjectEndsThePress) {
    GameObject* o = Box("A", {0, 0, 0});
    o->GetComponent<PointerProbe>()->onDown = [](PointerProbe& p) { Destroy(p.gameObject()); };
    EXPECT_EQ(Frame([&](InputSystem& s) {
                  s.InjectMousePosition(At({0, 0, 0}));
                  s.InjectMouseButton(0, true);
              }),
              (Events_{"A.Down", "A.Enter"}));
    // The system must not hold on to a collider whose object is gone.
    EXPECT_EQ(pointer().pressed(), nullptr);
    EXPECT_EQ(Frame([](InputSystem&) {}), Events_{});
    EXPECT_EQ(Frame([](InputSystem& s) { s.InjectMouseButton(0, false); }), Events_{});
}

// Gives a point only if a tap there would reach this very collider. World (2, 1) is at (800, 480)
// on the screen.
TEST_F(PointerTest, ScreenPointOfAColliderIsWhereItCanBeTapped) {
    GameObject* a = Box("A", {2, 1, 0});
    const std::optional<Vec2> point = pointer().ScreenPointOf(*a->GetComponent<BoxCollider2D>());
    ASSERT_TRUE(point.has_value());
    EXPECT_NEAR(point->x, At({2, 1, 0}).x, 1e-3f);
    EXPECT_NEAR(point->y, At({2, 1, 0}).y, 1e-3f);

    // The cover is nearer to the camera and spans 0.5 to 3.5 across and -0.5 to 2.5 up, so it
    // hides the whole target and no point is returned.
    Box("Cover", {2, 1, -1}, {3, 3});
    EXPECT_FALSE(pointer().ScreenPointOf(*a->GetComponent<BoxCollider2D>()).has_value());
    // World x = 50 would be at pixel 4640, far beyond the right edge at 1280.
    GameObject* far = Box("Far", {50, 0, 0});
    EXPECT_FALSE(pointer().ScreenPointOf(*far->GetComponent<BoxCollider2D>()).has_value());
}

// --- Colliders and ray casts ------------------------------------------------------------------------

class ColliderRaycastTest : public test::EngineTest {};

// Stands for a ray without a length limit.
constexpr float INF = std::numeric_limits<float>::infinity();

// The target keeps its default size of 1 by 1 at the origin, so a ray at 0.4 hits it and one at
// 0.6 passes by.
TEST_F(ColliderRaycastTest, MaxDistanceAndDirection) {
    GameObject* o = GameObject::Create("Target");
    auto* box = o->AddComponent<BoxCollider2D>();
    struct Case {
        const char* name;
        Ray ray;
        float maxDistance;
        bool hits;
        float distance;
    };
    // Distances are in world units whatever the direction's length, so (0, 0, 4) still measures
    // 10. The slanted ray runs from (-3, 0, -4) to the origin, which is 5 units, and a limit equal
    // to the distance counts as a hit. The flat box has no thickness, so a ray within its plane
    // misses it. A zero direction is a miss and not an error.
    const std::vector<Case> cases = {
        {"short of it", {{0, 0, -10}, {0, 0, 1}}, 9.99f, false, 0},
        {"just reaches it", {{0, 0, -10}, {0, 0, 1}}, 10, true, 10},
        {"no limit", {{0.4f, -0.4f, -10}, {0, 0, 1}}, INF, true, 10},
        {"a long direction still measures in world units", {{0, 0, -10}, {0, 0, 4}}, 10, true, 10},
        {"a slanted ray", {{-3, 0, -4}, {3, 0, 4}}, 5, true, 5},
        {"pointing away", {{0, 0, -10}, {0, 0, -1}}, INF, false, 0},
        {"beside it", {{0.6f, 0, -10}, {0, 0, 1}}, INF, false, 0},
        {"along its plane", {{-5, 0, 0}, {1, 0, 0}}, INF, false, 0},
        {"no direction", {{0, 0, -10}, {0, 0, 0}}, INF, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // Stops at a wrong answer, so the checks below do not read a hit that was not filled in.
        ASSERT_EQ(Physics::Raycast(c.ray, hit, c.maxDistance), c.hits);
        if (!c.hits)
            continue;
        EXPECT_EQ(hit.collider, box);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // Whatever the slant, the hit lies on the plane of the flat box at z = 0.
        EXPECT_NEAR(hit.point.z, 0, 1e-4f);
    }
}

TEST_F(ColliderRaycastTest, NearestLiveColliderAheadOfTheOrigin) {
    GameObject* flat = GameObject::Create("Flat");
    flat->AddComponent<BoxCollider2D>()->size = {4, 4};
    GameObject* cube = GameObject::Create("Cube");
    cube->transform().SetPosition({0, 0, 3});
    auto* cubeBox = cube->AddComponent<BoxCollider>();
    // Centred at z = 3 with a depth of 2, the cube reaches from z = 2 to z = 4, behind the flat
    // box as seen from the rays' start.
    cubeBox->size = {2, 2, 2};

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider->gameObject(), flat);
    // Starting at z = 1 puts the flat box behind the ray, and only what lies ahead counts.
    ASSERT_TRUE(Physics::Raycast({{0, 0, 1}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider->gameObject(), cube);
    EXPECT_NEAR(hit.distance, 1, 1e-4f); // the cube's near face is at z = 2
    EXPECT_EQ(hit.point, Vec3(0, 0, 2));
    // From inside the cube the cube is not hit.
    EXPECT_FALSE(Physics::Raycast({{0, 0, 3}, {0, 0, 1}}, hit));

    // With the front object inactive the same ray goes on to the cube. Disabling just the cube's
    // collider then leaves nothing to hit.
    flat->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, cubeBox);
    cubeBox->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}));
}

// Offsets and sizes are local and go through the parent's scale. For the flat box the centre is 1
// + 0.5 * 2 = 2 across, and the half size is 1 * 2 by 0.5 * 3. For the solid box the centre is 1 +
// 1 * 3 = 4 up, with half sizes 1, 3 and 1.5.
TEST_F(ColliderRaycastTest, ShapesFollowPositionScaleAndRotation) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({1, 1, 5});
    parent->transform().SetLocalScale({2, 3, 1});
    GameObject* child = GameObject::Create("Child", parent);
    auto* box2d = child->AddComponent<BoxCollider2D>();
    box2d->size = {2, 1};
    box2d->offset = {0.5f, 0};
    auto* box = child->AddComponent<BoxCollider>();
    box->size = {1, 2, 3};
    box->center = {0, 1, 0};

    const Bounds b2 = box2d->bounds();
    EXPECT_EQ(b2.center, Vec3(2, 1, 5));
    EXPECT_EQ(b2.extents, Vec3(2, 1.5f, 0));
    const Bounds b3 = box->bounds();
    EXPECT_EQ(b3.center, Vec3(1, 4, 5));
    EXPECT_EQ(b3.extents, Vec3(1, 3, 1.5f));

    // A thin bar turned 45 degrees: its bounds are the box around it, but only the bar is hit.
    GameObject* bar = GameObject::Create("Bar");
    bar->transform().SetPosition({20, 0, 0});
    bar->transform().SetLocalEulerAngles({0, 0, 45});
    auto* barBox = bar->AddComponent<BoxCollider2D>();
    barBox->size = {2, 0.2f};
    // At 45 degrees the half length 1 and the half thickness 0.1 both project onto each axis by
    // sqrt(0.5), which gives about 0.778.
    const float half = (1.0f + 0.1f) * std::sqrt(0.5f);
    EXPECT_NEAR(barBox->bounds().extents.x, half, 1e-5f);
    EXPECT_NEAR(barBox->bounds().extents.y, half, 1e-5f);
    float t = 0;
    // Both points are inside the bounds, since 0.6 is less than 0.778. The first lies on the bar's
    // long axis, 0.85 from its centre; the second is 0.85 away from that axis, while the bar is
    // only 0.1 thick on each side. A test against the bounds alone would hit both.
    EXPECT_TRUE(barBox->IntersectLine({{20.6f, 0.6f, -10}, {0, 0, 1}}, t));
    EXPECT_FALSE(barBox->IntersectLine({{20.6f, -0.6f, -10}, {0, 0, 1}}, t));

    // A zero scale leaves nothing to hit, and no nonsense either.
    bar->transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(barBox->IntersectLine({{20, 0, -10}, {0, 0, 1}}, t));
    // A zero depth scale keeps a flat collider hittable.
    bar->transform().SetLocalScale({1, 1, 0});
    EXPECT_TRUE(barBox->IntersectLine({{20, 0, -10}, {0, 0, 1}}, t));
    EXPECT_NEAR(t, 10, 1e-4f);
}

// A plane is given by a normal and a point on it, or by a normal and a distance d with normal · p
// + d = 0. So {0, 1, 0} with -2 is the plane y = 2.
TEST_F(ColliderRaycastTest, PlaneRaycast) {
    struct Case {
        const char* name;
        Plane plane;
        Ray ray;
        bool hits;
        float enter;
    };
    // Here enter counts in lengths of the given direction, unlike the world units of
    // Physics::Raycast: the slanted ray (3, 0, 4) is 5 long and reaches the plane at enter = 1. A
    // plane behind the origin is a miss but still reports its negative value, -5, and a parallel
    // ray reports 0.
    const std::vector<Case> cases = {
        {"facing the camera, ahead", Plane({0, 0, 1}, Vec3(0, 0, 5)), {{1, 2, -10}, {0, 0, 1}}, true, 15},
        {"a long normal is made unit", Plane({0, 0, 4}, Vec3(0, 0, 5)), {{1, 2, -10}, {0, 0, 1}}, true, 15},
        {"the normal's side does not matter",
         Plane({0, 0, -1}, Vec3(0, 0, 5)),
         {{0, 0, -10}, {0, 0, 1}},
         true,
         15},
        {"behind the origin", Plane({0, 0, 1}, Vec3(0, 0, 5)), {{0, 0, 10}, {0, 0, 1}}, false, -5},
        {"along the plane", Plane({0, 0, 1}, Vec3(0, 0, 5)), {{0, 0, 0}, {1, 0, 0}}, false, 0},
        {"from normal and distance", Plane({0, 1, 0}, -2.0f), {{3, 0, 0}, {0, 1, 0}}, true, 2},
        {"a slanted ray", Plane({0, 0, 1}, Vec3(0, 0, 0)), {{0, 0, -4}, {3, 0, 4}}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start value that no case expects shows that enter is written on a miss as well.
        float enter = 123;
        EXPECT_EQ(c.plane.Raycast(c.ray, enter), c.hits);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
    }
    const Plane p({0, 0, 1}, Vec3(0, 0, 5));
    // The point at z = 8 is 3 beyond the plane along the normal. The closest point keeps x and y
    // and only moves back to z = 5.
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({7, 7, 8}), 3);
    EXPECT_EQ(p.ClosestPointOnPlane({7, 7, 8}), Vec3(7, 7, 5));
}

} // namespace
