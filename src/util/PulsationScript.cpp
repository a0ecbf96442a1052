/*
 * Runs a loop of two tweens that keep each other going: Start schedules Grow, Grow's completion
 * calls ShrinkBack, and ShrinkBack schedules the next Grow. Pulsate is a separate routine outside
 * that loop.
 */
#include "util/PulsationScript.h"

#include "engine/Random.h"
#include "engine/Tween.h"

namespace wb {

void PulsationScript::Describe(ClassInfo<PulsationScript>& c) {
    WB_FIELD(c, speed);
    WB_FIELD(c, delayTime);
    WB_FIELD(c, targetScale);
    WB_STATE(c, originalScale);
    c.Operation("Grow", &PulsationScript::Grow);
    c.Operation("ShrinkBack", &PulsationScript::ShrinkBack);
    WB_OPERATION(c, Pulsate);
}

void PulsationScript::Start() {
    originalScale = transform().localScale();
    Invoke("Grow", delayTime);
}

void PulsationScript::Grow() {
    Tween::ScaleTo(gameObject(), {.x = targetScale,
                                  .y = targetScale,
                                  .time = speed,
                                  .ease = Ease::InOutSine,
                                  .onComplete = "ShrinkBack"});
}

void PulsationScript::ShrinkBack() {
    Tween::ScaleTo(gameObject(),
                   {.x = originalScale.x, .y = originalScale.y, .time = speed, .ease = Ease::InOutSine});
    // The wait overlaps the shrinking: with a delay of 2 and a speed of 0.5 the object rests for
    // 1.5 seconds, and a delay below `speed` would start growing before the shrink ends.
    Invoke("Grow", delayTime);
}

Routine PulsationScript::Pulsate(float frequency) {
    while (true) {
        // A larger `frequency` means longer punches: 4 gives lengths from 0.5 to 2 seconds.
        const float seconds = Random::Range(0.5f, frequency * 0.5f);
        Tween::PunchScale(gameObject(), {.amount = Vec3(0.8f, 0.8f, 1), .time = seconds});
        co_await WaitForSeconds(seconds);
    }
}

} // namespace wb
