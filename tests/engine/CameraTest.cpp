/*
 * Checks how an orthographic camera converts between screen pixels, viewport fractions and world
 * units, and which cameras the static lookups return. The mapping tests go from a camera's rect to
 * its pixelRect and aspect, and from there to world points and back again. The lookup tests change
 * tags, depths and live state, then compare Camera::main() with Camera::allCameras(). The last
 * test builds its camera and colliders from scene JSON. Expected numbers rest on the fixture's
 * screen size, unless a case sets its own.
 */
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/EngineRegistry.h"
#include "engine/SceneBuilder.h"
#include "engine/Screen.h"
#include "support/EngineFixture.h"

using namespace wb;

namespace {

class CameraTest : public test::EngineTest {
protected:
    // 1280 by 800 is an aspect of 1.6, and the pixel values written out in the tests are worked
    // out from it.
    CameraTest() { Screen::State().SetSize(1280, 800); }

    // The default tag keeps a camera out of Camera::main(); a test that wants a main camera passes
    // "MainCamera".
    Camera* MakeCamera(const std::string& name, Vec3 position, const std::string& tag = "Untagged") {
        GameObject* o = GameObject::Create(name);
        o->SetTag(tag);
        o->transform().SetPosition(position);
        return o->AddComponent<Camera>();
    }
};

// Compares each axis on its own with a tolerance of 0.001, because the mappings go through float
// divisions by the pixel size.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(CameraTest, ScreenAndWorldMapThroughTheViewport) {
    struct Case {
        const char* name;
        Rect rect;
        Rect pixels;
    };
    // Each pixel rect is the fraction times the screen size, with y counted from the bottom. For
    // the corner, x is 0.5 * 1280 = 640, y is 0.25 * 800 = 200, and the size is 320 by 400.
    const std::vector<Case> cases = {
        {"whole screen", {0, 0, 1, 1}, {0, 0, 1280, 800}},
        {"middle half", {0.25f, 0, 0.5f, 1}, {320, 0, 640, 800}},
        {"top half", {0, 0.5f, 1, 0.5f}, {0, 400, 1280, 400}},
        {"a corner", {0.5f, 0.25f, 0.25f, 0.5f}, {640, 200, 320, 400}},
    };
    Camera* cam = MakeCamera("Main Camera", {3, -2, -10}, "MainCamera");
    // The orthographic size is half the view's height, so 4 shows 8 world units from bottom to top
    // whatever the viewport.
    cam->orthographicSize = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cam->rect = c.rect;
        const Rect px = cam->pixelRect();
        EXPECT_EQ(px, c.pixels);
        const float aspect = c.pixels.width / c.pixels.height;
        EXPECT_FLOAT_EQ(cam->aspect(), aspect);
        // The viewport's centre is the camera's position; its top right corner is one orthographic
        // size up and size × aspect to the right; the z of the screen point is the depth.
        ExpectNear(cam->ScreenToWorldPoint({px.center().x, px.center().y, 10}), {3, -2, 0}, "centre");
        // For the whole screen the aspect is 1.6, so the corner lies 6.4 to the right of x = 3 and
        // 4 above y = -2, at (9.4, 2). Depth 0 is the camera's own plane at z = -10.
        ExpectNear(cam->ScreenToWorldPoint({px.xMax(), px.yMax(), 0}), {3 + 4 * aspect, 2, -10}, "top right");
        ExpectNear(cam->ScreenToWorldPoint({px.x, px.y, 20}), {3 - 4 * aspect, -6, 10}, "bottom left");
        // Points away from the centre and edges, with different depths, catch a swapped axis or a
        // lost z that the symmetric points would hide.
        for (Vec3 screen : {Vec3(px.x + 17, px.y + 33, 10), Vec3(px.xMax() - 1, px.center().y, 3.5f)}) {
            const Vec3 world = cam->ScreenToWorldPoint(screen);
            ExpectNear(cam->WorldToScreenPoint(world), screen, "round trip");
            ExpectNear(cam->ViewportToWorldPoint(cam->ScreenToViewportPoint(screen)), world,
                       "via the viewport");
        }
        // World z 5 is 15 units in front of a camera at z = -10, and the viewport point carries
        // that depth in z.
        ExpectNear(cam->WorldToViewportPoint({3, -2, 5}), {0.5f, 0.5f, 15}, "viewport of the centre");
    }
}

