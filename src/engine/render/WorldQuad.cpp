#include "engine/render/WorldQuad.h"

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace wb {

bool WorldQuad::Place(const CameraView& view, const Mat4& world, Vec2 localCenter, Vec2 localSize,
                      DrawItem& out) {
    const Vec2 ax = view.ToScreenVector(Vec3(world.m[0], world.m[1], 0));
    const Vec2 ay = view.ToScreenVector(Vec3(world.m[4], world.m[5], 0));
    const float lx = ax.Length(), ly = ay.Length();
    const float w = lx * std::fabs(localSize.x), h = ly * std::fabs(localSize.y);
    if (!(w > 0) || !(h > 0))
        return false;
    const Vec3 c = world.MultiplyPoint(Vec3(localCenter.x, localCenter.y, 0));
    out.center = view.ToScreen(c);
    out.size = {w, h};
    // On a y-down screen an unmirrored picture has a negative determinant; a positive one means the
    // object's scale mirrors it, shown as a vertical flip of the picture turned by the x axis' angle.
    const float det = ax.x * ay.y - ax.y * ay.x;
    bool mirrored = det > 0;
    if (localSize.x < 0)
        mirrored = !mirrored;
    if (localSize.y < 0)
        mirrored = !mirrored;
    float angle = std::atan2(ax.y, ax.x) * Mathf::Rad2Deg;
    if (localSize.x < 0)
        angle += 180;
    if (mirrored)
        out.flipY = !out.flipY;
    if (std::fabs(angle) < 1e-4f)
        angle = 0;
    out.rotation = angle;

    // Reject what cannot touch the clip rectangle, by the rotated quad's bounding box.
    const float rad = angle * Mathf::Deg2Rad;
    const float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    const float hx = (cs * w + sn * h) / 2, hy = (sn * w + cs * h) / 2;
    const Rect& clip = view.clip;
    return out.center.x + hx >= clip.x && out.center.x - hx <= clip.xMax() && out.center.y + hy >= clip.y &&
           out.center.y - hy <= clip.yMax();
}

Bounds WorldQuad::WorldBounds(const Mat4& world, Vec2 localCenter, Vec2 localSize) {
    const float hx = localSize.x / 2, hy = localSize.y / 2;
    Vec3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = world.MultiplyPoint(
            Vec3(localCenter.x + ((i & 1) ? hx : -hx), localCenter.y + ((i & 2) ? hy : -hy), 0));
        lo = Vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    Bounds b;
    b.center = (lo + hi) / 2;
    b.extents = (hi - lo) / 2;
    return b;
}

} // namespace wb
