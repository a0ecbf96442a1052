/*
 * Alternates a set of cross-fading sprites between two pictures each. Start records the day
 * pictures and schedules the first Turn; each Turn flips `isEvening`, starts the fades and
 * schedules the next, which keeps the cycle going.
 */
#include "util/TimeOfDayCycle.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "util/CrossFade.h"

#include <algorithm>

namespace wb {

void TimeOfDayCycle::Describe(ClassInfo<TimeOfDayCycle>& c) {
    WB_FIELD(c, fades);
    WB_FIELD(c, eveningPictures);
    WB_FIELD(c, holdSeconds);
    WB_STATE(c, isEvening);
    WB_OPERATION(c, Turn);
}

void TimeOfDayCycle::Start() {
    if (fades.size() != eveningPictures.size())
        Debug::LogError("TimeOfDayCycle on ", gameObject()->path(), ": ", fades.size(), " fades but ",
                        eveningPictures.size(), " evening pictures");
    for (const Ref<CrossFade>& fade : fades) {
        const SpriteRenderer* sprite = fade ? fade->GetComponent<SpriteRenderer>() : nullptr;
        // A null is stored for a missing fade or sprite too, so the indices stay in step with
        // `fades`.
        dayPictures_.push_back(sprite != nullptr ? sprite->sprite : nullptr);
    }
    Invoke("Turn", holdSeconds);
}

void TimeOfDayCycle::Turn() {
    isEvening = !isEvening;
    float fadeSeconds = 0;
    for (size_t i = 0; i < fades.size() && i < eveningPictures.size(); ++i) {
        CrossFade* fade = fades[i].get();
        if (fade == nullptr)
            continue;
        fade->CrossFadeTo(isEvening ? eveningPictures[i] : dayPictures_[i], Vec2(0, 0), Vec2(1, 1));
        // A fade takes 1 / BlendSpeed seconds, and the longest one is added so the hold counts
        // from its end: speed 0.5 with a hold of 20 gives 22. The test avoids dividing by zero.
        if (fade->BlendSpeed > 0)
            fadeSeconds = std::max(fadeSeconds, 1 / fade->BlendSpeed);
    }
    Invoke("Turn", holdSeconds + fadeSeconds);
}

} // namespace wb