// The rect reads back exactly as it was set, while pixelRect() is its overlap with the screen and
// the aspect follows from that overlap.
TEST_F(CameraTest, ViewportBeyondTheScreenIsKeptAsSetAndClampedWhereItIsUsed) {
    struct Case {
        const char* name;
        int width, height;
        Rect rect;
        Rect pixels;
    };
    // In the first case the left edge is at about -747 pixels and the right edge at about 2667, so
    // the overlap is the full 0 to 1920. A negative width counts as empty: the last case keeps x
    // at 640 with width 0, and its height is cut at the top edge to 400.
    const std::vector<Case> cases = {
        // What a 14:10 fit sets on a wide screen and on a tall phone.
        {"wider than the screen", 1920, 1080, {-0.3889f, 0, 1.7778f, 1}, {0, 0, 1920, 1080}},
        {"pixel counts as units", 1080, 1920, {0, -959.5f, 1080, 1920}, {0, 0, 1080, 1920}},
        {"half off the right", 1280, 800, {0.5f, 0, 1, 1}, {640, 0, 640, 800}},
        {"off the screen altogether", 1280, 800, {2, 0, 1, 1}, {1280, 0, 0, 800}},
        {"negative size", 1280, 800, {0.5f, 0.5f, -1, 1}, {640, 400, 0, 400}},
    };
    Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, "MainCamera");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::State().SetSize(c.width, c.height);
        cam->rect = c.rect;
        EXPECT_EQ(cam->rect, c.rect);
        EXPECT_EQ(cam->pixelRect(), c.pixels);
        // An empty viewport has no usable ratio, so the camera has to report 1 for it.
        const float expectedAspect = c.pixels.width > 0 ? c.pixels.width / c.pixels.height : 1.0f;
        EXPECT_FLOAT_EQ(cam->aspect(), expectedAspect);
        const Vec3 world = cam->ScreenToWorldPoint({100, 100, 10});
        // With a viewport 0 pixels wide a plain division would give infinity or NaN. Which point
        // comes back is left open here; it only has to be finite.
        EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y) && std::isfinite(world.z));
        const Vec3 screen = cam->WorldToScreenPoint({1, 1, 0});
        EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
    }
}

// Uses the default orthographic size: 800 pixels at 80 pixels per unit are 10 units, so the half
// height is 5.
TEST_F(CameraTest, RotatedCameraStillRoundTrips) {
    Camera* cam = MakeCamera("Main Camera", {1, 1, -10}, "MainCamera");
    cam->transform().SetLocalEulerAngles({0, 0, 90});
    // Screen right is world up for a camera turned a quarter to the left; 80 pixels are one unit.
    ExpectNear(cam->ScreenToWorldPoint({640 + 80, 400, 10}), {1, 2, 0}, "right of centre");
    const Vec3 screen{900, 123, 7};
    ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen, "round trip");
    // The screen point's z of 55 must have no effect on a ray, which starts on the camera plane
    // and not at that depth.
    const Ray ray = cam->ScreenPointToRay({640, 400, 55});
    ExpectNear(ray.origin, {1, 1, -10}, "ray origin on the camera plane");
    ExpectNear(ray.direction, {0, 0, 1}, "ray direction");
    // Scale on the camera's object changes nothing.
    cam->transform().SetLocalScale({3, 3, 3});
    ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen, "scaled round trip");
}

