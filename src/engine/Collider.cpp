/*
 * Keeps the list of live colliders and gives the two box shapes their world bounds and line tests.
 * OnEnable adds a collider to the list, OnDisable and the destructor take it out, and All hands
 * the list to callers. Both shapes read the object's transform anew on every call, so moving an
 * object needs no update here. Bounds carries the local corners into world space and encloses
 * them. IntersectLine treats the ray as an endless line, so callers that want hits ahead of the
 * origin must look at the sign of the distance.
 */
#include "engine/Collider.h"

#include "engine/ClassInfo.h"
#include "engine/Math.h"
#include "engine/RunStatic.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wb {

namespace {

RunStatic<std::vector<Collider*>> liveColliders;

constexpr float EPSILON = 1e-9f;

Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The first point seeds both corners, so count must be at least 1. The result is a centre and half
// extents: points spanning x = 1 to 5 give centre 3 and extent 2.
Bounds BoundsOfPoints(const Vec3* points, size_t count) {
    Vec3 lo = points[0], hi = points[0];
    for (size_t i = 1; i < count; ++i) {
        lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y), std::min(lo.z, points[i].z)};
        hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y), std::max(hi.z, points[i].z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

} // namespace

// --- Collider ---------------------------------------------------------------------------------------

void Collider::Describe(ClassInfo<Collider>& c) {
    WB_FIELD(c, isTrigger);
}

const std::vector<Collider*>& Collider::All() {
    return liveColliders.get();
}

void Collider::OnEnable() {
    auto& list = liveColliders.get();
    // A second OnEnable leaves the collider at its first place in the list instead of adding a
    // duplicate.
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void Collider::OnDisable() {
    std::erase(liveColliders.get(), this);
}

Collider::~Collider() {
    // The list holds plain pointers, so none may outlive its collider. After an OnDisable there is
    // nothing left to erase and this does nothing.
    std::erase(liveColliders.get(), this);
}

// --- BoxCollider2D ----------------------------------------------------------------------------------

void BoxCollider2D::Describe(ClassInfo<BoxCollider2D>& c) {
    WB_FIELD(c, size);
    WB_FIELD(c, offset);
}

Bounds BoxCollider2D::bounds() const {
    const Mat4 m = transform().localToWorldMatrix();
    const Vec2 h = size * 0.5f;
    const Vec3 corners[4] = {
        m.MultiplyPoint({offset.x - h.x, offset.y - h.y, 0}),
        m.MultiplyPoint({offset.x + h.x, offset.y - h.y, 0}),
        m.MultiplyPoint({offset.x - h.x, offset.y + h.y, 0}),
        m.MultiplyPoint({offset.x + h.x, offset.y + h.y, 0}),
    };
    return BoundsOfPoints(corners, 4);
}

bool BoxCollider2D::IntersectLine(const Ray& ray, float& distance) const {
    // Worked in world space on the rectangle's corner and edge vectors, so a zero z scale (which has
    // no inverse) still leaves a rectangle that can be hit.
    const Mat4 m = transform().localToWorldMatrix();
    const Vec3 corner = m.MultiplyPoint({offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, 0});
    const Vec3 ex = m.MultiplyVector({size.x, 0, 0});
    const Vec3 ey = m.MultiplyVector({0, size.y, 0});
    const Vec3 normal = Cross(ex, ey);
    const float facing = Vec3::Dot(normal, ray.direction);
    if (std::fabs(facing) < EPSILON)
        return false; // no area, or the line runs along the plane
    // Solves for the point on the line that lies in the rectangle's plane. A unit square at z = 0
    // seen from z = -5 along +z has normal (0, 0, 1), so t = 5 / 1 = 5.
    const float t = Vec3::Dot(normal, corner - ray.origin) / facing;
    const Vec3 w = ray.GetPoint(t) - corner;
    // The point's coordinates along the two edges, each 0..1 inside.
    const float xx = Vec3::Dot(ex, ex), xy = Vec3::Dot(ex, ey), yy = Vec3::Dot(ey, ey);
    // The edges need not be at right angles once parent scales and rotations mix, so u and v come
    // from a 2x2 system. With ex = (2, 0, 0), ey = (0, 1, 0) and w = (1, 0.5, 0), det is 4 and
    // both u and v are 0.5.
    const float det = xx * yy - xy * xy;
    if (std::fabs(det) < EPSILON)
        return false;
    const float wx = Vec3::Dot(w, ex), wy = Vec3::Dot(w, ey);
    const float u = (wx * yy - wy * xy) / det;
    const float v = (wy * xx - wx * xy) / det;
    // A share of the edge's length, not a world distance. It keeps rounding from losing a line
    // that meets the very border.
    constexpr float SLACK = 1e-5f;
    if (u < -SLACK || u > 1 + SLACK || v < -SLACK || v > 1 + SLACK)
        return false;
    distance = t;
    return true;
}

// --- BoxCollider ------------------------------------------------------------------------------------

void BoxCollider::Describe(ClassInfo<BoxCollider>& c) {
    WB_FIELD(c, size);
    WB_FIELD(c, center);
}

Bounds BoxCollider::bounds() const {
    const Mat4 m = transform().localToWorldMatrix();
    const Vec3 h = size * 0.5f;
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side on one axis: i = 5 (binary 101) is the corner at +x, -y, +z.
        corners[i] = m.MultiplyPoint({center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                                      center.z + ((i & 4) ? h.z : -h.z)});
    }
    return BoundsOfPoints(corners, 8);
}

bool BoxCollider::IntersectLine(const Ray& ray, float& distance) const {
    const Vec3 scale = transform().lossyScale();
    if (scale.x == 0 || scale.y == 0 || scale.z == 0)
        return false;
    // In the box's own space the line keeps its parameter, so the slab test's distances hold in world.
    const Mat4 inv = transform().localToWorldMatrix().Inverse();
    const Vec3 o = inv.MultiplyPoint(ray.origin) - center;
    const Vec3 d = inv.MultiplyVector(ray.direction);
    // A negative size counts as its positive twin. A negative half would make the parallel-line
    // test below reject every line.
    const float half[3] = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A line parallel to this pair of faces is between them along its whole length or nowhere,
        // and dividing by its direction would blow up.
        if (std::fabs(ds[axis]) < EPSILON) {
            if (std::fabs(os[axis]) > half[axis])
                return false;
            continue;
        }
        float t0 = (-half[axis] - os[axis]) / ds[axis];
        float t1 = (half[axis] - os[axis]) / ds[axis];
        // A line running towards the negative side meets the far face first. From 5 with direction
        // -1 and half 0.5, t0 is 5.5 and t1 is 4.5 until swapped.
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    if (!std::isfinite(enter))
        return false; // a zero direction
    // Negative when the origin is inside: from the centre of an unscaled unit box along a unit
    // axis it is -0.5.
    distance = enter;
    return true;
}

} // namespace wb
