#pragma once

#include "engine/Component.h"
#include "engine/LayerMask.h"
#include "engine/Math.h"

#include <vector>

namespace wb {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An orthographic view of the world, looking down its +z axis (the usual 2D set-up puts the camera at
// z = -10 looking at the scene on z = 0). Only the camera's position and rotation count; its scale
// does not. The main camera is the first live camera tagged "MainCamera".
//
// The viewport rect is normalised (0..1 of the screen) and kept exactly as set, even beyond the
// screen. What is drawn and picked is pixelRect(): that rect times the screen size, clamped to the
// screen. The aspect and every screen mapping use the clamped rect, so what the camera maps is what
// the player sees.
class Camera : public Component {
    WB_COMPONENT(Camera, Component)
public:
    static void Describe(ClassInfo<Camera>& c);

    float orthographicSize = 5; // half the viewport's height in world units
    Rect rect{0, 0, 1, 1};
    float depth = 0; // cameras draw in depth order; the higher one's objects are picked first
    Color backgroundColor{0.486f, 0.78f, 0.949f, 1};
    bool clearBackground = true;
    // The layers of the objects it draws and picks.
    LayerMask cullingMask = LayerMask::Everything();
    // Distances along the view direction that are drawn and picked.
    float nearClipPlane = -100, farClipPlane = 100;
    // Every camera draws orthographically; the flag is there for code that chooses cameras by it.
    bool orthographic = true;

    // Width over height of pixelRect(); 1 when that rect is empty.
    float aspect() const;
    // The viewport in screen pixels, clamped to the screen (origin bottom left).
    Rect pixelRect() const;
    // Screen pixels (origin bottom left) to world. The input's z is the distance from the camera
    // along its view direction: z = 10 from a camera at z = -10 gives world z = 0.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // World to screen pixels; z is the distance from the camera along its view direction.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // From the camera plane through the screen point along the view direction (unit length); the
    // input's z is ignored.
    Ray ScreenPointToRay(Vec3 screen) const;
    // The unit view direction in world space.
    Vec3 forward() const;

    static Camera* main();
    // Every active, enabled camera, lowest depth first; equal depths keep the order they came live.
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    Mat4 cameraToWorld() const;
};

} // namespace wb
