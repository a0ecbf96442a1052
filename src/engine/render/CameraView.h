#pragma once

#include "engine/Math.h"

namespace wb {

class Camera;

// How one camera maps the world onto the screen for one frame: world x, y to screen pixels with the
// origin at the top left and y down, and the part of the screen it may draw on.
struct CameraView {
    // screen = (a·x + b·y + tx, c·x + d·y + ty)
    float a = 1, b = 0, c = 0, d = -1, tx = 0, ty = 0;
    Rect clip; // the viewport clamped to the screen; x, y = top-left corner

    Vec2 ToScreen(Vec3 world) const {
        return {a * world.x + b * world.y + tx, c * world.x + d * world.y + ty};
    }
    Vec2 ToScreenVector(Vec3 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    // Screen pixels per world unit.
    float pixelsPerUnit() const { return std::sqrt(a * a + c * c); }

    // The view of a camera on a screen of the given height in pixels.
    static CameraView Of(const Camera& camera, int screenWidth, int screenHeight);
};

} // namespace wb
