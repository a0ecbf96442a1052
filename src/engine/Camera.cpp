/*
 * Maps points between screen pixels, the viewport and the world, and keeps the list of live
 * cameras. Screen conversions go through viewport space, where 0 to 1 spans pixelRect(); on the
 * world side that span is a box twice orthographicSize high, placed by the transform. OnEnable and
 * OnDisable keep the list that main() searches and allCameras() copies.
 */
#include "engine/Camera.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/PointerSystem.h"
#include "engine/RunStatic.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

#include <algorithm>

namespace wb {

namespace {

// Live cameras in the order they came live; a new run starts with none.
RunStatic<std::vector<Camera*>> liveCameras;

// Gives 0 for a zero divisor, so an empty viewport or zero orthographicSize yields no infinities.
float Ratio(float a, float b) {
    return b != 0 ? a / b : 0.0f;
}

} // namespace

void Camera::Describe(ClassInfo<Camera>& c) {
    WB_FIELD(c, orthographicSize);
    WB_FIELD(c, rect);
    WB_FIELD(c, depth);
    WB_FIELD(c, backgroundColor);
    WB_FIELD(c, clearBackground);
    WB_FIELD(c, cullingMask);
    WB_FIELD(c, nearClipPlane);
    WB_FIELD(c, farClipPlane);
    WB_FIELD(c, orthographic);
}

void Camera::OnEnable() {
    // Pointer events need a camera to look through, so the first live camera brings them in.
    Engine::Current().System<PointerSystem>();
    auto& list = liveCameras.get();
    // The check keeps a camera from being listed twice if it is enabled again without a disable.
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void Camera::OnDisable() {
    std::erase(liveCameras.get(), this);
}

Camera::~Camera() {
    // The list holds raw pointers, so a camera must leave it before its memory goes, even if
    // OnDisable did not run.
    std::erase(liveCameras.get(), this);
}

Rect Camera::pixelRect() const {
    // Only read the screen: a camera asked from inside a frame step must not create engine state.
    const ScreenSystem* screen = Engine::Current().FindSystem<ScreenSystem>();
    const float w = static_cast<float>(screen != nullptr ? screen->width : ScreenSystem::DEFAULT_WIDTH);
    const float h = static_cast<float>(screen != nullptr ? screen->height : ScreenSystem::DEFAULT_HEIGHT);
    // Edges are clamped, not the size: on a screen 800 wide, x = -0.25 with width 1 runs from -200
    // to 600 and becomes 0 to 600.
    const float x0 = Mathf::Clamp(rect.x * w, 0.0f, w);
    const float x1 = Mathf::Clamp((rect.x + rect.width) * w, 0.0f, w);
    const float y0 = Mathf::Clamp(rect.y * h, 0.0f, h);
    const float y1 = Mathf::Clamp((rect.y + rect.height) * h, 0.0f, h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::cameraToWorld() const {
    // The fixed unit scale keeps the matrix invertible and forward() at length one.
    return Mat4::TRS(transform().position(), transform().eulerAngles(), Vec3::One());
}

Vec3 Camera::forward() const {
    return cameraToWorld().MultiplyVector({0, 0, 1});
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const Rect r = pixelRect();
    return {Ratio(screen.x - r.x, r.width), Ratio(screen.y - r.y, r.height), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const float height = 2 * orthographicSize;
    // With orthographicSize 5 the height is 10, so viewport y 0.75 lies 2.5 above the centre.
    const Vec3 local{(viewport.x - 0.5f) * height * aspect(), (viewport.y - 0.5f) * height, viewport.z};
    return cameraToWorld().MultiplyPoint(local);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 local = cameraToWorld().Inverse().MultiplyPoint(world);
    const float height = 2 * orthographicSize;
    return {Ratio(local.x, height * aspect()) + 0.5f, Ratio(local.y, height) + 0.5f, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return {ScreenToWorldPoint({screen.x, screen.y, 0}), forward()};
}

Camera* Camera::main() {
    // The tag is tested on each call, so a retagged camera counts at once; depth plays no part.
    for (Camera* c : liveCameras.get()) {
        if (c->CompareTag("MainCamera"))
            return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = liveCameras.get();
    // Sorts the copy, because main() depends on the live list's own order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

} // namespace wb
