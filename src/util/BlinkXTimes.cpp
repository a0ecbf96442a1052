/*
 * Flickers a renderer through a chain of delayed calls: ShowThenBlink resets the count and shows
 * the renderer, and each Blink schedules the next until the limit is reached.
 */
#include "util/BlinkXTimes.h"

#include "engine/render/Renderer.h"

namespace wb {

void BlinkXTimes::Describe(ClassInfo<BlinkXTimes>& c) {
    WB_FIELD(c, intervalInSeconds);
    WB_FIELD(c, numberOfTimesToBlink);
    WB_STATE(c, blinkCount);
    WB_OPERATION(c, StartBlinking);
    WB_OPERATION(c, ShowThenBlink);
    WB_OPERATION(c, Blink);
}

void BlinkXTimes::ShowRenderer(bool show) {
    if (auto* renderer = GetComponent<Renderer>())
        renderer->SetEnabled(show);
}

void BlinkXTimes::StartBlinking() {
    ShowThenBlink(0);
}

void BlinkXTimes::ShowThenBlink(float seconds) {
    // Drops a Blink still pending from an earlier start; otherwise two chains would share
    // blinkCount and toggle against each other.
    CancelInvoke("Blink");
    blinkCount = 0;
    ShowRenderer(true);
    if (seconds > 0)
        Invoke("Blink", seconds);
    else
        Blink();
}

void BlinkXTimes::Blink() {
    ++blinkCount;
    auto* renderer = GetComponent<Renderer>();
    // With a limit of 3 the renderer is hidden, shown, then hidden, and nothing more is scheduled.
    if (blinkCount >= numberOfTimesToBlink) {
        if (renderer != nullptr)
            renderer->SetEnabled(false);
        return;
    }
    if (renderer != nullptr)
        renderer->SetEnabled(!renderer->enabled());
    Invoke("Blink", intervalInSeconds);
}

} // namespace wb
