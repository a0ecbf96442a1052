/*
 * Works out what differs between two draw lists and keeps the screen areas to draw again.
 * MatchLists pairs equal items by position, without searching for items that moved elsewhere.
 * DamageRegion clips each added rectangle to the screen and merges it with its neighbours at once,
 * so its list is short and free of overlaps after every Add().
 */
#include "engine/render/FrameDamage.h"

#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wb {

// Disjoint inputs give an inverted rectangle, such as x0 = 20 and x1 = 10 for [0, 10) and [20,
// 30), which empty() reports.
PixelRect PixelRect::Intersect(const PixelRect& r) const {
    return {std::max(x0, r.x0), std::max(y0, r.y0), std::min(x1, r.x1), std::min(y1, r.y1)};
}

PixelRect PixelRect::Unite(const PixelRect& r) const {
    if (r.empty())
        return *this;
    if (empty())
        return r;
    return {std::min(x0, r.x0), std::min(y0, r.y0), std::max(x1, r.x1), std::max(y1, r.y1)};
}

PixelRect PixelRect::Around(float left, float top, float right, float bottom, int margin) {
    // Far beyond any screen but well inside an int.
    static constexpr float LIMIT = 1 << 28;
    // NaN fails v == v and becomes 0; the clamp matters because casting a float outside int's
    // range is undefined.
    auto clamp = [](float v) { return v == v ? std::clamp(v, -LIMIT, LIMIT) : 0.0f; };
    // Rounds outwards: left 2.3 and right 5.1 with margin 1 give 1 and 7.
    return {static_cast<int>(std::floor(clamp(left))) - margin,
            static_cast<int>(std::floor(clamp(top))) - margin,
            static_cast<int>(std::ceil(clamp(right))) + margin,
            static_cast<int>(std::ceil(clamp(bottom))) + margin};
}

ListMatch MatchLists(const std::vector<DrawItem>& last, const std::vector<DrawItem>& next) {
    ListMatch m;
    m.before.assign(next.size(), ListMatch::NONE);
    std::size_t head = 0;
    while (head < last.size() && head < next.size() && last[head] == next[head]) {
        m.before[head] = head;
        ++head;
    }
    std::size_t tail = 0;
    // Stopping short of the head keeps an item from being matched twice: for A against A, A the
    // head takes the first and the second counts as new.
    while (tail < last.size() - head && tail < next.size() - head &&
           last[last.size() - 1 - tail] == next[next.size() - 1 - tail]) {
        m.before[next.size() - 1 - tail] = last.size() - 1 - tail;
        ++tail;
    }
    const std::size_t lastEnd = last.size() - tail, nextEnd = next.size() - tail;
    // Equal middles also mean equal ends, so one index serves both lists below.
    if (lastEnd - head == nextEnd - head) {
        for (std::size_t i = head; i < nextEnd; ++i) {
            if (last[i] == next[i]) {
                m.before[i] = i;
            } else {
                m.gone.push_back(i);
            }
        }
    } else {
        // Going from A, B, C to A, X, Y, C leaves B gone and X and Y new.
        for (std::size_t i = head; i < lastEnd; ++i)
            m.gone.push_back(i);
    }
    m.changed = static_cast<std::size_t>(std::count(m.before.begin(), m.before.end(), ListMatch::NONE));
    return m;
}

void DamageRegion::Add(const PixelRect& r) {
    const PixelRect inside = r.Intersect(screen_);
    if (inside.empty())
        return;
    for (const PixelRect& have : rects_) {
        if (have.Contains(inside))
            return;
    }
    rects_.push_back(inside);
    JoinNeighbours();
}

// No pixel is counted twice, since joined rectangles don't overlap.
long long DamageRegion::area() const {
    long long sum = 0;
    for (const PixelRect& r : rects_)
        sum += r.area();
    return sum;
}

void DamageRegion::JoinNeighbours() {
    // Joining two can make the union touch a third, so this runs until nothing more joins.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects_.size() && !joined; ++i) {
            const PixelRect grown{rects_[i].x0 - JOIN_GAP, rects_[i].y0 - JOIN_GAP, rects_[i].x1 + JOIN_GAP,
                                  rects_[i].y1 + JOIN_GAP};
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                // Overlaps() is strict, so a gap of 31 pixels joins and a gap of 32 does not.
                if (grown.Overlaps(rects_[j])) {
                    rects_[i] = rects_[i].Unite(rects_[j]);
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
    while (rects_.size() > MAX_RECTS) {
        std::size_t bestI = 0, bestJ = 1;
        long long bestCost = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                // The pixels the union adds: two 10 × 10 squares 40 apart in a row cost 600 - 200
                // = 400.
                const long long cost =
                    rects_[i].Unite(rects_[j]).area() - rects_[i].area() - rects_[j].area();
                if (cost < bestCost) {
                    bestCost = cost;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        rects_[bestI] = rects_[bestI].Unite(rects_[bestJ]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestJ));
        // The larger union may now reach others. Each call starts with one rectangle fewer, so the
        // recursion ends.
        JoinNeighbours();
    }
}

} // namespace wb
