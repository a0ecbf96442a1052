/*
 * Fades a sprite up to a colour and back to transparent black with two chained tweens.
 * FadeInThenOut starts the first, whose completion calls FadeBackOut to wait and run the second;
 * both write the sprite through OnColorUpdated. The tweens belong to this object, so stopping its
 * tweens ends the whole sequence.
 */
#include "screens/SpriteFaderScript.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/render/SpriteRenderer.h"

namespace wb {

namespace {
constexpr Color CLEAR{0, 0, 0, 0};
}

void SpriteFaderScript::Describe(ClassInfo<SpriteFaderScript>& c) {
    WB_FIELD(c, targetSpriteRenderer);
    WB_FIELD(c, targetColor);
    WB_FIELD(c, tweenDuration);
    WB_FIELD(c, delayInBetween);
    WB_OPERATION(c, FadeOut);
    WB_OPERATION(c, FadeInThenOut);
}

void SpriteFaderScript::Awake() {
    if (!targetSpriteRenderer)
        targetSpriteRenderer = GetComponent<SpriteRenderer>();
}

Color SpriteFaderScript::CurrentColor() const {
    return targetSpriteRenderer ? targetSpriteRenderer->color : CLEAR;
}

void SpriteFaderScript::OnColorUpdated(Color color) {
    if (SpriteRenderer* sprite = targetSpriteRenderer.get())
        sprite->color = color;
}

void SpriteFaderScript::FadeOut() {
    // The stop comes first: a tween still running would overwrite the clear colour on its next
    // step.
    Tween::Stop(gameObject());
    OnColorUpdated(CLEAR);
}

void SpriteFaderScript::FadeInThenOut() {
    // A fade asked for while one runs starts again from the colour on screen.
    Tween::Stop(gameObject());
    // The callbacks hold a Ref and test it, so a step that comes after the fader is gone does
    // nothing.
    const Ref<SpriteFaderScript> self(this);
    Tween::ValueTo(gameObject(), CurrentColor(), targetColor,
                   {.time = tweenDuration,
                    .ease = Ease::Linear,
                    .onCompleteFn =
                        [self] {
                            if (SpriteFaderScript* fader = self.get())
                                fader->FadeBackOut();
                        }},
                   [self](Color c) {
                       if (SpriteFaderScript* fader = self.get())
                           fader->OnColorUpdated(c);
                   });
}

// The delay is the hold at full colour. With the default fields the sequence lasts 3 + 3 + 3 = 9
// seconds.
void SpriteFaderScript::FadeBackOut() {
    const Ref<SpriteFaderScript> self(this);
    Tween::ValueTo(gameObject(), CurrentColor(), CLEAR,
                   {.time = tweenDuration, .delay = delayInBetween, .ease = Ease::Linear}, [self](Color c) {
                       if (SpriteFaderScript* fader = self.get())
                           fader->OnColorUpdated(c);
                   });
}

} // namespace wb
