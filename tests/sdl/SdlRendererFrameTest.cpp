#include "SdlTestSupport.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace wb::test {
namespace {

// 256 x 128: a sky gradient over green hills, the kind of picture a background is.
const char* const MEADOW_SVG =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="128" viewBox="0 0 256 128">
<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7cc7f2"/>
<stop offset="1" stop-color="#d8f1ff"/></linearGradient></defs>
<rect width="256" height="128" fill="url(#sky)"/><ellipse cx="80" cy="128" rx="120" ry="50" fill="#7cc35a"/>
<ellipse cx="200" cy="128" rx="90" ry="35" fill="#4f9a3a"/></svg>)svg";

const char* const BADGE_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<circle cx="32" cy="32" r="28" fill="#ff8a2a" stroke="#d9641a" stroke-width="4"/></svg>)";

class SdlRendererFrameTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        MakeRenderer();
        meadow = SpriteOf(folder.Write("meadow.svg", MEADOW_SVG), 256, 128);
        badge = SpriteOf(folder.Write("badge.svg", BADGE_SVG), 64, 64);
    }

    // The frames of a little scene: a background larger than the screen (drawn at its own shape: the
    // software renderer's stretched copies may land a texel apart at the edge of a part drawn again), a
    // badge moving and turning, a counter text, a half-transparent veil that comes and goes, a bar that
    // shrinks.
    DrawList Frame(int k) const {
        std::vector<DrawItem> items;
        items.push_back(SolidItem({160, 100}, {320, 200}, Color(0.2f, 0.1f, 0.1f, 1)));
        items.push_back(SpriteItem(meadow, {160, 100}, {440, 220}));
        DrawItem moving = SpriteItem(badge, {40.0f + 23.0f * static_cast<float>(k), 60}, {48, 48});
        moving.rotation = 15.0f * static_cast<float>(k % 3);
        items.push_back(moving);
        items.push_back(
            SolidItem({260, 20}, {100.0f - 9.0f * static_cast<float>(k), 10}, Color(1, 0.8f, 0.2f, 1)));
        items.push_back(TextItem("Score " + std::to_string(k * 7), {250, 170}, {120, 30}, 20));
        if (k % 2 == 1)
            items.push_back(SolidItem({100, 140}, {120, 60}, Color(0, 0, 0, 0.45f)));
        items.push_back(SpriteItem(badge, {290, 120}, {40, 40}));
        return ListOf(items);
    }

    TempFolder folder;
    std::shared_ptr<Sprite> meadow, badge;
};

// Frame after frame only the parts that changed are drawn; the picture must come out as drawing each
// frame whole does, pixel for pixel.
TEST_F(SdlRendererFrameTest, DrawingOnlyTheChangesGivesThePictureOfDrawingItWhole) {
    for (int k = 0; k < 8; ++k) {
        const DrawList list = Frame(k);
        Draw(list);
        const std::vector<std::uint32_t> changes = pixels;
        if (k > 0) {
            EXPECT_LT(renderer->stats().pixelsRedrawn, W * H) << "frame " << k << " drew only its changes";
        }
        renderer->Invalidate();
        Draw(list);
        EXPECT_EQ(renderer->stats().pixelsRedrawn, W * H);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            differing += pixels[i] != changes[i];
        EXPECT_EQ(differing, 0u) << "frame " << k;
    }
}

TEST_F(SdlRendererFrameTest, TheSameListAgainDrawsNothingAndOpaqueCoverHidesWhatIsUnder) {
    const DrawList list = Frame(2);
    Draw(list);
    const std::vector<std::uint32_t> first = pixels;
    const auto drawn = renderer->stats().framesDrawn;
    EXPECT_FALSE(renderer->Render(list)) << "nothing to draw";
    EXPECT_EQ(renderer->stats().framesDrawn, drawn);
    EXPECT_EQ(renderer->stats().framesSkipped, 1u);
    Draw(list);
    EXPECT_EQ(pixels, first);

    // The dark fill under the meadow is never drawn: the opaque meadow covers the whole screen.
    renderer->Invalidate();
    Draw(list);
    EXPECT_EQ(renderer->stats().itemsDrawn, static_cast<int>(list.items.size()) - 1);
}

