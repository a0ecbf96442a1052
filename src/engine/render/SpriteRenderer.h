#pragma once

#include "engine/ColorTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SliceBorder.h"

#include <memory>

namespace wb {

struct Sprite;

enum class SpriteDrawMode {
    Simple, // the sprite at its own size (pixel size over 128 px per unit), times the object's scale
    Sliced, // stretched to `size` world units; with a `border`, drawn as a nine-slice
};

// A picture in the world: the sprite at the object's position, rotation and scale, its pivot on the
// object's origin.
class SpriteRenderer : public Renderer, public ColorTarget {
    WB_COMPONENT(SpriteRenderer, Renderer)
public:
    static void Describe(ClassInfo<SpriteRenderer>& c);

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};    // world units, used when sliced
    SliceBorder border; // sprite pixels, used when sliced

    // The drawn size in the object's own units (before its scale).
    Vec2 localSize() const;
    Bounds bounds() const override;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    bool MakeDrawItem(const CameraView& view, const Mat4& world, DrawItem& out) const override;
};

} // namespace wb

WB_ENUM_NAMES(wb::SpriteDrawMode, {wb::SpriteDrawMode::Simple, "Simple"},
              {wb::SpriteDrawMode::Sliced, "Sliced"})
