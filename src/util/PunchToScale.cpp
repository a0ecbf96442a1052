/*
 * Plays a two-part scale punch: StartPunching jumps to a given scale and tweens to an enlarged or
 * reduced target, and Restore, called on completion, tweens back to the scale saved in Awake.
 */
#include "util/PunchToScale.h"

#include "engine/Tween.h"

namespace wb {

void PunchToScale::Describe(ClassInfo<PunchToScale>& c) {
    WB_FIELD(c, punchRatio);
    WB_FIELD(c, punchTimeInSecond);
    WB_FIELD(c, restoringTimeInSecond);
    WB_STATE(c, originalScale);
    WB_OPERATION(c, StartPunching);
    c.Operation("Restore", &PunchToScale::Restore);
}

void PunchToScale::Awake() {
    // Saved once, so a punch started during another still returns to the true resting scale.
    originalScale = transform().localScale();
}

void PunchToScale::StartPunching(float fromScale) {
    transform().SetLocalScale(Vec3(fromScale, fromScale, originalScale.z));
    // A resting scale of 2 and a ratio of 1.2 give a peak of 2.4; z stays unchanged.
    Tween::ScaleTo(gameObject(), {.scale = Vec3(originalScale.x * punchRatio, originalScale.y * punchRatio,
                                                originalScale.z),
                                  .time = punchTimeInSecond,
                                  .ease = Ease::OutQuad,
                                  .onComplete = "Restore"});
}

void PunchToScale::Restore() {
    Tween::ScaleTo(gameObject(),
                   {.scale = originalScale, .time = restoringTimeInSecond, .ease = Ease::OutBack});
}

} // namespace wb
