/*
 * Checks how a sprite renderer shows part of a picture and blends a second picture over the first.
 * Each test sets scale, offset or blend on a renderer, rebuilds the draw list and reads the source
 * rectangle, size and alpha of the items.
 */
#include "engine/render/DrawFixture.h"

using namespace wb;

namespace {

class SpriteFramesTest : public test::DrawTest {
protected:
    // Without a background item, items[0] is the sprite itself.
    SpriteFramesTest() { MakeCamera("cam", {0, 0, -10}, 5)->clearBackground = false; }
};

TEST_F(SpriteFramesTest, APartOfThePictureIsGivenFromItsBottomLeftAndDrawnOverTheWholeQuad) {
    struct Case {
        Vec2 scale, offset;
        Rect source; // from the top left, y down
    };
    // Offsets count up from the bottom but sources down from the top, so source y is 1 - offset y
    // - scale y: frame 0 gives 1 - 0 - 0.5 = 0.5. For the strip past the edge, 0.9 + 0.25 is over
    // 1, so x moves back to 0.75.
    const Case cases[] = {
        {{1, 1}, {0, 0}, {0, 0, 1, 1}},
        {{0.5f, 0.5f}, {0, 0}, {0, 0.5f, 0.5f, 0.5f}},       // frame 0 of a 2 x 2 sheet: bottom left
        {{0.5f, 0.5f}, {0.5f, 0}, {0.5f, 0.5f, 0.5f, 0.5f}}, // frame 1: bottom right
        {{0.5f, 0.5f}, {0, 0.5f}, {0, 0, 0.5f, 0.5f}},       // frame 2: top left
        {{0.25f, 1}, {0.9f, 0}, {0.75f, 0, 0.25f, 1}},       // past the right edge: moved back inside
        {{2, 1}, {-1, 0}, {0, 0, 1, 1}},                     // more than all of it: all of it
    };
    SpriteRenderer* r = SpriteAt("sheet", {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.scale.x << "x" << c.scale.y << " at " << c.offset.x << "," << c.offset.y);
        r->textureScale = c.scale;
        r->textureOffset = c.offset;
        const DrawList list = Build();
        ASSERT_EQ(list.items.size(), 1u);
        EXPECT_EQ(list.items[0].source, c.source);
        // At size 5 the 800 pixel height shows 10 units, 80 pixels each, and the 128 pixel sprite
        // is one unit wide.
        EXPECT_NEAR(list.items[0].size.x, 80, 0.01f) << "the quad keeps the sprite's size";
    }
}

TEST_F(SpriteFramesTest, ASecondPictureIsDrawnOverTheFirstAtTheBlendAmount) {
    SpriteRenderer* r = SpriteAt("day", {0, 0, 0});
    r->color = Color(1, 1, 1, 0.8f);
    r->secondSprite = MakeSprite("evening");
    r->secondTextureScale = {0.5f, 1};
    r->secondTextureOffset = {0.5f, 0};
    SpriteAt("above", {0, 0, 0}, "Default", 1);

    r->blend = 0;
    EXPECT_EQ(Order(Build()), (std::vector<std::string>{"day", "above"})) << "no blend: the first alone";

    r->blend = 0.25f;
    const DrawList list = Build();
    // Both pictures belong to one object, so its name comes twice, and "above" stays after the
    // pair.
    ASSERT_EQ(Order(list), (std::vector<std::string>{"day", "day", "above"}));
    EXPECT_EQ(list.items[0].sprite->name, "day");
    EXPECT_FLOAT_EQ(list.items[0].color.a, 0.8f);
    EXPECT_EQ(list.items[1].sprite->name, "evening");
    // The blend scales the renderer's own alpha: 0.25 x 0.8 = 0.2. The first picture keeps its
    // full 0.8.
    EXPECT_FLOAT_EQ(list.items[1].color.a, 0.2f);
    EXPECT_EQ(list.items[1].source, Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(list.items[1].center, list.items[0].center);
    EXPECT_EQ(list.items[1].size, list.items[0].size);

    r->blend = 3;
    // A blend of 3 counts as 1, leaving 1 x 0.8.
    EXPECT_FLOAT_EQ(Build().items[1].color.a, 0.8f) << "fully over it at most";
    r->secondSprite = nullptr;
    // The two items are "day" and "above"; the blend is still 3 but has no effect.
    EXPECT_EQ(Build().items.size(), 2u) << "no second picture, nothing to blend";
}

} // namespace
