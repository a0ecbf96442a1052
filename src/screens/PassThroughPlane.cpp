/*
 * Turns the pointer into a point on a plane and forwards the buttons' touches to the surface's own
 * virtual touch methods, so a derived surface handles both in one place. Awake settles the camera
 * before Start builds the plane from it.
 */
#include "screens/PassThroughPlane.h"

#include "engine/ClassInfo.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace wb {

void PassThroughPlane::Describe(ClassInfo<PassThroughPlane>& c) {
    WB_FIELD(c, customCamera);
    WB_OPERATION(c, MouseUpFromButton);
    WB_OPERATION(c, MouseDownFromButton);
    WB_OPERATION(c, MouseDragFromButton);
}

void PassThroughPlane::Awake() {
    if (!customCamera)
        customCamera = Camera::main();
}

bool PassThroughPlane::ShouldAcceptButtonDown() {
    return true;
}

void PassThroughPlane::Start() {
    Camera* cam = customCamera ? customCamera.get() : Camera::main();
    const Vec3 forward = cam != nullptr ? cam->forward() : Vec3(0, 0, 1);
    // Built once from the position at start; moving the object later does not move this plane.
    planeHit = Plane(forward, transform().position());
}

Vec3 PassThroughPlane::GetHitPoint() {
    return HitPointThrough(customCamera ? customCamera.get() : Camera::main());
}

Vec3 PassThroughPlane::HitPointThrough(const Camera* cam) const {
    if (cam == nullptr)
        return {};
    const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    float enter = 0;
    // A miss gives the same (0, 0, 0) as a hit at the origin, so callers cannot tell them apart.
    if (!planeHit.Raycast(ray, enter))
        return {};
    return ray.GetPoint(enter);
}

void PassThroughPlane::MouseUpFromButton() {
    OnMouseUp();
}
void PassThroughPlane::MouseDownFromButton() {
    OnMouseDown();
}
void PassThroughPlane::MouseDragFromButton() {
    OnMouseDrag();
}

} // namespace wb
