#pragma once

#include "engine/Math.h"

namespace wb {

// A component whose colour and alpha animation clips and colour tweens can drive (sprite renderers,
// text meshes, UI images and texts).
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

} // namespace wb
