/*
 * Starts a linear colour tween on the sprite, at Start and on each Retint. A running count tells
 * the newest tween from older ones, which may still be stepping.
 */
#include "util/SpriteTinter.h"

#include "engine/Tween.h"
#include "engine/render/SpriteRenderer.h"

namespace wb {

void SpriteTinter::Describe(ClassInfo<SpriteTinter>& c) {
    WB_FIELD(c, targetColorTint);
    WB_FIELD(c, tweenDuration);
}

void SpriteTinter::Start() {
    Tint();
}

void SpriteTinter::Retint(Color color) {
    targetColorTint = color;
    Tint();
}

void SpriteTinter::Tint() {
    auto* sprite = GetComponent<SpriteRenderer>();
    if (sprite == nullptr || targetColorTint.a == 0)
        return;
    // A new tint takes over from one still running: the older tween's steps are ignored.
    const int tint = ++tintCount_;
    // Starts from the sprite's present colour, so a retint halfway continues from the blend
    // without a jump. The callback holds Refs because the sprite or this component may go before
    // the tween ends.
    Tween::ValueTo(gameObject(), sprite->color, targetColorTint,
                   {.time = tweenDuration, .ease = Ease::Linear},
                   [self = Ref<SpriteTinter>(this), tinted = Ref<SpriteRenderer>(sprite), tint](Color c) {
                       SpriteRenderer* s = tinted.get();
                       if (s != nullptr && self && self->tintCount_ == tint)
                           s->color = c;
                   });
}

} // namespace wb
