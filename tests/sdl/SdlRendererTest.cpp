/*
 * Draws small lists of items on a 320 x 200 headless screen and checks the resulting pixels, the
 * log and the renderer's counters. A test builds pictures from SVG text written to a temporary
 * folder, passes a list to Draw, and then samples the frame with At or reads the pixels directly.
 * SdlRendererTest and the suites derived from it look mostly at what lands where.
 * SdlRendererCacheTest looks at how many rasters and text textures are made and kept as sizes
 * change from frame to frame.
 */
#include "SdlTestSupport.h"
#include "support/ErrorWatch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>

namespace wb::test {
namespace {

// Plain white, so that a tint shows up unchanged: each channel of the result is the tint's own.
const char* const WHITE_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<rect x="0" y="0" width="64" height="64" fill="#ffffff"/></svg>)";

// 64 x 64: a 16-unit red frame around a blue middle, for nine-slicing.
const char* const FRAMED_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<rect x="0" y="0" width="64" height="64" fill="#ff0000"/><rect x="16" y="16" width="32" height="32" fill="#0000ff"/></svg>)";

// Makes a renderer with the default limits before each test. Suites that need a parameter derive
// from this one, since GoogleTest does not allow TEST_F and TEST_P in the same suite.
class SdlRendererTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        MakeRenderer();
    }
    TempFolder folder;
};

TEST_F(SdlRendererTest, DrawsASceneOfBackgroundSpriteTintedRectAndText) {
    // The expected bytes below are these fractions times 255, rounded: 0.486 gives 124, 0.78 gives
    // 199 and 0.949 gives 242. The carrot colour comes to 255, 138, 42 in the same way.
    const Color sky(0.486f, 0.78f, 0.949f, 1);
    const Color carrot(1.0f, 0.541f, 0.165f, 1);
    auto picture = SpriteOf(std::filesystem::path(WB_ASSET_DIR) / "sprites" / "carrot.svg", 128, 128);
    DrawItem text = TextItem("Burrow", {250, 100}, {130, 40}, 28, Color(0.231f, 0.165f, 0.102f, 1));
    Draw(ListOf({SolidItem({160, 100}, {320, 200}, sky), SpriteItem(picture, {50, 100}, {80, 80}),
                 SolidItem({140, 100}, {40, 40}, carrot), text}));

    // The flat fills add only two colours, so more than 20 means that the picture and the text
    // were drawn with shades and smoothed edges.
    std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
    EXPECT_GT(colours.size(), 20u);
    EXPECT_TRUE(Near(At(140, 100), 255, 138, 42)) << At(140, 100);
    EXPECT_TRUE(Near(At(5, 5), 124, 199, 242)) << At(5, 5);

    // Counts the pixels of a box that are not sky; x1 and y1 are exclusive. The wider tolerance of
    // 10 keeps small rounding differences in the sky from counting.
    auto differsFromSky = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += !Near(At(x, y), 124, 199, 242, 10);
            }
        }
        return n;
    };
    // The box is the picture's quad: centre 50,100 and size 80 give x 10 to 90 and y 60 to 140.
    // The text's box below follows from its quad in the same way.
    EXPECT_GT(differsFromSky(10, 60, 90, 140), 300) << "the carrot picture";
    EXPECT_GT(differsFromSky(185, 80, 315, 120), 100) << "the text";
    EXPECT_EQ(differsFromSky(200, 5, 315, 60), 0) << "nothing above the text";
    EXPECT_FALSE(Debug::Contains("SdlRenderer"));
}

// One way to place the picture of two halves, red on the left and blue on the right. The source is
// given in fractions of the picture, so {0.5, 0, 0.5, 1} is its right half and both samples must
// be blue.
struct PlacementCase {
    const char* name;
    Rect source;
    Vec2 size;
    float rotation;
    bool flipX, flipY;
    bool leftRed, rightRed; // colour sampled a quarter in from each side of the quad
};