// The GUI camera's viewport is the right half of the screen, so x = 960 is its centre but lies 320
// pixels, or 4 units, right of the main camera's centre.
TEST_F(CameraTest, TwoCamerasMapTheSameScreenPointEachThroughItsOwnView) {
    Camera* world = MakeCamera("Main Camera", {0, 0, -10}, "MainCamera");
    Camera* gui = MakeCamera("GUICamera", {100, 50, -10});
    gui->orthographicSize = 2;
    gui->rect = {0.5f, 0, 0.5f, 1};
    gui->depth = 1;
    const Vec3 screen{960, 400, 10};
    ExpectNear(world->ScreenToWorldPoint(screen), {4, 0, 0}, "main camera");
    ExpectNear(gui->ScreenToWorldPoint(screen), {100, 50, 0}, "GUI camera's centre");
    // The half viewport is 640 by 800, an aspect of 0.8. With size 2 the corner is 1.6 to the
    // right and 2 up from the camera.
    ExpectNear(gui->WorldToScreenPoint({100 + 2 * 0.8f, 52, 0}), {1280, 800, 10}, "GUI camera's corner");
}

// Depth sorts allCameras() from low to high but does not decide main(): the second tagged camera
// has the lower depth, and the first is still chosen.
TEST_F(CameraTest, MainIsTheFirstLiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* gui = MakeCamera("GUICamera", {0, 0, -10});
    gui->depth = 5;
    Camera* first = MakeCamera("Main Camera", {0, 0, -10}, "MainCamera");
    first->depth = 2;
    Camera* second = MakeCamera("Other Main", {0, 0, -10}, "MainCamera");
    second->depth = -1;
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{second, first, gui}));

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{second, gui}));
    // Switching off the whole object takes the camera out of both lookups, just as disabling the
    // component did above.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{gui}));
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);

    Destroy(gui->gameObject());
    Step();
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{first}));
}

// Camera lookups are static, so cameras left from one engine could show up in the next unless
// ending the engine clears them.
TEST_F(CameraTest, EachRunStartsWithoutCameras) {
    MakeCamera("Main Camera", {0, 0, -10}, "MainCamera");
    ASSERT_NE(Camera::main(), nullptr);
    // The old engine has to be gone before the new one is built. Assigning directly would
    // construct the new engine while the old one is still alive.
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, CamerasAndCollidersComeFromSceneData) {
    // The component types are registered before the build, since the scene text refers to them by
    // name.
    RegisterEngineComponents(TypeRegistry::Global());
    const char* text = R"({ "name": "Inline", "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
          "components": [ { "type": "Camera", "orthographicSize": 3, "rect": [0.25, 0, 0.5, 1], "depth": 2,
                            "backgroundColor": "#102030", "clearBackground": false } ] },
        { "name": "Tile", "components": [ { "type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0] },
                                          { "type": "BoxCollider", "size": [1, 2, 3], "center": [0, 1, 0],
                                            "isTrigger": true } ] } ] })";
    Value doc;
    std::string error;
    ASSERT_TRUE(Value::Parse(text, doc, error)) << error;
    SceneBuilder builder(SceneManager::GetActiveScene(), "inline");
    ASSERT_TRUE(builder.BuildScene(doc)) << builder.error();
    builder.Activate();

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3);
    EXPECT_EQ(cam->rect, Rect(0.25f, 0, 0.5f, 1));
    EXPECT_FLOAT_EQ(cam->depth, 2);
    EXPECT_FALSE(cam->clearBackground);
    // Green is the middle byte of "#102030", so 0x20 = 32 becomes 32 / 255, about 0.125.
    EXPECT_NEAR(cam->backgroundColor.g, 0x20 / 255.0f, 1e-4f);
    GameObject* tile = GameObject::Find("Tile");
    ASSERT_NE(tile, nullptr);
    auto* box2d = tile->GetComponent<BoxCollider2D>();
    auto* box = tile->GetComponent<BoxCollider>();
    ASSERT_NE(box2d, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box2d->size, Vec2(2, 1));
    EXPECT_EQ(box2d->offset, Vec2(0.5f, 0));
    EXPECT_EQ(box->center, Vec3(0, 1, 0));
    EXPECT_TRUE(box->isTrigger);
}

} // namespace
