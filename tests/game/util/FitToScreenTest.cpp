/*
 * Checks components that scale an object to the main camera's view, and one that swaps child
 * objects by the shape of the screen. The fixture supplies the camera and a helper that makes an
 * object with a collider and a fit component. Fitting happens during Step, so each test sets sizes
 * first, steps, and then reads the scale. Several tests plant a scale of 9 by hand to find out
 * whether a later step fitted the object again.
 */
#include "util/FitToScreen.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Screen.h"
#include "support/EngineFixture.h"
#include "util/AspectRatioSwitcher.h"
#include "util/FitWidthToScreen.h"

namespace wb::test {
namespace {

// A main camera showing 10 world units of height; at 1400 x 1000 it sees 14 x 10.
class FitTest : public EngineTest {
protected:
    // The orthographic size is half the visible height, so 5 gives 10 units, and the width follows
    // from the screen: 10 x 1400 / 1000 = 14.
    void SetUp() override {
        Screen::State().SetSize(1400, 1000);
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
        camera->orthographicSize = 5;
    }

    // A size of {0, 0} means no collider at all. The cap is set after the component is added but
    // before its first frame, so callers must Step before they read a scale.
    template <class Fit> Fit* Fitted(const std::string& name, Vec2 colliderSize, float maxScaling) {
        GameObject* object = GameObject::Create(name);
        if (colliderSize.x > 0 || colliderSize.y > 0)
            object->AddComponent<BoxCollider2D>()->size = colliderSize;
        Fit* fit = object->AddComponent<Fit>();
        fit->maxScaling = maxScaling;
        return fit;
    }
    // Reads x alone. The tests multiply it by both sides of a collider, so they take x and y to
    // share one scale.
    static float ScaleOf(const Component* c) { return c->transform().localScale().x; }