class SdlRendererPlacementTest : public SdlRendererTest,
                                 public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SdlRendererPlacementTest, PicturePartTurnAndMirrorLandWhereAsked) {
    const PlacementCase& c = GetParam();
    auto picture = SpriteOf(folder.Write("halves.svg", TWO_HALVES_SVG), 128, 64);
    DrawItem item = SpriteItem(picture, {160, 100}, c.size);
    item.source = c.source;
    item.rotation = c.rotation;
    item.flipX = c.flipX;
    item.flipY = c.flipY;
    Draw(ListOf({item}));
    // A quad 160 wide spans x 80 to 240 and is sampled at 120 and 200, the middle of each half.
    // One 80 wide is sampled at 140 and 180. Both points stay clear of the border between the
    // colours.
    const int left = 160 - static_cast<int>(c.size.x / 4), right = 160 + static_cast<int>(c.size.x / 4);
    const Rgba l = At(left, 100), r = At(right, 100);
    EXPECT_TRUE(c.leftRed ? Near(l, 255, 0, 0, 8) : Near(l, 0, 0, 255, 8)) << c.name << " left " << l;
    EXPECT_TRUE(c.rightRed ? Near(r, 255, 0, 0, 8) : Near(r, 0, 0, 255, 8)) << c.name << " right " << r;
    // Four pixels above the quad the screen must still be black: for a height of 80 that is y 56,
    // with the top edge at 40 above the centre.
    EXPECT_TRUE(Near(At(160, 100 - static_cast<int>(c.size.y) / 2 - 4), 0, 0, 0)) << c.name << " above";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdlRendererPlacementTest,
    ::testing::Values(
        PlacementCase{"whole", {0, 0, 1, 1}, {160, 80}, 0, false, false, true, false},
        PlacementCase{"turned half round", {0, 0, 1, 1}, {160, 80}, 180, false, false, false, true},
        PlacementCase{"mirrored", {0, 0, 1, 1}, {160, 80}, 0, true, false, false, true},
        PlacementCase{"flipped upside down", {0, 0, 1, 1}, {160, 80}, 0, false, true, true, false},
        PlacementCase{"left half filled", {0, 0, 0.5f, 1}, {80, 80}, 0, false, false, true, true},
        PlacementCase{"right half only", {0.5f, 0, 0.5f, 1}, {80, 80}, 0, false, false, false, false}),
    [](const ::testing::TestParamInfo<PlacementCase>& param) {
        // GoogleTest wants test names without spaces, so "turned half round" becomes
        // turned_half_round. Names must also stay different from each other after this change.
        std::string n = param.param.name;
        for (char& ch : n)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

// 64 x 64 in four colours: red, blue on top; green, white below.
const char* const QUARTERS_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<rect width="32" height="32" fill="#ff0000"/><rect x="32" width="32" height="32" fill="#0000ff"/>
<rect y="32" width="32" height="32" fill="#00ff00"/><rect x="32" y="32" width="32" height="32" fill="#ffffff"/></svg>)";

// A quad far larger than the screen, given by centre, size and turn in degrees. The upright case,
// 3000 wide around x 120, reaches from -1380 to 1620, so the screen shows a small part near the
// middle of the picture, where the four colours meet.
struct HugeCase {
    const char* name;
    Vec2 center, size;
    float rotation;
    bool flipX, flipY;
};

class SdlRendererHugeQuadTest : public SdlRendererTest, public ::testing::WithParamInterface<HugeCase> {};

// A quad many times the screen's size is trimmed to what shows before SDL sees it; every pixel of the
// screen must still show the part of the picture that lies under it, turned and mirrored as asked.
TEST_P(SdlRendererHugeQuadTest, ShowsThePartOfThePictureUnderEachPixel) {
    const HugeCase& c = GetParam();
    DrawItem item =
        SpriteItem(SpriteOf(folder.Write("quarters.svg", QUARTERS_SVG), 64, 64), c.center, c.size);
    item.rotation = c.rotation;
    item.flipX = c.flipX;
    item.flipY = c.flipY;
    Draw(ListOf({item}));
    const float angle = c.rotation * std::numbers::pi_v<float> / 180;
    const float cs = std::cos(angle), sn = std::sin(angle);
    int checked = 0;
    // Every seventh pixel is tried both ways, 46 across and 29 down, or 1334 samples before the
    // ones near a border are left out.
    for (int y = 2; y < H; y += 7) {
        for (int x = 2; x < W; x += 7) {
            // The pixel's centre in the quad's own frame, from its centre (turned back).
            const float dx = x + 0.5f - c.center.x, dy = y + 0.5f - c.center.y;
            // This undoes a clockwise turn, with y pointing down. At 90 degrees a pixel 10 below
            // the centre has dx 0 and dy 10, which gives u 10 and v 0: the picture's right side
            // now points down.
            float u = cs * dx + sn * dy, v = -sn * dx + cs * dy;
            if (std::abs(u) < 3 || std::abs(v) < 3 || std::abs(u) > c.size.x / 2 - 3 ||
                std::abs(v) > c.size.y / 2 - 3) {
                continue; // on a border between colours, or past the quad's edge
            }
            // Mirroring is undone after the turn, because the picture is mirrored in its own frame
            // first and turned afterwards. Swapping the two steps would expect the wrong quarter
            // in the case that is both mirrored and turned by 30 degrees.
            u = c.flipX ? -u : u;
            v = c.flipY ? -v : v;
            const Rgba got = At(x, y);
            const bool right = u > 0, bottom = v > 0;
            const bool ok = !bottom ? (!right ? Near(got, 255, 0, 0, 8) : Near(got, 0, 0, 255, 8))
                                    : (!right ? Near(got, 0, 255, 0, 8) : Near(got, 255, 255, 255, 8));
            ASSERT_TRUE(ok) << "pixel " << x << "," << y << " shows " << got << "; expected the "
                            << (bottom ? "bottom " : "top ") << (right ? "right" : "left") << " quarter";
            ++checked;
        }
    }
    // Guards the test itself: if nearly all samples were skipped as too close to a border, the
    // loop would pass without having checked much.
    EXPECT_GT(checked, 500);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdlRendererHugeQuadTest,
    ::testing::Values(HugeCase{"upright", {120, 80}, {3000, 2400}, 0, false, false},
                      HugeCase{"turned", {200, 90}, {2600, 3200}, 30, false, false},
                      HugeCase{"turned back", {60, 150}, {3000, 2000}, -75, false, false},
                      HugeCase{"turned half round", {160, 100}, {2400, 2400}, 180, false, false},
                      HugeCase{"mirrored and turned", {100, 120}, {3000, 2400}, 30, true, false},
                      HugeCase{"upside down", {250, 40}, {2000, 3000}, 0, false, true},
                      HugeCase{"both ways and turned", {140, 60}, {2800, 2800}, 200, true, true}),
    [](const ::testing::TestParamInfo<HugeCase>& param) {
        std::string n = param.param.name;
        for (char& ch : n)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

// Sizes and places no scene should hold still draw what they can and nothing crashes: a huge fill
// covers the screen, the rest is skipped.
TEST_F(SdlRendererTest, AbsurdQuadsAreDrawnOrSkippedWithoutHarm) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    auto picture = SpriteOf(folder.Write("quarters.svg", QUARTERS_SVG), 64, 64);
    for (const float rotation : {0.0f, 30.0f}) {
        // A fill this large covers the screen even when turned, so two opposite corners are enough
        // to see that it was drawn.
        DrawItem fill = SolidItem({160, 100}, {1e9f, 1e9f}, Color(0, 1, 0, 1));
        fill.rotation = rotation;
        Draw(ListOf({fill}));
        EXPECT_TRUE(Near(At(0, 0), 0, 255, 0) && Near(At(319, 199), 0, 255, 0))
            << rotation << " " << At(0, 0);

        std::vector<DrawItem> items;
        // 3e38 is close to the largest float, about 3.4e38, so even doubling it overflows to
        // infinity. The last two sizes are already infinite or not a number before the renderer
        // does any sums with them.
        for (const Vec2 size : {Vec2(1e8f, 1e8f), Vec2(3e38f, 3e38f), Vec2(inf, 10), Vec2(nan, 10)}) {
            items.push_back(SpriteItem(picture, {160, 100}, size));
            items.back().rotation = rotation;
        }
        for (const Vec2 center : {Vec2(nan, 0), Vec2(inf, -inf), Vec2(-3e38f, 3e38f)}) {
            items.push_back(SpriteItem(picture, center, {1e6f, 1e6f}));
            items.back().rotation = rotation;
            items.push_back(SolidItem(center, {1e6f, 1e6f}, Color(1, 0, 0, 1)));
            items.back().rotation = rotation;
        }
        DrawItem turnedBadly = SolidItem({160, 100}, {1e6f, 1e6f}, Color(1, 0, 0, 1));
        turnedBadly.rotation = nan;
        items.push_back(turnedBadly);
        // No pixel is checked after this frame, as some of these items may be drawn and others
        // skipped; the point is that the call gets through them.
        Draw(ListOf(items));
    }
}

TEST_F(SdlRendererTest, TintAlphaAndTurnedRectangles) {
    auto white = SpriteOf(folder.Write("white.svg", WHITE_SVG), 64, 64);
    // Lying flat, the bar would span x 210 to 310. Turned by 90 degrees about its centre it spans
    // x 250 to 270 and y 50 to 150, so 260,60 is inside it and 300,100 is not.
    DrawItem turned = SolidItem({260, 100}, {100, 20}, Color(0, 1, 0, 1));
    turned.rotation = 90;
    Draw(ListOf({SpriteItem(white, {50, 50}, {64, 64}, Color(0.2f, 0.4f, 0.6f, 1)),
                 SolidItem({150, 50}, {40, 40}, Color(1, 1, 1, 0.5f)), turned}));
    EXPECT_TRUE(Near(At(50, 50), 51, 102, 153)) << At(50, 50);
    // White at half alpha over the black background gives 0.5 x 255, about 128.
    EXPECT_TRUE(Near(At(150, 50), 128, 128, 128)) << At(150, 50);
    EXPECT_TRUE(Near(At(260, 60), 0, 255, 0)) << "the turned bar stands upright " << At(260, 60);
    EXPECT_TRUE(Near(At(300, 100), 0, 0, 0)) << "and no longer lies across " << At(300, 100);
}

TEST_F(SdlRendererTest, ClipRectanglesBoundWhatIsDrawn) {
    const Color white = Color::White();
    // The fill covers the whole screen, so what stays black here is due to the clip alone, which
    // keeps the top left quarter.
    Draw(ListOf({SolidItem({160, 100}, {320, 200}, white, Rect(0, 0, 160, 100))}));
    EXPECT_TRUE(Near(At(80, 50), 255, 255, 255));
    EXPECT_TRUE(Near(At(240, 50), 0, 0, 0)) << "right of the clip";
    EXPECT_TRUE(Near(At(80, 150), 0, 0, 0)) << "below the clip";

    // A viewport past the screen's edge is drawn clamped; an empty one draws nothing.
    Draw(ListOf({SolidItem({160, 100}, {320, 200}, white, Rect(-100, -100, 1000, 1000)),
                 SolidItem({160, 100}, {320, 200}, Color(1, 0, 0, 1), Rect(10, 10, 0, 50))}));
    EXPECT_TRUE(Near(At(0, 0), 255, 255, 255));
    EXPECT_TRUE(Near(At(319, 199), 255, 255, 255));
    // This point is on the left edge of the empty clip, where a clip of width 0 treated as one
    // pixel, or as no clip, would show red.
    EXPECT_TRUE(Near(At(10, 30), 255, 255, 255));

    // Clipping changes from item to item.
    Draw(ListOf({SolidItem({160, 100}, {320, 200}, white, Rect(0, 0, 100, 200)),
                 SolidItem({160, 100}, {320, 200}, Color(1, 0, 0, 1), Rect(220, 0, 100, 200))}));
    EXPECT_TRUE(Near(At(50, 100), 255, 255, 255));
    // The gap between the two clips, x 100 to 220, was white in the frame before. Black here also
    // shows that the old frame does not shine through.
    EXPECT_TRUE(Near(At(160, 100), 0, 0, 0));
    EXPECT_TRUE(Near(At(270, 100), 255, 0, 0));
}

TEST_F(SdlRendererTest, NineSliceKeepsCornersAtTheSliceScale) {
    auto framed = SpriteOf(folder.Write("framed.svg", FRAMED_SVG), 64, 64);
    DrawItem item = SpriteItem(framed, {160, 100}, {240, 120});
    // The border is in units of the picture, 16 of its 64 on each side, and sliceScale turns those
    // units into screen pixels.
    item.slice = SliceBorder{16, 16, 16, 16};
    item.sliceScale = 1;
    Draw(ListOf({item}));
    // Quad from x 40 to 280: a 16-pixel red frame; stretched whole it would be 60 pixels wide.
    EXPECT_TRUE(Near(At(48, 100), 255, 0, 0, 8)) << At(48, 100);
    // With the slices kept at 16 pixels, red ends at x 56 and this point is blue. A plain stretch
    // would carry the red on to x 100, since 16/64 of 240 is 60.
    EXPECT_TRUE(Near(At(70, 100), 0, 0, 255, 8)) << At(70, 100);
    EXPECT_TRUE(Near(At(272, 100), 255, 0, 0, 8)) << At(272, 100);
    EXPECT_TRUE(Near(At(160, 48), 255, 0, 0, 8)) << At(160, 48);
    EXPECT_TRUE(Near(At(160, 70), 0, 0, 255, 8)) << At(160, 70);

    item.sliceScale = 2; // corners twice as wide on a screen of twice the density
    Draw(ListOf({item}));
    // At scale 2 the frame is 32 pixels wide and ends at x 72, so 66 has changed to red and 80 is
    // still blue.
    EXPECT_TRUE(Near(At(66, 100), 255, 0, 0, 8)) << At(66, 100);
    EXPECT_TRUE(Near(At(80, 100), 0, 0, 255, 8)) << At(80, 100);
}

struct AlignCase {
    TextAlignment align;
    VerticalAlign valign;
};

class SdlTextAlignTest : public SdlRendererTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(SdlTextAlignTest, LinesSitInTheQuadAsAligned) {
    const AlignCase& c = GetParam();
    // Quad x 60..260, y 40..160.
    DrawItem item = TextItem("Hop", {160, 100}, {200, 120}, 32);
    item.align = c.align;
    item.valign = c.valign;
    Draw(ListOf({item}));
    int minX, minY, maxX, maxY;
    // LitBox gives the bounds of the lit pixels, both ends included, which is why the width below
    // adds 1. If nothing is lit the test stops here, before the bounds are used.
    ASSERT_TRUE(LitBox(0, 0, W, H, minX, minY, maxX, maxY));
    const float width = fonts->LineWidth("Hop", "UI", 32);
    const float lineHeight = fonts->LineHeight("UI", 32);
    // The measured width includes the blank space beside the letters, which leaves no lit pixels,
    // hence the tolerance.
    EXPECT_NEAR(maxX - minX + 1, width, 6);
    switch (c.align) {
    case TextAlignment::Left:
        EXPECT_NEAR(minX, 60, 5);
        break;
    case TextAlignment::Center:
        EXPECT_NEAR((minX + maxX) / 2.0, 160, 5);
        break;
    case TextAlignment::Right:
        EXPECT_NEAR(maxX, 260, 5);
        break;
    }
    switch (c.valign) {
    case VerticalAlign::Top:
        EXPECT_GE(minY, 40);
        EXPECT_LE(maxY, 40 + lineHeight);
        break;
    case VerticalAlign::Middle:
        // The lit part need not be centred in its line, because "Hop" has a letter that hangs
        // below the baseline; a quarter of the line height allows for that.
        EXPECT_NEAR((minY + maxY) / 2.0, 100, lineHeight / 4);
        break;
    case VerticalAlign::Bottom:
        EXPECT_LE(maxY, 160);
        EXPECT_GE(minY, 160 - lineHeight);
        break;
    }
}

// Each horizontal and each vertical alignment appears once; the other pairings are not run.
INSTANTIATE_TEST_SUITE_P(Cases, SdlTextAlignTest,
                         ::testing::Values(AlignCase{TextAlignment::Left, VerticalAlign::Top},
                                           AlignCase{TextAlignment::Center, VerticalAlign::Middle},
                                           AlignCase{TextAlignment::Right, VerticalAlign::Bottom}));

TEST_F(SdlRendererTest, LinesStackByTheLineHeight) {
    DrawItem item = TextItem("A\nA", {160, 100}, {200, 160}, 24);
    item.valign = VerticalAlign::Top;
    // Far more than a 24 pixel font needs by itself, so the distance measured below can only come
    // from this value.
    item.lineHeight = 60;
    Draw(ListOf({item}));
    int minX, minY, maxX, maxY;
    // The screen is searched in two halves split at y 100, which works as long as that row falls
    // in the gap between the two lines.
    ASSERT_TRUE(LitBox(0, 0, W, 100, minX, minY, maxX, maxY));
    int minX2, minY2, maxX2, maxY2;
    ASSERT_TRUE(LitBox(0, 100, W, H, minX2, minY2, maxX2, maxY2));
    // Both lines hold the same letter, so their lit tops differ by exactly the line step, and
    // their left edges agree.
    EXPECT_NEAR(minY2 - minY, 60, 1);
    EXPECT_EQ(minX2, minX);
}

TEST_F(SdlRendererTest, OutlineAndShadowAreDrawnBehindTheText) {
    DrawItem item = TextItem("W", {160, 100}, {100, 100}, 48);
    item.outlineColor = Color(1, 0, 0, 1);
    item.outlineWidth = 2;
    item.shadowColor = Color(0, 1, 0, 1);
    // The shift is larger than the outline's width of 2, so part of the shadow sticks out from
    // behind both the letter and its outline.
    item.shadowOffset = {8, 8};
    Draw(ListOf({item}));
    int red = 0, green = 0, white = 0;
    for (std::uint32_t p : pixels) {
        const Rgba c = Unpack(p);
        // Each comparison adds 0 or 1. Blended edge pixels match none of the three tests, so the
        // counts hold nearly pure colours.
        red += c.r > 200 && c.g < 60 && c.b < 60;
        green += c.g > 200 && c.r < 60 && c.b < 60;
        white += c.r > 240 && c.g > 240 && c.b > 240;
    }
    EXPECT_GT(red, 40);
    EXPECT_GT(green, 40);
    EXPECT_GT(white, 40) << "the text itself stays on top";
}

TEST_F(SdlRendererTest, ScreenshotIsAPngOfTheLastFrame) {
    ExpectError("cannot write screenshot");
    Draw(ListOf({SolidItem({160, 100}, {320, 200}, Color(0, 0, 1, 1)),
                 SolidItem({40, 30}, {20, 20}, Color(1, 1, 0, 1))}));
    const auto file = folder.path() / "shot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The PNG loader picks its own pixel format. Converting to ARGB8888 makes each pixel one
    // 32-bit word that Unpack can read; the result is a new surface, so the loaded one can be
    // freed at once.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, W);
    EXPECT_EQ(argb->h, H);
    auto pixel = [&](int x, int y) {
        // The pitch is the length of a row in bytes and may include padding, so it is divided by 4
        // to step in pixels, not replaced by the width.
        return Unpack(static_cast<const std::uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x]);
    };
    EXPECT_TRUE(Near(pixel(40, 30), 255, 255, 0)) << pixel(40, 30);
    EXPECT_TRUE(Near(pixel(200, 150), 0, 0, 255)) << pixel(200, 150);
    EXPECT_EQ(pixel(200, 150).a, 255);
    SDL_FreeSurface(argb);

    // The parent folder does not exist, so the file cannot be opened: the call must return false
    // and log the failure.
    EXPECT_FALSE(renderer->SaveScreenshot(folder.path() / "no" / "such" / "folder" / "shot.png"));
    EXPECT_TRUE(Debug::Contains("cannot write screenshot"));
}

TEST_F(SdlRendererTest, BadPicturesAreLoggedOnceAndSkipped) {
    ExpectError("cannot draw picture");
    ExpectError("cannot read picture");
    auto missing = SpriteOf(folder.path() / "missing.svg", 64, 64);
    auto broken = SpriteOf(folder.Write("broken.svg", "this is not a picture"), 64, 64);
    const DrawList list =
        ListOf({SpriteItem(missing, {50, 50}, {64, 64}), SpriteItem(broken, {150, 50}, {64, 64}),
                SpriteItem(nullptr, {250, 50}, {64, 64}), SolidItem({160, 150}, {20, 20}, Color::White())});
    Draw(list);
    Draw(list);
    EXPECT_TRUE(Near(At(160, 150), 255, 255, 255)) << "the rest of the frame is drawn";
    int errors = 0;
    for (const LogLine& line : Debug::Captured()) {
        errors += line.level == LogLevel::Error;
    }
    // One error for the missing file and one for the broken one, although the list is passed
    // twice. The item without a picture adds none.
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(Debug::Contains("missing.svg"));
    EXPECT_TRUE(Debug::Contains("broken.svg"));
}

// Leaves making the renderer to each test, so that a test can pass its own limits.
class SdlRendererCacheTest : public HeadlessTest {
protected:
    TempFolder folder;
};

TEST_F(SdlRendererCacheTest, StillFramesRasteriseNothingNew) {
    MakeRenderer();
    auto halves = SpriteOf(folder.Write("halves.svg", TWO_HALVES_SVG), 128, 64);
    const DrawList list =
        ListOf({SpriteItem(halves, {80, 100}, {100, 50}), SpriteItem(halves, {240, 100}, {100, 50}),
                TextItem("Still", {160, 30}, {200, 40}, 24)});
    Draw(list);
    const auto first = renderer->stats();
    EXPECT_EQ(first.rasterisations, 1u) << "two items of one picture at one size share a texture";
    EXPECT_EQ(first.textRenders, 1u);
    for (int i = 0; i < 5; ++i) {
        Draw(list);
    }
    const auto later = renderer->stats();
    EXPECT_EQ(later.rasterisations, first.rasterisations);
    EXPECT_EQ(later.textRenders, first.textRenders);
    // Two sprites and one text: still the length of the list, however often it has been drawn.
    EXPECT_EQ(later.itemsDrawn, 3);
}

TEST_F(SdlRendererCacheTest, AGrowingPictureBorrowsBucketSizes) {
    MakeRenderer();
    auto halves = SpriteOf(folder.Write("halves.svg", TWO_HALVES_SVG), 128, 64);
    for (int size = 100; size < 132; ++size) {
        Draw(ListOf({SpriteItem(halves, {160, 100}, {static_cast<float>(size), size / 2.0f})}));
        ASSERT_TRUE(Near(At(160 - size / 4, 100), 255, 0, 0, 8)) << size;
        ASSERT_TRUE(Near(At(160 + size / 4, 100), 0, 0, 255, 8)) << size;
    }
    // 32 sizes in 32 frames: the first exactly, then a raster close enough in size stands in, else a
    // bucket size.
    const auto grown = renderer->stats().rasterisations;
    // The counter adds up over all frames, so 32 different sizes may cost no more than 4 rasters
    // between them.
    EXPECT_LE(grown, 4u);
    // Once it stops growing it gets a texture of its own size, though the list is the same as the last.
    EXPECT_TRUE(renderer->pending()) << "the stand-in is to be replaced";
    // The same quad as in the loop's last round, 131 by 65.5. One more raster is made for it now
    // that the size has held for two frames, and the next draw makes none.
    Draw(ListOf({SpriteItem(halves, {160, 100}, {131, 65.5f})}));
    EXPECT_EQ(renderer->stats().rasterisations, grown + 1);
    EXPECT_FALSE(renderer->pending());
    Draw(ListOf({SpriteItem(halves, {160, 100}, {131, 65.5f})}));
    EXPECT_EQ(renderer->stats().rasterisations, grown + 1);
}

// Once a picture that grew has a raster of its own size, the rasters that stood in for it on the way go;
// another item of the same picture, standing on the screen and not drawn again meanwhile, keeps its own.
TEST_F(SdlRendererCacheTest, RastersThatStoodInGoAndTheOnesOnTheScreenStay) {
    MakeRenderer();
    auto halves = SpriteOf(folder.Write("halves.svg", TWO_HALVES_SVG), 128, 64);
    const DrawItem standing = SpriteItem(halves, {50, 160}, {64, 32});
    auto growing = [&](float size) {
        return ListOf({standing, SpriteItem(halves, {200, 80}, {size, size / 2})});
    };
    for (int size = 100; size < 132; ++size)
        Draw(growing(static_cast<float>(size)));
    // Repeats the last size of the loop. This second frame at 131 lets the picture settle, which
    // the next line requires before the textures are counted.
    Draw(growing(131));
    ASSERT_FALSE(renderer->pending());
    // The three widths are 64 for the standing picture, 100 for the start and 131 for the end.
    EXPECT_EQ(renderer->stats().spriteTextures, 3u)
        << "the standing picture's, the size the other started at and the size it grew to";

    const auto made = renderer->stats().rasterisations;
    // Forces a whole redraw, so the standing picture needs its raster again. Had it been dropped
    // while only the other picture changed, the count of rasters would rise here.
    renderer->Invalidate();
    Draw(growing(131));
    EXPECT_EQ(renderer->stats().rasterisations, made) << "nothing on the screen was made again";
    EXPECT_TRUE(Near(At(50 - 16, 160), 255, 0, 0, 8));
    EXPECT_TRUE(Near(At(50 + 16, 160), 0, 0, 255, 8));
}

// A pulse grows a picture, holds it a moment and brings it back, again and again: the sizes it holds at
// keep their rasters, so the second pulse makes none.
TEST_F(SdlRendererCacheTest, APulseComesBackToTheRastersOfTheLastOne) {
    MakeRenderer();
    auto halves = SpriteOf(folder.Write("halves.svg", TWO_HALVES_SVG), 128, 64);
    auto pulse = [&] {
        // The doubled sizes are the moments of rest: 100 at both ends and 112 at the top. The
        // steps of 104 and 108 are passed through once on the way up and once on the way down.
        for (const float size : {100.f, 100.f, 104.f, 108.f, 112.f, 112.f, 108.f, 104.f, 100.f, 100.f})
            Draw(ListOf({SpriteItem(halves, {160, 100}, {size, size / 2})}));
    };
    pulse();
    const auto made = renderer->stats().rasterisations;
    pulse();
    EXPECT_EQ(renderer->stats().rasterisations, made);
}

TEST_F(SdlRendererCacheTest, CachesStayWithinTheirBoundsBetweenFrames) {
    SdlRendererLimits limits;
    limits.spriteTextures = 4;
    limits.textTextures = 3;
    MakeRenderer(limits);
    auto white = SpriteOf(folder.Write("white.svg", WHITE_SVG), 64, 64);
    for (int i = 0; i < 12; ++i) {
        const float size = 20.0f + 10.0f * static_cast<float>(i);
        // Each round brings a new size, from 20 to 130, and a new text, so 12 of each pass through
        // caches bounded at 4 and 3.
        const DrawList list = ListOf({SpriteItem(white, {160, 100}, {size, size}),
                                      TextItem(std::to_string(i), {30, 30}, {60, 40}, 20)});
        Draw(list);
        // The second draw gives a size that borrowed a raster the chance to get its own, so the
        // bounds are checked after that too.
        Draw(list);
        EXPECT_LE(renderer->stats().spriteTextures, 4u);
        EXPECT_LE(renderer->stats().textTextures, 3u);
    }

    // One frame needing more than the bound still draws all of it, and is trimmed afterwards.
    std::vector<DrawItem> many;
    for (int i = 0; i < 6; ++i) {
        // Six widths, 30 to 35, side by side in one frame, with centres 50 apart from x 25 to 275.
        // They do not overlap, so each white sample below belongs to one item.
        many.push_back(SpriteItem(white, {25.0f + 50.0f * static_cast<float>(i), 100},
                                  {30.0f + static_cast<float>(i), 30}));
    }
    Draw(ListOf(many));
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Near(At(25 + 50 * i, 100), 255, 255, 255)) << i;
    }
    // Checked after the frame has ended; while it is being drawn the bound may be passed, as no
    // item may be left out to keep it.
    EXPECT_LE(renderer->stats().spriteTextures, 4u);
    EXPECT_LE(renderer->stats().spriteBytes, limits.spriteBytes);
}

} // namespace
} // namespace wb::test