// A picture whose size was on the move borrowed rasters of other sizes; once it stops, it alone is drawn
// again with its own, not the whole screen.
TEST_F(SdlRendererFrameTest, APictureThatStopsGrowingAloneIsDrawnAgainAtItsOwnSize) {
    auto withBadgeOf = [this](float size) {
        return ListOf({SpriteItem(meadow, {160, 100}, {440, 220}),
                       SpriteItem(badge, {100, 100}, {size, size}),
                       TextItem("Score 7", {250, 170}, {120, 30}, 20)});
    };
    for (int size = 30; size < 40; ++size)
        Draw(withBadgeOf(static_cast<float>(size)));
    ASSERT_TRUE(renderer->pending()) << "the badge shows a borrowed raster";
    const auto made = renderer->stats().rasterisations;

    Draw(withBadgeOf(39));
    EXPECT_FALSE(renderer->pending());
    EXPECT_EQ(renderer->stats().rasterisations, made + 1) << "the badge at its own size";
    EXPECT_LT(renderer->stats().pixelsRedrawn, W * H / 8) << "only around the badge";
    const std::vector<std::uint32_t> settled = pixels;
    renderer->Invalidate();
    Draw(withBadgeOf(39));
    EXPECT_EQ(pixels, settled);
}

// What left the screen lets go of its textures after a while; what stands on it keeps them, though the
// frames only draw what changes elsewhere.
TEST_F(SdlRendererFrameTest, TexturesOffTheScreenGoAndThoseStandingStay) {
    SdlRendererLimits limits;
    limits.idleFrames = 8;
    MakeRenderer(limits);
    auto frame = [this](int k, bool ready) {
        std::vector<DrawItem> items{
            SpriteItem(meadow, {160, 100}, {440, 220}), SpriteItem(badge, {290, 120}, {40, 40}),
            SolidItem({260, 20}, {100.0f - 2.0f * static_cast<float>(k), 10}, Color(1, 0.8f, 0.2f, 1))};
        if (ready)
            items.push_back(TextItem("Ready?", {100, 150}, {120, 30}, 20));
        return ListOf(items);
    };
    Draw(frame(0, true));
    const auto first = renderer->stats();
    ASSERT_EQ(first.textTextures, 1u);
    for (int k = 1; k <= 5 * static_cast<int>(limits.idleFrames); ++k) {
        Draw(frame(k, false));
        ASSERT_LT(renderer->stats().pixelsRedrawn, W * H / 4) << "frame " << k << " drew only the bar";
    }
    const auto later = renderer->stats();
    EXPECT_EQ(later.textTextures, 0u) << "the text that left";
    EXPECT_EQ(later.spriteTextures, 2u) << "the meadow and the badge";
    EXPECT_EQ(later.rasterisations, first.rasterisations);

    const std::vector<std::uint32_t> standing = pixels;
    renderer->Invalidate();
    Draw(frame(5 * static_cast<int>(limits.idleFrames), false));
    EXPECT_EQ(renderer->stats().rasterisations, first.rasterisations) << "nothing standing was made again";
    EXPECT_EQ(pixels, standing);
}

// With a window, large pictures are made on a worker: the first frames show a stand-in, then the
// picture itself, the same as made at once; a screenshot never shows the stand-in.
TEST_F(SdlRendererFrameTest, APictureMadeInTheBackgroundEndsUpAsOneMadeAtOnce) {
    const DrawList list = Frame(0);
    Draw(list);
    const std::vector<std::uint32_t> atOnce = pixels;

    MakeRenderer();
    renderer->RasteriseInBackground(true);
    ASSERT_TRUE(renderer->Render(list));
    EXPECT_TRUE(renderer->pending()) << "the meadow is being made";
    for (int i = 0; i < 500 && renderer->pending(); ++i) {
        SDL_Delay(2);
        renderer->Render(list);
    }
    EXPECT_FALSE(renderer->pending());
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->CaptureFrame(pixels, w, h));
    EXPECT_EQ(pixels, atOnce);

    MakeRenderer();
    renderer->RasteriseInBackground(true);
    renderer->Render(list);
    ASSERT_TRUE(renderer->CaptureFrame(pixels, w, h));
    EXPECT_EQ(pixels, atOnce) << "the screenshot waited for the meadow";
}

} // namespace
} // namespace wb::test
