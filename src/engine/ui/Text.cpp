/*
 * Lays out a label's text and fills the draw item that shows it. Both block() and MakeDrawItem()
 * get their layout from Cached(), the first at scale 1 for measuring in canvas units, the second
 * at the real screen scale. Each has its own cache, so measuring and drawing in the same frame do
 * not push out each other's layout.
 */
#include "engine/ui/Text.h"

#include "engine/ClassInfo.h"
#include "engine/Math.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldQuad.h"
#include "engine/ui/RectTransform.h"

namespace wb {

void Text::Describe(ClassInfo<Text>& c) {
    WB_FIELD(c, text);
    WB_FIELD(c, fontName);
    WB_FIELD(c, fontSize);
    WB_FIELD(c, alignment);
    WB_FIELD(c, lineSpacing);
    WB_FIELD(c, wrap);
    WB_FIELD(c, resizeTextForBestFit);
    WB_FIELD(c, resizeTextMinSize);
    WB_FIELD(c, resizeTextMaxSize);
    WB_FIELD(c, outlineColor);
    WB_FIELD(c, outlineWidth);
    WB_FIELD(c, shadowColor);
    WB_FIELD(c, shadowOffset);
}

// The box is in pixels at pixelScale. The returned reference points into the cache, so its
// contents change at the next call that has to lay out again. A new input to the layout must be
// added both to the comparison and to the copies below, or the label keeps its old layout; colors,
// outline and shadow are left out because the layout does not use them.
const TextBlock& Text::Cached(Cache& cache, float pixelScale, Vec2 box) const {
    // Laid out again only when something it depends on changed: most labels are still most frames.
    if (cache.scale != pixelScale || cache.box.x != box.x || cache.box.y != box.y || cache.size != fontSize ||
        cache.spacing != lineSpacing || cache.wrap != wrap || cache.bestFit != resizeTextForBestFit ||
        cache.minSize != resizeTextMinSize || cache.maxSize != resizeTextMaxSize || cache.text != text ||
        cache.font != fontName) {
        const TextMeasurer& m = RenderSystem::Measurer();
        if (resizeTextForBestFit) {
            // Best fit picks a whole canvas size, then lays that out at the screen's pixel size.
            const TextBlock fit =
                TextLayout::BestFit(text, fontName, resizeTextMinSize, resizeTextMaxSize, box.x / pixelScale,
                                    box.y / pixelScale, wrap, lineSpacing, m);
            // At pixelScale 2 a box of 400 by 100 pixels is fitted as 200 by 50 units; if size 30
            // fits, the text is laid out at 60 pixels. A wrap width of 0 means no wrapping.
            cache.block = TextLayout::Layout(text, fontName, fit.pixelSize * pixelScale, wrap ? box.x : 0,
                                             lineSpacing, m);
        } else {
            cache.block = TextLayout::Layout(text, fontName, static_cast<float>(fontSize) * pixelScale,
                                             wrap ? box.x : 0, lineSpacing, m);
        }
        cache.text = text;
        cache.font = fontName;
        cache.scale = pixelScale;
        cache.box = box;
        cache.size = fontSize;
        cache.spacing = lineSpacing;
        cache.wrap = wrap;
        cache.bestFit = resizeTextForBestFit;
        cache.minSize = resizeTextMinSize;
        cache.maxSize = resizeTextMaxSize;
    }
    return cache.block;
}

const TextBlock& Text::block() const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt != nullptr ? rt->rect() : Rect(0, 0, 0, 0);
    return Cached(unitCache_, 1, Vec2(r.width, r.height));
}

// The width on one unwrapped line at fontSize, even when best fit is on. This bypasses the caches,
// so each call does a full layout, while preferredHeight() follows the current rectangle, wrapping
// and best fit.
float Text::preferredWidth() const {
    return TextLayout::Layout(text, fontName, static_cast<float>(fontSize), 0, lineSpacing,
                              RenderSystem::Measurer())
        .width;
}

float Text::preferredHeight() const {
    return block().height;
}

bool Text::MakeDrawItem(const UiDrawContext& context, DrawItem& out) const {
    const Color tint = drawColor();
    if (text.empty() || tint.a <= 0 || fontSize <= 0)
        return false;
    // The lengths on screen of one canvas unit along the rectangle's own x and y axes, so scale
    // and rotation are both accounted for. The negated tests below reject NaN as well as zero,
    // before ly is used as a divisor.
    const float lx = context.screen.ToScreenVector(Vec3(context.world.m[0], context.world.m[1], 0)).Length();
    const float ly = context.screen.ToScreenVector(Vec3(context.world.m[4], context.world.m[5], 0)).Length();
    if (!(lx > 0) || !(ly > 0))
        return false;
    const Rect& r = context.rect;
    const TextBlock& b = Cached(pixelCache_, ly, Vec2(r.width * lx, r.height * ly));
    if (b.pixelSize < 0.5f)
        return false;
    const float v = AnchorY(alignment);
    const VerticalAlign valign =
        v < 0.25f ? VerticalAlign::Top : (v < 0.75f ? VerticalAlign::Middle : VerticalAlign::Bottom);
    // A centred text is centred on what it shows, not on its line boxes.
    Vec2 center = r.center();
    // The ink offset is in pixels and center in canvas units: 6 pixels at ly = 2 move it by 3.
    if (valign == VerticalAlign::Middle)
        center.y -= b.InkCentreOffset() / ly;
    out.kind = DrawKind::Text;
    // Some of out is already written when this fails, so the caller may use it only after a true
    // result.
    if (!WorldQuad::Place(context.screen, context.world, center, Vec2(r.width, r.height), out))
        return false;
    out.flipX = out.flipY = false;
    out.color = tint;
    out.text = b.lines;
    out.font = fontName;
    out.pixelSize = b.pixelSize;
    out.lineHeight = b.lineHeight;
    out.align = AlignmentOf(alignment);
    out.valign = valign;
    out.wrapWidth = wrap ? r.width * lx : 0;
    out.SetTextEffects(outlineColor, outlineWidth, shadowColor, shadowOffset, lx, ly);
    return true;
}

} // namespace wb
