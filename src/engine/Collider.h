#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace wb {

// A shape on an object that the pointer and ray casts can hit. The shape follows the object's world
// transform, scale and rotation included. Bounds are computed whether or not the collider is enabled;
// only live colliders (enabled, on an active object) are hit.
class Collider : public Component {
    WB_COMPONENT(Collider, Component)
public:
    static void Describe(ClassInfo<Collider>& c);

    bool isTrigger = false; // triggers are hit like any other collider

    // The world-space box around the shape.
    virtual Bounds bounds() const = 0;
    // Where the line through the ray first meets the shape, as a distance along the ray in units of
    // its direction's length; negative when that is behind the origin. False when the line misses.
    virtual bool IntersectLine(const Ray& ray, float& distance) const = 0;

    // Live colliders in the order they came live.
    static const std::vector<Collider*>& All();

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;
};

// A flat rectangle in the object's x-y plane.
class BoxCollider2D : public Collider {
    WB_COMPONENT(BoxCollider2D, Collider)
public:
    static void Describe(ClassInfo<BoxCollider2D>& c);

    Vec2 size{1, 1}; // local units, before the object's scale
    Vec2 offset;     // centre of the rectangle from the object's origin, local units

    Bounds bounds() const override;
    bool IntersectLine(const Ray& ray, float& distance) const override;
};

// A box around the object.
class BoxCollider : public Collider {
    WB_COMPONENT(BoxCollider, Collider)
public:
    static void Describe(ClassInfo<BoxCollider>& c);

    Vec3 size{1, 1, 1}; // local units, before the object's scale
    Vec3 center;        // centre of the box from the object's origin, local units

    Bounds bounds() const override;
    bool IntersectLine(const Ray& ray, float& distance) const override;
};

} // namespace wb
