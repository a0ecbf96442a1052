#pragma once

#include "engine/Math.h"

namespace wb {

struct CameraView;
struct DrawItem;

// The geometry world renderers share: a rectangle in an object's own units, placed by the object's
// world matrix.
class WorldQuad {
public:
    // Sets the item's centre, size, rotation and mirroring for the rectangle of localSize centred on
    // localCenter. False when it is degenerate or lies wholly outside the view's clip rectangle.
    static bool Place(const CameraView& view, const Mat4& world, Vec2 localCenter, Vec2 localSize,
                      DrawItem& out);
    // The world-space box around the rectangle.
    static Bounds WorldBounds(const Mat4& world, Vec2 localCenter, Vec2 localSize);
};

} // namespace wb
