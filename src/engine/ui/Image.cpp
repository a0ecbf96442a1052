/*
 * Turns an image's rectangle, sprite, fill and tint into one draw item, or returns false when
 * there is nothing to draw. The rectangle is first fitted to the sprite's proportions, then cut by
 * the fill, and WorldQuad places what is left on the screen.
 */
#include "engine/ui/Image.h"

#include "engine/ClassInfo.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/render/WorldQuad.h"

namespace wb {

void Image::Describe(ClassInfo<Image>& c) {
    WB_FIELD(c, sprite);
    c.Field("imageType", &Image::type); // "type" names the component in scene files
    WB_FIELD(c, border);
    WB_FIELD(c, fillAmount);
    WB_FIELD(c, preserveAspect);
}

bool Image::MakeDrawItem(const UiDrawContext& context, DrawItem& out) const {
    const Color tint = drawColor();
    const float fill = Mathf::Clamp01(fillAmount);
    if (tint.a <= 0 || fill <= 0)
        return false;
    Rect r = context.rect;
    if (preserveAspect && sprite && sprite->widthPx > 0 && sprite->heightPx > 0 && r.height > 0) {
        const float aspect = sprite->widthPx / sprite->heightPx;
        // A square sprite in a 200 by 100 rectangle: 2 > 1, so the width becomes 100 and x moves
        // right by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r = Rect(r.x + (r.width - w) / 2, r.y, w, r.height);
        } else {
            const float h = r.width / aspect;
            r = Rect(r.x, r.y + (r.height - h) / 2, r.width, h);
        }
    }
    const Vec2 size(r.width * fill, r.height);
    const Vec2 center(r.x + size.x / 2, r.y + size.y / 2);
    out.kind = sprite ? DrawKind::Sprite : DrawKind::SolidRect;
    if (!WorldQuad::Place(context.screen, context.world, center, size, out))
        return false;
    out.color = tint;
    out.fillAmount = fill;
    if (sprite) {
        out.sprite = sprite;
        // The source is cut by the same share as the quad, so a partial fill crops the sprite
        // instead of squeezing it.
        out.source = Rect(0, 0, fill, 1);
        if (type == ImageType::Sliced && !border.empty()) {
            out.slice = border;
            // Measured on the height, because the fill has already shortened the width.
            out.sliceScale = r.height > 0 ? out.size.y / r.height : 1;
        }
    }
    return true;
}

} // namespace wb
