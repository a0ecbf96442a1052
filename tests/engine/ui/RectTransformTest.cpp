/*
 * Checks how anchors, pivots, canvas scaling, layout groups and image settings turn into pixels on
 * the screen. The tests place boxes under the fixture's canvas, change fields and compare the
 * resulting rectangles or draw items with fixed numbers. Unless a test sets another size the
 * screen is 1280 × 800, where one canvas unit is one pixel and the centre is (640, 400). Screen
 * rectangles count y up from the bottom, whereas draw items count it down from the top.
 */
#include "engine/ui/UiFixture.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace wb;

namespace {

class RectTransformTest : public test::UiTest {};

// One layout to try on one screen size. position and sizeDelta are in canvas units, and sizeDelta
// is added to the span between the anchors: where the anchors coincide it is the size itself,
// where they are apart a negative value leaves a margin.
struct AnchorCase {
    std::string what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    int width, height;
    Rect expected; // screen pixels, origin bottom left
};

// The reference is 1280 × 800 with a match of 0.5: 2560 × 1600 doubles every size, and 800 × 1280
// (twice as high, 0.625 as wide) keeps a scale of 1.
TEST_F(RectTransformTest, AnchorsPivotAndReferenceScalingOnSeveralScreens) {
    const Vec2 lowerLeft{0, 0}, upperRight{1, 1}, mid{0.5f, 0.5f};
    // At half match the scale is the geometric mean of the two ratios: for 800 × 1280 that is
    // sqrt(0.625 × 1.6) = 1, where a plain average would give 1.11. Offsets scale like sizes: the
    // corner on the doubled screen starts at x = 2560 - 2 × 10 - 2 × 100 = 2340.
    const std::vector<AnchorCase> cases = {
        {"stretched with a 10 unit margin",
         lowerLeft,
         upperRight,
         mid,
         {0, 0},
         {-20, -20},
         1280,
         800,
         {10, 10, 1260, 780}},
        {"stretched, doubled screen",
         lowerLeft,
         upperRight,
         mid,
         {0, 0},
         {-20, -20},
         2560,
         1600,
         {20, 20, 2520, 1560}},
        {"stretched, portrait",
         lowerLeft,
         upperRight,
         mid,
         {0, 0},
         {-20, -20},
         800,
         1280,
         {10, 10, 780, 1260}},
        {"top-right corner by its top-right pivot",
         upperRight,
         upperRight,
         upperRight,
         {-10, -10},
         {100, 50},
         1280,
         800,
         {1170, 740, 100, 50}},
        {"top-right corner, doubled screen",
         upperRight,
         upperRight,
         upperRight,
         {-10, -10},
         {100, 50},
         2560,
         1600,
         {2340, 1480, 200, 100}},
        {"top-right corner, portrait",
         upperRight,
         upperRight,
         upperRight,
         {-10, -10},
         {100, 50},
         800,
         1280,
         {690, 1220, 100, 50}},
        {"centre anchor, top-left pivot",
         mid,
         mid,
         {0, 1},
         {0, 0},
         {100, 40},
         1280,
         800,
         {640, 360, 100, 40}},
        {"bottom strip stretched across",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 20},
         {0, 60},
         2560,
         1600,
         {0, 40, 2560, 120}},
    };
    RectTransform* rt = Rt("r", nullptr, {}, {}, {}, {}, {});
    // Each pass overwrites all five layout fields, so the one transform carries nothing over from
    // the case before.
    for (const AnchorCase& c : cases) {
        Screen::State().SetSize(c.width, c.height);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        ExpectRect(rt->GetScreenRect(), c.expected, c.what);
    }
}

TEST_F(RectTransformTest, MatchChoosesWidthOrHeightForTheScale) {
    // Twice the reference width at the reference height: the width ratio is 2, which a match of 0
    // takes, and the height ratio 1, which a match of 1 takes.
    Screen::State().SetSize(2560, 800);
    canvas->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas->scale(), 2);
    canvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->scale(), 1);
    // The match is still 1 here, which would give a scale of 1, so 1.5 can only come from
    // scaleFactor.
    canvas->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas->scale(), 1.5f);
    ExpectRect(canvas->GetComponent<RectTransform>()->GetScreenRect(), {0, 0, 2560, 800},
               "the canvas is the screen");
}

