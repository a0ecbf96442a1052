#pragma once

namespace wb {

struct DrawList;

// Turns the current run's scene into the frame's draw list. Only the renderer calls it, once per
// drawn frame; a headless run that draws nothing never pays for it.
//
// Each camera draws the renderers on the layers of its culling mask. Order: cameras by depth (lowest
// first). Within a camera: sorting layer, then sorting order, then distance (farther z first), then
// creation order. Then the screen-space canvases by their sorting order, each in hierarchy order (a
// parent before its children).
class DrawListBuilder {
public:
    static void Build(DrawList& out);
};

} // namespace wb
