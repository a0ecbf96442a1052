#pragma once

#include "engine/Math.h"

#include <filesystem>
#include <memory>
#include <string>

namespace wb {

struct Texture2D;

// A picture by name. Its size in world units is its pixel size over pixelsPerUnit (128 px to a unit);
// the back end rasterises the file at the size it is drawn.
struct Sprite {
    // The largest side a picture may declare; larger ones are scaled down to it, keeping their shape.
    static constexpr float MAX_SIZE_PX = 4096;

    std::string name;
    std::filesystem::path file;
    float widthPx = 128, heightPx = 128;
    float pixelsPerUnit = 128;
    Vec2 pivot{0.5f, 0.5f};

    Vec2 worldSize() const { return {widthPx / pixelsPerUnit, heightPx / pixelsPerUnit}; }

    // A sprite of the whole picture, with its pivot as a fraction of its size (the middle by default).
    static std::shared_ptr<Sprite> Create(const Texture2D& texture, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);
};

} // namespace wb