TEST_F(RectTransformTest, ExpandKeepsTheWholeReferenceRectangleOnEveryScreen) {
    canvas->screenMatchMode = CanvasScreenMatchMode::Expand;
    struct Case {
        int width, height;
        float scale;
    };
    // The canvas's reference is 1280 x 800.
    const Case cases[] = {{1280, 800, 1}, {2560, 1080, 1.35f}, {800, 1280, 0.625f}, {800, 500, 0.625f}};
    // Expand takes the smaller of the two ratios: 2560 × 1080 gives min(2, 1.35) = 1.35, so the
    // root is about 1896 × 800 units, wider than the reference and no lower.
    for (const Case& c : cases) {
        Screen::State().SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(canvas->scale(), c.scale) << c.width << "x" << c.height;
        const Rect root = canvas->rootRect();
        EXPECT_GE(root.width + 1e-3f, 1280) << c.width << "x" << c.height;
        EXPECT_GE(root.height + 1e-3f, 800) << c.width << "x" << c.height;
    }
}

TEST_F(RectTransformTest, ChildrenLayOutInTheirParentsRectangle) {
    RectTransform* panel = Box("panel", {100, 0}, {400, 200});
    RectTransform* corner = Rt("corner", panel->gameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    RectTransform* fill = Rt("fill", panel->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    // The panel's centre is at (740, 400), so it spans x 540..940 and y 300..500. The corner child
    // starts 10 in from its lower left; the stretched one loses 40 each way, 20 a side.
    ExpectRect(panel->GetScreenRect(), {540, 300, 400, 200}, "panel");
    ExpectRect(corner->GetScreenRect(), {550, 310, 50, 50}, "lower-left child");
    ExpectRect(fill->GetScreenRect(), {560, 320, 360, 160}, "stretched child");

    // Scale and turn apply about the pivot, to the children too.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel->GetScreenRect(), {640, 350, 200, 100}, "scaled panel");
    ExpectRect(corner->GetScreenRect(), {645, 355, 25, 25}, "scaled child");
    panel->transform().SetLocalEulerAngles({0, 0, 90});
    // Turned about (740, 400), the 200 × 100 panel covers 100 × 200: the screen rectangle is the
    // upright box around it.
    ExpectRect(panel->GetScreenRect(), {690, 300, 100, 200}, "turned panel");
}

TEST_F(RectTransformTest, TransformFollowsTheLayoutAndMovingItMovesTheAnchoredPosition) {
    RectTransform* rt = Box("r", {100, 50}, {80, 40});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(rt->transform().position(), Vec3(740, 450, 0))
        << "world positions of UI objects are screen pixels";

    // The next update takes this move over into the layout: (-100, -50) from (740, 450) brings the
    // anchored position from (100, 50) to (0, 0).
    rt->transform().SetPosition({640, 400, 0}); // as a tween would
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(rt->anchoredPosition, Vec2(0, 0));
    ExpectRect(rt->GetScreenRect(), {600, 380, 80, 40}, "moved by its Transform");

    // An anchored position of zero keeps the box at the centre of the larger screen; a move
    // remembered in pixels would have left it at (640, 400).
    Screen::State().SetSize(2560, 1600);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(rt->transform().position(), Vec3(1280, 800, 0)) << "the move was kept in canvas units";
    EXPECT_EQ(rt->anchoredPosition, Vec2(0, 0));
}

TEST_F(RectTransformTest, ContainsScreenPointUsesTheTurnedRectangle) {
    RectTransform* rt = Box("r", {0, 0}, {200, 20});
    // Flat, the box covers x 540..740, y 390..410; turned, it covers x 630..650, y 300..500. Each
    // point tried lies in just one of the two.
    EXPECT_TRUE(rt->ContainsScreenPoint({735, 400}));
    EXPECT_FALSE(rt->ContainsScreenPoint({640, 450}));
    rt->transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(rt->ContainsScreenPoint({735, 400}));
    EXPECT_TRUE(rt->ContainsScreenPoint({640, 490}));
}

TEST_F(RectTransformTest, VerticalLayoutStacksActiveChildrenInsideThePadding) {
    RectTransform* list = Box("list", {0, 0}, {300, 400});
    auto* v = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, so a child gets a width of 300 - 5 - 15 = 280.
    v->padding = RectOffset{5, 15, 10, 0};
    v->spacing = 8;
    v->childControlWidth = true;
    RectTransform* a = Box("a", {999, 999}, {50, 40}, list->gameObject());
    RectTransform* hidden = Box("hidden", {0, 0}, {50, 1000}, list->gameObject());
    // Inactive children take no room: if this one counted, its 1000 units would push b far below
    // the list.
    hidden->gameObject()->SetActive(false);
    RectTransform* b = Box("b", {0, 0}, {50, 60}, list->gameObject());
    // The list spans x 490..790, y 200..600 on screen; content starts 5 in and 10 down.
    ExpectRect(a->GetScreenRect(), {495, 550, 280, 40}, "first under the top padding");
    ExpectRect(b->GetScreenRect(), {495, 482, 280, 60}, "second below the spacing");

    v->childControlWidth = false;
    b->sizeDelta.x = 50; // the group had set it
    v->childAlignment = TextAnchor::LowerRight;
    v->fitHeightToContent = true;
    // Content 40 + 8 + 60 = 108, plus 10 padding: the list shrinks to 118 about its centre.
    ExpectRect(list->GetScreenRect(), {490, 341, 300, 118}, "fitted list");
    // The right edge is 790 less the padding of 15, so x = 775 - 50; with no bottom padding b
    // rests on the list's lower edge at 341.
    ExpectRect(b->GetScreenRect(), {725, 341, 50, 60}, "right-aligned child");
}

TEST_F(RectTransformTest, GridPlacesCellsRowByRow) {
    RectTransform* grid = Box("grid", {0, 0}, {400, 300});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = Vec2(100, 50);
    g->spacing = Vec2(10, 20);
    g->padding = RectOffset{10, 0, 10, 0};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Box("c" + std::to_string(i), {0, 0}, {1, 1}, grid->gameObject()));
    // Flexible: (390 + 10) / 110 = 3 columns. The grid spans x 440..840, y 250..550.
    ExpectRect(cells[0]->GetScreenRect(), {450, 490, 100, 50}, "first cell");
    // Cells advance by size plus spacing, 110 across and 70 down: 450 + 2 × 110 = 670 here, and
    // 490 - 70 = 420 for the next row.
    ExpectRect(cells[2]->GetScreenRect(), {670, 490, 100, 50}, "end of the first row");
    ExpectRect(cells[3]->GetScreenRect(), {450, 420, 100, 50}, "second row");

    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 2;
    g->childAlignment = TextAnchor::UpperCenter;
    // Two columns are 210 wide, centred in the 390 inside the padding: from 10 + 90 = 100.
    ExpectRect(cells[1]->GetScreenRect(), {650, 490, 100, 50}, "two columns, centred");
    // Two full rows lie above it: y = 490 - 2 × 70 = 350.
    ExpectRect(cells[4]->GetScreenRect(), {540, 350, 100, 50}, "third row");
    EXPECT_EQ(g->ColumnCount(390, 5), 2);
}

TEST_F(RectTransformTest, ImageFillCutsTheQuadAndTheSourceFromTheLeft) {
    MakeCamera("cam", {0, 0, -10})->clearBackground = false;
    RectTransform* bar = Box("bar", {0, 0}, {200, 20});
    auto* image = bar->gameObject()->AddComponent<Image>();
    image->sprite = MakeSprite("bar", 256, 32);
    image->fillAmount = 0.25f;
    image->color = Color(0.35f, 0.76f, 0.29f, 1);
    RectTransform* plain = Box("plain", {0, 100}, {50, 50});
    plain->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.45f);

    Screen::State().SetSize(2560, 1600);
    const DrawList list = Build();
    const DrawItem* item = Find(list, "bar");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawKind::Sprite);
    // 400 px wide from x 1080 on the doubled screen; a quarter of it shown.
    EXPECT_NEAR(item->center.x, 1080 + 50, 0.01f);
    EXPECT_NEAR(item->center.y, 800, 0.01f);
    EXPECT_NEAR(item->size.x, 100, 0.01f);
    EXPECT_NEAR(item->size.y, 40, 0.01f);
    // The source is in fractions of the sprite, not in its 256 × 32 pixels. It is cut together
    // with the quad, so the picture is cropped and not squeezed.
    EXPECT_EQ(item->source, Rect(0, 0, 0.25f, 1));
    EXPECT_FLOAT_EQ(item->fillAmount, 0.25f);
    EXPECT_EQ(item->color, Color(0.35f, 0.76f, 0.29f, 1));

    const DrawItem* solid = Find(list, "plain");
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->kind, DrawKind::SolidRect);
    // The box sits 100 units above the centre, 200 px on this screen, which is 600 from the top.
    EXPECT_NEAR(solid->center.y, 800 - 200, 0.01f) << "y down on screen";

    // An empty bar yields no draw item at all, not one of zero width.
    image->fillAmount = 0;
    EXPECT_EQ(Find(Build(), "bar"), nullptr);
}

TEST_F(RectTransformTest, ImagePreserveAspectCentresTheSprite) {
    RectTransform* r = Box("icon", {0, 0}, {200, 100});
    auto* image = r->gameObject()->AddComponent<Image>();
    image->sprite = MakeSprite("icon", 64, 64);
    image->preserveAspect = true;
    const DrawList list = Build();
    const DrawItem* item = Find(list, "icon");
    ASSERT_NE(item, nullptr);
    // The square sprite is fitted to the shorter side: min(200 / 64, 100 / 64) × 64 = 100 both
    // ways, with 50 units free to its left and right.
    EXPECT_NEAR(item->size.x, 100, 0.01f);
    EXPECT_NEAR(item->size.y, 100, 0.01f);
    EXPECT_NEAR(item->center.x, 640, 0.01f);
}

} // namespace
