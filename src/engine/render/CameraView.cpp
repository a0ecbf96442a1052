#include "engine/render/CameraView.h"

#include "engine/Camera.h"

namespace wb {

CameraView CameraView::Of(const Camera& camera, int screenWidth, int screenHeight) {
    // Three points pin down the camera's affine map, so the drawing agrees with the camera's own
    // world-to-screen conversion whatever it does.
    const Vec3 o = camera.WorldToScreenPoint(Vec3(0, 0, 0));
    const Vec3 ex = camera.WorldToScreenPoint(Vec3(1, 0, 0)) - o;
    const Vec3 ey = camera.WorldToScreenPoint(Vec3(0, 1, 0)) - o;
    const float h = static_cast<float>(screenHeight);
    CameraView view;
    view.a = ex.x;
    view.b = ey.x;
    view.c = -ex.y;
    view.d = -ey.y;
    view.tx = o.x;
    view.ty = h - o.y;
    Rect r = camera.pixelRect();
    const float x0 = Mathf::Clamp(r.x, 0.0f, static_cast<float>(screenWidth));
    const float x1 = Mathf::Clamp(r.xMax(), 0.0f, static_cast<float>(screenWidth));
    const float y0 = Mathf::Clamp(r.y, 0.0f, h);
    const float y1 = Mathf::Clamp(r.yMax(), 0.0f, h);
    view.clip = Rect(x0, h - y1, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    return view;
}

} // namespace wb
