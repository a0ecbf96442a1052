#pragma once

#include "engine/Camera.h"
#include "engine/Math.h"

#include <limits>

namespace wb {

class Collider;

// An infinite plane: the points p with Dot(normal, p) + distance = 0.
struct Plane {
    Vec3 normal{0, 0, 1}; // unit length
    float distance = 0;

    Plane() = default;
    // Through a point; the normal is made unit length.
    Plane(Vec3 inNormal, Vec3 inPoint);
    Plane(Vec3 inNormal, float inDistance);

    float GetDistanceToPoint(Vec3 point) const { return Vec3::Dot(normal, point) + distance; }
    Vec3 ClosestPointOnPlane(Vec3 point) const { return point - normal * GetDistanceToPoint(point); }
    // Where the ray meets the plane, as a distance along the ray in units of its direction's length.
    // True when it meets it ahead of the origin; false with enter = 0 for a ray along the plane, and
    // false with a negative enter when the plane lies behind.
    bool Raycast(const Ray& ray, float& enter) const;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    float distance = 0; // world units from the ray's origin
};

class Physics {
public:
    // The nearest live collider that the ray hits ahead of its origin within maxDistance world units.
    // A ray that starts inside a box does not hit that box. A zero direction hits nothing.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
    static bool Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity());
};

} // namespace wb
