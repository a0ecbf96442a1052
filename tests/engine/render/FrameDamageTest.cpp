/*
 * Tests how two frames' draw lists are compared and how the changed areas are gathered into a few
 * screen rectangles. MatchLists pairs the items of the new list with unchanged ones of the old;
 * DamageRegion joins and clips the rectangles added to it; PixelRect::Around turns float bounds
 * into whole pixels. The three are tested apart, on hand-made data without an engine.
 */
#include "engine/render/FrameDamage.h"
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wb {
namespace {

DrawItem Quad(float x, float y, uint64_t id) {
    DrawItem item;
    item.center = {x, y};
    item.size = {10, 10};
    item.objectId = id;
    return item;
}

// Two calls with the same count give equal lists, so a case differs only by the edits made to its
// copy.
std::vector<DrawItem> Row(int count) {
    std::vector<DrawItem> items;
    for (int i = 0; i < count; ++i)
        items.push_back(Quad(10.0f * static_cast<float>(i), 0, static_cast<uint64_t>(i)));
    return items;
}

constexpr std::size_t NONE = ListMatch::NONE;

// Each new item is either an old one unchanged (its old index) or new, and the old ones no new item
// takes are gone: exactly what a frame must draw again, whatever moved, came or went.
TEST(MatchListsTest, TellsCarriedItemsFromChangedNewAndGoneOnes) {
    struct Case {
        const char* what;
        std::vector<DrawItem> last, next;
        // before has one entry for each item of next, its index in last or NONE; gone lists the
        // indices in last that were not carried over.
        std::vector<std::size_t> before, gone;
    };
    std::vector<Case> cases;
    cases.push_back({"the same list", Row(4), Row(4), {0, 1, 2, 3}, {}});
    {
        auto next = Row(5);
        // The id stays the same, but any differing field makes the item new and its old version
        // gone.
        next[1].center.x += 3;
        next[3].text = "changed";
        cases.push_back({"two changed in place, apart", Row(5), next, {0, NONE, 2, NONE, 4}, {1, 3}});
    }
    {
        auto next = Row(4);
        // Items after the insertion shift by one and must still be matched to their old indices 2
        // and 3.
        next.insert(next.begin() + 2, Quad(99, 99, 42));
        cases.push_back({"one came in the middle", Row(4), next, {0, 1, NONE, 2, 3}, {}});
    }
    {
        auto next = Row(4);
        next.erase(next.begin() + 1);
        cases.push_back({"one went", Row(4), next, {0, 2, 3}, {1}});
    }
    {
        auto next = Row(4);
        next.erase(next.begin() + 1);
        next.insert(next.begin() + 2, Quad(99, 99, 42));
        // next now holds 0, 2, 43, 42, 3. Old item 2 is unchanged but still counts as both gone
        // and new; only the matching start and end carry over here.
        next.insert(next.begin() + 2, Quad(98, 98, 43));
        cases.push_back(
            {"one went, two came: the middle is new", Row(4), next, {0, NONE, NONE, NONE, 3}, {1, 2}});
    }
    cases.push_back({"from nothing", {}, Row(2), {NONE, NONE}, {}});
    cases.push_back({"to nothing", Row(2), {}, {}, {0, 1}});
    for (const Case& c : cases) {
        const ListMatch m = MatchLists(c.last, c.next);
        EXPECT_EQ(m.before, c.before) << c.what;
        EXPECT_EQ(m.gone, c.gone) << c.what;
        EXPECT_EQ(m.changed, static_cast<std::size_t>(std::count(c.before.begin(), c.before.end(), NONE)))
            << c.what;
        // same() can't rest on changed alone: in "one went" nothing is new, yet the lists differ.
        EXPECT_EQ(m.same(), c.last == c.next) << c.what;
    }
}

TEST(DamageRegionTest, JoinsWhatIsCloseKeepsWhatIsApartAndStaysOnScreen) {
    DamageRegion region(PixelRect{0, 0, 1000, 800});
    region.Add({10, 10, 50, 50});
    // Starts 10 pixels to the right of the first, which ends at 50, so the two become {10, 10, 90,
    // 50}.
    region.Add({60, 20, 90, 40}); // within JOIN_GAP of the first
    region.Add({600, 600, 650, 650});
    region.Add({20, 20, 30, 30}); // inside the first already
    // Clipped to the bounds: x -100 becomes 0 and y 900 becomes 800.
    region.Add({-100, 700, 20, 900});
    region.Add({2000, 0, 2100, 10}); // off the screen
    ASSERT_EQ(region.rects().size(), 3u);
    EXPECT_EQ(region.rects()[0], (PixelRect{10, 10, 90, 50}));
    EXPECT_EQ(region.rects()[1], (PixelRect{600, 600, 650, 650}));
    EXPECT_EQ(region.rects()[2], (PixelRect{0, 700, 20, 800}));
    // 3200 + 2500 + 2000 = 7700 pixels; the far edges are not counted.
    EXPECT_EQ(region.area(), 80 * 40 + 50 * 50 + 20 * 100);
}

TEST(DamageRegionTest, ManySmallChangesBecomeAFewRectanglesCoveringThemAll) {
    DamageRegion region(PixelRect{0, 0, 4000, 4000});
    std::vector<PixelRect> added;
    for (int i = 0; i < 40; ++i) {
        // Scatters the squares in a repeatable way. The largest far edge is 3819, inside the
        // bounds, so none is clipped and each must be contained whole.
        const int x = (i * 397) % 3800, y = (i * 911) % 3800;
        added.push_back({x, y, x + 20, y + 20});
        region.Add(added.back());
    }
    EXPECT_LE(region.rects().size(), DamageRegion::MAX_RECTS);
    for (const PixelRect& r : added) {
        EXPECT_TRUE(std::any_of(region.rects().begin(), region.rects().end(),
                                [&r](const PixelRect& have) { return have.Contains(r); }))
            << r.x0 << "," << r.y0;
    }
    for (std::size_t i = 0; i < region.rects().size(); ++i) {
        for (std::size_t j = i + 1; j < region.rects().size(); ++j)
            EXPECT_FALSE(region.rects()[i].Overlaps(region.rects()[j])) << "no pixel is drawn twice";
    }
}

TEST(PixelRectTest, AroundHoldsTheFloatRectangleAndSurvivesWildValues) {
    // The near edges round down and the far ones up, then the margin of 1 is added: 1.2 gives 1 -
    // 1 = 0 and 10.1 gives 11 + 1 = 12.
    EXPECT_EQ(PixelRect::Around(1.2f, 2.8f, 10.1f, 20.0f, 1), (PixelRect{0, 1, 12, 21}));
    // Converting NaN or a float beyond the range of int is undefined in C++, so such values need
    // handling first. The NaN edge comes out as 0 less the margin, hence -1.
    const PixelRect wild = PixelRect::Around(-1e30f, NAN, 1e30f, INFINITY, 1);
    EXPECT_FALSE(wild.empty());
    EXPECT_EQ(wild.y0, -1);
}

} // namespace
} // namespace wb
