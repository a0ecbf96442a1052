#pragma once

#include "engine/ColorTarget.h"
#include "engine/FieldCodec.h"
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
//
// Simple drawing can show part of the picture stretched over the whole quad (the frames of a sprite
// sheet): `textureScale` is the share of the picture's width and height shown and `textureOffset` the
// corner of that part nearest the picture's bottom left, as fractions of the picture, y up like the
// world. Frame i of a sheet of c columns and r rows starts c-th and r-th fractions along.
//
// A second picture can be blended over the first (a cross-fade): with `blend` above 0 the quad is
// drawn again with `secondSprite` and its own scale and offset at `blend` times the colour's alpha.
// Over an opaque first picture the result is exactly the mix of the two by `blend`.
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

    // The part of the picture shown (simple drawing); (1, 1) and (0, 0) show all of it.
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};

    // The picture blended over the first one, by `blend` from 0 (not drawn) to 1 (fully over it).
    std::shared_ptr<Sprite> secondSprite;
    Vec2 secondTextureScale{1, 1};
    Vec2 secondTextureOffset{0, 0};
    float blend = 0;

    // The drawn size in the object's own units (before its scale).
    Vec2 localSize() const;
    Bounds bounds() const override;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    bool MakeDrawItem(const CameraView& view, const Mat4& world, DrawItem& out) const override;
    // The first picture's item, then the second picture's while it is blended in.
    void AppendDrawItems(const CameraView& view, const Mat4& world,
                         std::vector<DrawItem>& out) const override;
};

} // namespace wb

WB_ENUM_NAMES(wb::SpriteDrawMode, {wb::SpriteDrawMode::Simple, "Simple"},
              {wb::SpriteDrawMode::Sliced, "Sliced"})
