#pragma once

#include "engine/Camera.h"
#include "engine/Physics.h"
#include "screens/IButtonHandler.h"

namespace wb {

// A touch surface under a list of buttons: it turns the pointer into a point on its plane and takes
// the press, drag and release of the buttons that sit on it, so that dragging across a button moves
// the list instead of clicking it. This base moves nothing; scrolling surfaces derive from it.
class PassThroughPlane : public IButtonHandler {
    WB_COMPONENT(PassThroughPlane, IButtonHandler)
public:
    static void Describe(ClassInfo<PassThroughPlane>& c);

    Plane planeHit;           // through the surface, facing the camera axis; built at start
    Ref<Camera> customCamera; // the main camera unless the scene names one

    void Awake() override;
    // A button on the surface treats a valid release as a click only while this holds; a surface
    // that has just been scrolled answers false.
    virtual bool ShouldAcceptButtonDown();
    void Start() override;
    // Where the pointer's ray meets planeHit; (0, 0, 0) when it misses.
    virtual Vec3 GetHitPoint();

    // The surface's own touch steps; nothing in the base.
    void OnMouseDown() override {}
    void OnMouseDrag() override {}
    void OnMouseUp() override {}

    // Buttons on the surface pass their touch on through these.
    virtual void MouseUpFromButton();
    virtual void MouseDownFromButton();
    virtual void MouseDragFromButton();

protected:
    // Where the camera's ray through the pointer meets planeHit; (0, 0, 0) without a camera or a hit.
    Vec3 HitPointThrough(const Camera* cam) const;
};

} // namespace wb
