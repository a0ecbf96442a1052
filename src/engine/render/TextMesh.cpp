/*
 * Lays out a text for two uses: bounds measure it at a fixed pixel size and scale the result,
 * while drawing uses the size it has on screen. Both go through BlockAt, each with its own cache,
 * so the two sizes do not evict each other. MakeDrawItem then places the block with WorldQuad and
 * copies its lines and style into the draw item.
 */
#include "engine/render/TextMesh.h"

#include "engine/ClassInfo.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldQuad.h"

namespace wb {

namespace {
// The size bounds are measured at; the measurer scales linearly enough for layout purposes.
constexpr float MEASURE_SIZE = 64;
} // namespace

void TextMesh::Describe(ClassInfo<TextMesh>& c) {
    WB_FIELD(c, text);
    WB_FIELD(c, fontName);
    WB_FIELD(c, characterSize);
    WB_FIELD(c, lineSpacing);
    WB_FIELD(c, wrapWidth);
    WB_FIELD(c, anchor);
    WB_FIELD(c, alignment);
    WB_FIELD(c, color);
    WB_FIELD(c, outlineColor);
    WB_FIELD(c, outlineWidth);
    WB_FIELD(c, shadowColor);
    WB_FIELD(c, shadowOffset);
}

// Lays the text out again when any input of the layout differs from the cached one; colours and
// anchor are not among them. At 64 pixels, a wrapWidth of 4 with a characterSize of 0.5 becomes
// 512 pixels. The reference stays tied to `cache`, and the next call with it may change the block.
const TextBlock& TextMesh::BlockAt(Layout& cache, float pixelSize) const {
    // characterSize own units are pixelSize pixels, so the wrap scales with them.
    const float wrapPixels = wrapWidth > 0 && characterSize > 0 ? wrapWidth * pixelSize / characterSize : 0;
    if (cache.pixelSize != pixelSize || cache.spacing != lineSpacing || cache.wrap != wrapPixels ||
        cache.text != text || cache.font != fontName) {
        cache.block =
            TextLayout::Layout(text, fontName, pixelSize, wrapPixels, lineSpacing, RenderSystem::Measurer());
        cache.text = text;
        cache.font = fontName;
        cache.pixelSize = pixelSize;
        cache.spacing = lineSpacing;
        cache.wrap = wrapPixels;
    }
    return cache.block;
}

Vec2 TextMesh::localSize() const {
    if (text.empty() || characterSize <= 0)
        return {};
    const TextBlock& b = BlockAt(measured_, MEASURE_SIZE);
    // Own units per measured pixel: with a characterSize of 0.5 a block 256 pixels wide is 2 units
    // wide.
    const float k = characterSize / MEASURE_SIZE;
    return {b.width * k, b.height * k};
}

Vec2 TextMesh::LocalCenter(Vec2 s) const {
    // The signs differ because AnchorY counts downwards while the object's y points up. UpperLeft
    // gives (0.5, -0.5) times the size, a block to the right of and below the object.
    return {(0.5f - AnchorX(anchor)) * s.x, (AnchorY(anchor) - 0.5f) * s.y};
}

Bounds TextMesh::bounds() const {
    const Vec2 s = localSize();
    return WorldQuad::WorldBounds(transform().localToWorldMatrix(), LocalCenter(s), s);
}

bool TextMesh::MakeDrawItem(const CameraView& view, const Mat4& world, DrawItem& out) const {
    if (text.empty() || characterSize <= 0 || color.a <= 0)
        return false;
    // Screen pixels per own unit along the object's x and y axes, its scale included.
    const float lx = view.ToScreenVector(Vec3(world.m[0], world.m[1], 0)).Length();
    const float ly = view.ToScreenVector(Vec3(world.m[4], world.m[5], 0)).Length();
    const float pixelSize = characterSize * ly;
    // Written as negated comparisons so that NaN is rejected too.
    if (!(pixelSize > 0.5f) || !(lx > 0))
        return false;
    const TextBlock& b = BlockAt(drawn_, pixelSize);
    // Place multiplies by lx and ly again, so the quad comes out at the block's pixel size even
    // when the scale is uneven.
    const Vec2 s(b.width / lx, b.height / ly);
    // A text anchored at its middle is centred on what it shows, not on its line boxes.
    Vec2 center = LocalCenter(s);
    if (AnchorY(anchor) == 0.5f)
        center.y -= b.InkCentreOffset() / ly;
    out.kind = DrawKind::Text;
    if (!WorldQuad::Place(view, world, center, s, out))
        return false;
    // Text is never drawn mirrored: a flipped object still reads left to right.
    out.flipX = out.flipY = false;
    out.color = color;
    out.text = b.lines;
    out.font = fontName;
    out.pixelSize = pixelSize;
    out.lineHeight = b.lineHeight;
    out.align = alignment;
    // The quad is as tall as the block and any centring is already in `center`, so lines start at
    // its top.
    out.valign = VerticalAlign::Top;
    out.SetTextEffects(outlineColor, outlineWidth, shadowColor, shadowOffset, lx, ly);
    return true;
}

} // namespace wb
