#pragma once

#include <cstddef>
#include <vector>

namespace wb {

struct DrawItem;

// A rectangle of whole pixels, [x0, x1) by [y0, y1), y down as the renderer counts.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool operator==(const PixelRect&) const = default;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Contains(const PixelRect& r) const { return r.x0 >= x0 && r.y0 >= y0 && r.x1 <= x1 && r.y1 <= y1; }
    bool Overlaps(const PixelRect& r) const { return r.x0 < x1 && x0 < r.x1 && r.y0 < y1 && y0 < r.y1; }
    PixelRect Intersect(const PixelRect& r) const;
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect Unite(const PixelRect& r) const;
    // The smallest whole-pixel rectangle holding the float rectangle, `margin` pixels wider each way.
    static PixelRect Around(float left, float top, float right, float bottom, int margin);
};

// How a frame's draw list lines up with the last one: each new item is either an item of the last list
// unchanged (its index there) or new. Items of the last list that no new item matches are gone. The
// lists are matched at both ends, and what lies between pairwise when both middles are equally long
// (items changed in place: a clock's text, a moving tile); otherwise the whole middle counts as new.
struct ListMatch {
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    std::vector<std::size_t> before; // per new item: its index in the last list, or NONE
    std::vector<std::size_t> gone;   // indices in the last list of items not carried over
    bool same() const { return gone.empty() && changed == 0; }
    std::size_t changed = 0; // new items that are NONE
};
ListMatch MatchLists(const std::vector<DrawItem>& last, const std::vector<DrawItem>& next);

// The part of the screen to draw again, as a few rectangles. Rectangles that overlap or nearly touch are
// joined, and beyond MAX_RECTS the pair whose union adds the least area is joined, so a frame draws
// each changed area once and never many tiny ones.
class DamageRegion {
public:
    static constexpr std::size_t MAX_RECTS = 6;
    // Rectangles closer than this are joined: drawing the gap costs less than a second pass.
    static constexpr int JOIN_GAP = 32;

    // Only what lies inside the screen counts.
    explicit DamageRegion(PixelRect screen)
        : screen_(screen) {}

    void Add(const PixelRect& r);
    const std::vector<PixelRect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    long long area() const;

private:
    void JoinNeighbours();

    PixelRect screen_;
    std::vector<PixelRect> rects_;
};

} // namespace wb
