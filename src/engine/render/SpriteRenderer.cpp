/*
 * Turns a sprite component into draw items for a camera. The local size and the pivot give a quad,
 * which WorldQuad places on the screen or in world space for bounds(). MakeDrawItem fills the main
 * picture, and AppendDrawItems may lay a second one over it.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/ClassInfo.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/WorldQuad.h"

#include <algorithm>

namespace wb {

void SpriteRenderer::Describe(ClassInfo<SpriteRenderer>& c) {
    WB_FIELD(c, sprite);
    WB_FIELD(c, color);
    WB_FIELD(c, flipX);
    WB_FIELD(c, flipY);
    WB_FIELD(c, drawMode);
    WB_FIELD(c, size);
    WB_FIELD(c, border);
    WB_FIELD(c, textureScale);
    WB_FIELD(c, textureOffset);
    WB_FIELD(c, secondSprite);
    WB_FIELD(c, secondTextureScale);
    WB_FIELD(c, secondTextureOffset);
    WB_FIELD(c, blend);
}

Vec2 SpriteRenderer::localSize() const {
    if (drawMode == SpriteDrawMode::Sliced)
        return size;
    return sprite ? sprite->worldSize() : Vec2();
}

namespace {
// From the object's origin to the quad's centre: pivot (0.5, 0) and size 2 × 4 give (0, 2).
Vec2 PivotOffset(const Sprite* sprite, Vec2 size) {
    const Vec2 pivot = sprite ? sprite->pivot : Vec2(0.5f, 0.5f);
    return {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
}

// The draw item's source rectangle (from the top left, y down) for a part of the picture given from
// its bottom left, y up; a part reaching past the picture is moved back inside it.
Rect SourceOf(Vec2 scale, Vec2 offset) {
    // The size is clamped first, so 1 - w and 1 - h can't go negative as upper bounds. Scale (0.5,
    // 0.25) with offset (0.75, 0) gives x = 0.5 and, after the y flip, a top of 0.75.
    const float w = std::clamp(scale.x, 0.0f, 1.0f), h = std::clamp(scale.y, 0.0f, 1.0f);
    const float x = std::clamp(offset.x, 0.0f, 1.0f - w), y = std::clamp(offset.y, 0.0f, 1.0f - h);
    return {x, 1.0f - y - h, w, h};
}
} // namespace

Bounds SpriteRenderer::bounds() const {
    const Vec2 s = localSize();
    return WorldQuad::WorldBounds(transform().localToWorldMatrix(), PivotOffset(sprite.get(), s), s);
}

bool SpriteRenderer::MakeDrawItem(const CameraView& view, const Mat4& world, DrawItem& out) const {
    if (!sprite || color.a <= 0)
        return false;
    const Vec2 s = localSize();
    out.kind = DrawKind::Sprite;
    out.flipX = flipX;
    out.flipY = flipY;
    // On false, `out` is already partly filled, so the caller has to drop it.
    if (!WorldQuad::Place(view, world, PivotOffset(sprite.get(), s), s, out))
        return false;
    out.sprite = sprite;
    out.color = color;
    out.source = SourceOf(textureScale, textureOffset);
    if (drawMode == SpriteDrawMode::Sliced && !border.empty()) {
        out.slice = border;
        // A sprite pixel is 1/pixelsPerUnit world units, scaled like the object's y axis.
        const float worldPerPixel = 1.0f / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 128.0f);
        // Screen pixels per local unit times units per sprite pixel: 300 pixels for a height of 2
        // at 100 pixels per unit gives 150 × 0.01 = 1.5.
        out.sliceScale = out.size.y / (s.y > 0 ? s.y : 1) * worldPerPixel;
    }
    return true;
}

void SpriteRenderer::AppendDrawItems(const CameraView& view, const Mat4& world,
                                     std::vector<DrawItem>& out) const {
    DrawItem item;
    if (!MakeDrawItem(view, world, item))
        return;
    const bool blended = secondSprite && blend > 0;
    out.push_back(std::move(item));
    if (!blended)
        return;
    // Copied from the list because `item` has been moved from. The copy keeps the quad, flips and
    // slice of the first.
    DrawItem second = out.back();
    second.sprite = secondSprite;
    second.source = SourceOf(secondTextureScale, secondTextureOffset);
    // The first picture keeps its full alpha and the second fades in over it: alpha 0.8 with blend
    // 0.25 gives 0.2.
    second.color.a *= std::min(blend, 1.0f);
    out.push_back(std::move(second));
}

} // namespace wb
