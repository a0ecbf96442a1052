/*
 * Places sprites and world texts before a camera, builds the draw list and checks the items that
 * come out in screen pixels. Several tests then ask the component for its bounds or size in world
 * units, so both views of the same geometry must agree. World y points up and screen y down, so
 * (x, y) lands at (640 + 80x, 400 - 80y) on a 1280 × 800 screen. Only the first test sets the
 * screen size; the later ones count on 1280 × 800.
 */
#include "engine/render/DrawFixture.h"

#include "engine/render/ApproximateTextMeasurer.h"
#include "engine/render/RenderSystem.h"

using namespace wb;

namespace {

class SpriteQuadTest : public test::DrawTest {
protected:
    SpriteQuadTest() {
        camera = MakeCamera("cam", {0, 0, -10}, 5);
        camera->clearBackground = false;
    }
    Camera* camera;
};

// A camera showing 10 units of height: 80 px per unit on 1280 × 800, 128 on 800 × 1280.
struct QuadCase {
    int width, height;
    Vec3 position;
    Vec3 scale;
    // Degrees, counterclockwise in the world. With y down on screen the sign turns round, so 30
    // here is expected as -30 in rotation.
    float angle;
    Vec2 center, size;
    float rotation;
    bool flipX;
};

TEST_F(SpriteQuadTest, QuadInScreenPixelsFollowsCameraScreenAndTransform) {
    // In the second case the screen is 1280 high, so a unit is 128 px: the centre is 400 + 2 × 128
    // = 656 across and 640 - 1 × 128 = 512 down.
    const std::vector<QuadCase> cases = {
        {1280, 800, {2, 1, 0}, {2, 1, 1}, 0, {800, 320}, {160, 80}, 0, false},
        {800, 1280, {2, 1, 0}, {2, 1, 1}, 0, {656, 512}, {256, 128}, 0, false},
        {1280, 800, {0, 0, 0}, {1, 1, 1}, 30, {640, 400}, {80, 80}, -30, false},
        {1280, 800, {-1, -2, 0}, {-1, 1, 1}, 0, {560, 560}, {80, 80}, 0, true},
    };
    SpriteRenderer* r = SpriteAt("s", {0, 0, 0});
    for (const QuadCase& c : cases) {
        Screen::State().SetSize(c.width, c.height);
        // One sprite serves all cases, so each round sets position, scale and angle anew;
        // otherwise the last case's values would leak in.
        r->transform().SetPosition(c.position);
        r->transform().SetLocalScale(c.scale);
        r->transform().SetLocalEulerAngles({0, 0, c.angle});
        const DrawList list = Build();
        ASSERT_EQ(list.items.size(), 1u);
        const DrawItem& item = list.items[0];
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(list.screenWidth, c.width);
        EXPECT_NEAR(item.center.x, c.center.x, 0.01f) << at;
        EXPECT_NEAR(item.center.y, c.center.y, 0.01f) << at;
        EXPECT_NEAR(item.size.x, c.size.x, 0.01f) << at;
        EXPECT_NEAR(item.size.y, c.size.y, 0.01f) << at;
        // A mirrored picture may come as a flip about either axis plus a half turn; compare the effect.
        const bool flippedX = item.flipX != (std::fabs(std::fabs(item.rotation) - 180) < 0.01f && item.flipY);
        // A flip about y alone equals a flip about x plus a half turn, so the 180 comes off again:
        // flipY with rotation 180 counts as a plain x flip with turn 0.
        const float turn = item.flipY && !item.flipX ? item.rotation - 180 : item.rotation;
        EXPECT_EQ(flippedX, c.flipX) << at;
        // remainder() folds the difference into -180 to 180, so 330 and -30 pass as the same
        // angle.
        EXPECT_NEAR(std::remainder(turn - c.rotation, 360.0f), 0, 0.01f) << at;
        EXPECT_EQ(item.kind, DrawKind::Sprite);
        EXPECT_EQ(item.sprite, r->sprite);
    }
}

TEST_F(SpriteQuadTest, PivotFlipsTintAndParentsCarryThrough) {
    GameObject* board = Named("board");
    board->transform().SetPosition({1, 0, 0});
    board->transform().SetLocalScale({2, 2, 1});
    SpriteRenderer* r = SpriteAt("tile", {0, 0, 0});
    // false keeps the local values, so the tile takes on the board's scale of 2: its origin is at
    // 1 + 2 × 0.5 = 2.
    r->transform().SetParent(&board->transform(), false);
    r->transform().SetLocalPosition({0.5f, 0, 0});
    r->sprite->pivot = Vec2(0, 0); // lower-left corner on the object
    r->color = Color(1, 0.5f, 0.25f, 0.5f);
    r->flipX = true;
    const DrawList list = Build();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    // Origin at world x 2; the picture spans 2 units up and right of it: centre (3, 1).
    EXPECT_NEAR(item.center.x, 640 + 3 * 80, 0.01f);
    EXPECT_NEAR(item.center.y, 400 - 1 * 80, 0.01f);
    EXPECT_NEAR(item.size.x, 160, 0.01f);
    EXPECT_TRUE(item.flipX);
    EXPECT_FALSE(item.flipY);
    EXPECT_EQ(item.color, Color(1, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(item.clip, Rect(0, 0, 1280, 800));

    const Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 3, 1e-4f);
    EXPECT_NEAR(b.center.y, 1, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1, 1e-4f);
}

TEST_F(SpriteQuadTest, SlicedSpriteStretchesToItsSizeWithBorderScale) {
    SpriteRenderer* r = SpriteAt("panel", {0, 0, 0});
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = Vec2(4, 2);
    // In sprite pixels, handed on unscaled. The item's sliceScale turns them into screen pixels:
    // 32 × 0.625 = 20.
    r->border = SliceBorder{32, 32, 32, 32};
    const DrawList list = Build();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_NEAR(list.items[0].size.x, 320, 0.01f);
    EXPECT_NEAR(list.items[0].size.y, 160, 0.01f);
    EXPECT_EQ(list.items[0].slice, (SliceBorder{32, 32, 32, 32}));
    // 128 sprite pixels make a unit of 80 screen pixels.
    EXPECT_NEAR(list.items[0].sliceScale, 80.0f / 128.0f, 1e-4f);
    EXPECT_NEAR(r->bounds().extents.x, 2, 1e-4f);
}

TEST_F(SpriteQuadTest, TextMeshBlockSitsOnItsAnchorAtThePixelSize) {
    GameObject* o = Named("label");
    o->transform().SetPosition({1, 1, 0});
    auto* t = o->AddComponent<TextMesh>();
    t->text = "AB\nCDEF";
    t->fontName = "Tile3";
    t->characterSize = 0.5f; // 40 px at 80 px per unit
    t->anchor = TextAnchor::UpperLeft;
    // The anchor places the whole block on the object; the alignment concerns the shorter line AB
    // within it.
    t->alignment = TextAlignment::Right;
    t->color = Color(0, 0, 0, 1);
    t->outlineWidth = 0.025f;

    const DrawList list = Build();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_EQ(item.kind, DrawKind::Text);
    EXPECT_EQ(item.text, "AB\nCDEF");
    EXPECT_EQ(item.font, "Tile3");
    EXPECT_NEAR(item.pixelSize, 40, 1e-3f);
    // The approximate measurer: 0.55 × size per character, lines 1.2 × size apart.
    const float w = 4 * 0.55f * 40, h = 2 * 1.2f * 40;
    EXPECT_NEAR(item.lineHeight, 48, 1e-3f);
    EXPECT_NEAR(item.size.x, w, 0.01f);
    EXPECT_NEAR(item.size.y, h, 0.01f);
    // Upper left on the object at screen (720, 320): the block hangs right and down from there.
    EXPECT_NEAR(item.center.x, 720 + w / 2, 0.01f);
    EXPECT_NEAR(item.center.y, 320 + h / 2, 0.01f);
    EXPECT_EQ(item.align, TextAlignment::Right);
    EXPECT_NEAR(item.outlineWidth, 2, 1e-3f);

    const Bounds b = t->bounds();
    // Back to world units: 88 px wide is 1.1 units and 96 px high is 1.2, so the centre is (1.55,
    // 0.4).
    EXPECT_NEAR(b.center.x, 1 + w / 80 / 2, 1e-3f);
    EXPECT_NEAR(b.center.y, 1 - h / 80 / 2, 1e-3f);

    t->text.clear();
    EXPECT_TRUE(Build().items.empty());
}

TEST_F(SpriteQuadTest, TextMeshWrapsBetweenWordsAtItsWrapWidthWhateverItsScale) {
    GameObject* o = Named("label");
    auto* t = o->AddComponent<TextMesh>();
    t->text = "AB CD EF";
    t->characterSize = 0.5f; // 40 px; "AB CD" is 5 × 0.55 × 40 = 110 px = 1.375 units wide
    t->wrapWidth = 1.5f;
    // Wrap width and characters grow together with the scale, so the break stays at the same word.
    for (float scale : {1.0f, 2.0f, 0.25f}) {
        o->transform().SetLocalScale({scale, scale, 1});
        EXPECT_EQ(Build().items.at(0).text, "AB CD\nEF") << "scale " << scale;
    }
    EXPECT_NEAR(t->localSize().x, 1.375f, 1e-4f);
    EXPECT_NEAR(t->localSize().y, 2 * 1.2f * 0.5f, 1e-4f);
    t->wrapWidth = 0;
    EXPECT_EQ(Build().items.at(0).text, "AB CD EF");
}

TEST_F(SpriteQuadTest, TextMeasurerOfTheBackEndIsUsed) {
    auto wide = std::make_shared<ApproximateTextMeasurer>();
    wide->advance = 1;
    // Both the draw item and localSize() measure through this, so an advance of 1 gives three
    // characters 3 × 80 = 240 px, or 3 units.
    RenderSystem::Current().SetTextMeasurer(wide);
    GameObject* o = Named("label");
    auto* t = o->AddComponent<TextMesh>();
    t->text = "ABC";
    t->characterSize = 1; // 80 px
    EXPECT_NEAR(Build().items.at(0).size.x, 240, 0.01f);
    EXPECT_NEAR(t->localSize().x, 3, 1e-4f);
}

} // namespace
