/*
 * Finds where rays meet planes and colliders. A Plane keeps a unit normal and a distance such that
 * Dot(normal, p) + distance is 0 for points on it, which Plane::Raycast relies on.
 * Physics::Raycast tries the colliders in turn and keeps the nearest hit.
 */
#include "engine/Physics.h"

#include "engine/Collider.h"

#include <cmath>

namespace wb {

Plane::Plane(Vec3 inNormal, Vec3 inPoint) {
    const float length = inNormal.Length();
    normal = length > 0 ? inNormal / length : Vec3(0, 0, 1);
    distance = -Vec3::Dot(normal, inPoint);
}

Plane::Plane(Vec3 inNormal, float inDistance) {
    const float length = inNormal.Length();
    normal = length > 0 ? inNormal / length : Vec3(0, 0, 1);
    distance = inDistance;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vec3::Dot(ray.direction, normal);
    const float toPlane = -Vec3::Dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-9f) {
        enter = 0;
        return false;
    }
    // Counted in lengths of ray.direction: normal (0, 0, 1), distance -5 and a ray from the origin
    // along (0, 0, 2) give 5 / 2 = 2.5.
    enter = toPlane / along;
    return enter > 0;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    const float length = ray.direction.Length();
    if (!(length > 0) || !std::isfinite(length))
        return false;
    // A unit direction makes t a world distance, comparable with maxDistance.
    const Ray unit{ray.origin, ray.direction / length};
    bool found = false;
    for (Collider* c : Collider::All()) {
        float t = 0;
        if (!c->IntersectLine(unit, t) || t < 0 || t > maxDistance)
            continue;
        // Checking found first keeps a stale hit.distance from the caller out of the comparison;
        // on a tie the earlier collider stays.
        if (!found || t < hit.distance) {
            hit.collider = c;
            hit.distance = t;
            hit.point = unit.GetPoint(t);
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance);
}

} // namespace wb