    Camera* camera = nullptr;
};

// Without a collider the measured size is 0 and there is nothing to divide the view by, so the cap
// itself becomes the scale. Depth is left at 1.
TEST_F(FitTest, AnObjectWithoutAnyColliderTakesMaxScaling) {
    FitToScreen* fit = Fitted<FitToScreen>("Backdrop", {0, 0}, 2.5f);
    Step();
    EXPECT_FLOAT_EQ(ScaleOf(fit), 2.5f);
    EXPECT_EQ(fit->transform().localScale().z, 1);
    EXPECT_TRUE(Debug::Contains("FitToScreen Backdrop myWidth=0 myHeight=0 targetWidth=14 targetHeight=10"));
}

struct FitCase {
    const char* what;
    Vec2 size;
    float maxScaling;
    float expected; // the scale ends just below this (or at it when the cap holds)
    bool capped;
};

// The scale ends at the largest step that keeps both sides strictly inside the view.
TEST_F(FitTest, ScalesToFitBothSidesInsideTheView) {
    const FitCase cases[] = {
        {"wide", {2, 1}, 100, 7, false},       // the width decides: 2 x 7 = 14
        {"tall", {1, 2}, 100, 5, false},       // the height decides: 2 x 5 = 10
        {"small, capped", {1, 1}, 1, 1, true}, // fits at the cap already
        {"big", {28, 10}, 1, 0.5f, false},     // shrinks below 1 when the cap allows no growth
    };
    // The smaller of the two ratios wins: for 28 x 10 the width gives 14 / 28 = 0.5 and the height
    // 10 / 10 = 1, so 0.5 is the limit. Each object is destroyed before the next is made, so the
    // cases don't overlap.
    for (const FitCase& c : cases) {
        FitToScreen* fit = Fitted<FitToScreen>(c.what, c.size, c.maxScaling);
        Step();
        const float s = ScaleOf(fit);
        if (c.capped) {
            EXPECT_FLOAT_EQ(s, c.expected) << c.what;
        } else {
            // The side that decides must end strictly inside the view, so the exact ratio is
            // already too large. The scale has to lie within 0.0015 below it.
            EXPECT_LT(s, c.expected) << c.what;
            EXPECT_GT(s, c.expected - 0.0015f) << c.what;
        }
        EXPECT_LT(s * c.size.x, 14.0f) << c.what;
        EXPECT_LT(s * c.size.y, 10.0f) << c.what;
        Destroy(fit->gameObject());
        Step();
    }
}

// The sizes are chosen so that each source gives a different answer. The object's own 1 x 1
// collider would allow a scale of 10, so 3.5 can only come from the FitBounds child. The second
// object has just a 3D collider, which is used when there is no 2D one.
TEST_F(FitTest, BoundsComeFromFitBoundsThenTheObjectThen3D) {
    FitToScreen* withChild = Fitted<FitToScreen>("WithChild", {1, 1}, 100);
    GameObject::Create("FitBounds", withChild->gameObject())->AddComponent<BoxCollider2D>()->size = {4, 1};
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<BoxCollider>()->size = {2, 4, 1};
    FitToScreen* with3D = box->AddComponent<FitToScreen>();
    with3D->maxScaling = 100;
    Step();
    EXPECT_NEAR(ScaleOf(withChild), 3.5f, 0.0015f); // 4 x 3.5 = 14
    EXPECT_NEAR(ScaleOf(with3D), 2.5f, 0.0015f);    // 4 x 2.5 = 10
}

TEST_F(FitTest, RefitsWhenTheScreenChangesShape) {
    FitToScreen* fit = Fitted<FitToScreen>("Panel", {2, 1}, 100);
    Step();
    EXPECT_NEAR(ScaleOf(fit), 7, 0.0015f);
    // No fit of this panel gives 9, so the value survives only if the next step leaves the scale
    // alone.
    fit->transform().SetLocalScale({9, 9, 1});
    Step();
    EXPECT_EQ(ScaleOf(fit), 9) << "no size change, no refit";

    // A portrait phone: the pixel-count viewport is drawn over the whole screen, 5.625 x 10 units.
    Screen::State().SetSize(1080, 1920);
    Step();
    // The width decides again: 10 x 1080 / 1920 = 5.625 units, and 5.625 / 2 = 2.8125.
    EXPECT_NEAR(ScaleOf(fit), 2.8125f, 0.0015f);
    EXPECT_EQ(fit->lastScreenWidth, 1080);
    EXPECT_EQ(fit->lastScreenHeight, 1920);
    EXPECT_EQ(camera->rect, Rect(0, -959.5f, 1080, 1920));
}

TEST_F(FitTest, WithoutACameraNothingIsScaledAndNothingBreaks) {
    ExpectError("FitToScreen Lonely: no camera to fit to");
    ExpectError("FitToScreen LonelyWidth: no camera to fit to");
    ExpectError("Util::FitAspectRatio: no camera");
    // Done before the fit components are created, so they find no camera on their first frame.
    // Each reports an error and leaves its object at scale 1. The expected errors are declared up
    // front, ahead of the step that raises them.
    camera->gameObject()->SetActive(false);
    FitToScreen* fit = Fitted<FitToScreen>("Lonely", {2, 1}, 100);
    FitWidthToScreen* width = Fitted<FitWidthToScreen>("LonelyWidth", {2, 1}, 100);
    Step();
    EXPECT_EQ(ScaleOf(fit), 1);
    EXPECT_EQ(ScaleOf(width), 1);
    EXPECT_TRUE(Debug::Contains("FitToScreen Lonely: no camera to fit to"));
}

// The collider is 20 high, so a fit to both sides would stop at 0.5. A result near 7 shows that
// the height is ignored.
TEST_F(FitTest, FitWidthFollowsOnlyTheWidth) {
    FitWidthToScreen* fit = Fitted<FitWidthToScreen>("Banner", {2, 20}, 100);
    Step();
    // 14 / 2 + 0.01 = 7.01, stepped down until the width is inside; the height may overflow.
    EXPECT_LT(ScaleOf(fit) * 2, 14.0f);
    EXPECT_GT(ScaleOf(fit), 6.998f);
    EXPECT_TRUE(
        Debug::Contains("FitWidthToScreen Banner myWidth=2 myHeight=20 targetWidth=14 targetHeight=10 "
                        "initial scaling=7.01"));

    // Plants a marker again: a change of height alone must leave it, while the change of width
    // further down replaces it. At 700 x 1000 the view is 7 units wide, so the scale ends just
    // below 3.5.
    fit->transform().SetLocalScale({9, 9, 1});
    Screen::State().SetSize(1400, 700); // same width
    Step();
    EXPECT_EQ(ScaleOf(fit), 9);
    Screen::State().SetSize(700, 1000);
    Step();
    EXPECT_LT(ScaleOf(fit) * 2, 7.0f);
    EXPECT_GT(ScaleOf(fit), 3.498f);

    FitWidthToScreen* empty = Fitted<FitWidthToScreen>("Empty", {0, 0}, 1.5f);
    Step();
    EXPECT_FLOAT_EQ(ScaleOf(empty), 1.5f);
}

// The two children carry the names of the shapes and exist before the switcher is added. A square
// screen counts as neither shape and hides both. One switcher goes through all the cases, so the
// last one also checks that a hidden variant comes back.
TEST_F(FitTest, AspectRatioSwitcherShowsTheVariantOfTheScreenShape) {
    GameObject* screen = GameObject::Create("Screen");
    GameObject* landscape = GameObject::Create("Landscape", screen);
    GameObject* portrait = GameObject::Create("Portrait", screen);
    screen->AddComponent<AspectRatioSwitcher>();
    struct Case {
        int width, height;
        bool landscape, portrait;
    };
    const Case cases[] = {{1280, 800, true, false},
                          {800, 1280, false, true},
                          {900, 900, false, false},
                          {1920, 1080, true, false}};
    for (const Case& c : cases) {
        Screen::State().SetSize(c.width, c.height);
        Step();
        EXPECT_EQ(landscape->activeSelf(), c.landscape) << c.width << "x" << c.height;
        EXPECT_EQ(portrait->activeSelf(), c.portrait) << c.width << "x" << c.height;
    }
    // The loop ends on 1920 x 1080, so the camera's rect is left with that screen's aspect ratio,
    // about 1.778, as its width.
    EXPECT_NEAR(camera->rect.width, 1920.0f / 1080.0f, 1e-4);
}

} // namespace
} // namespace wb::test
