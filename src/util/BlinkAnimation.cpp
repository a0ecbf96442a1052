/*
 * Steps a sprite's texture window through the cells of a sheet. Start sizes the window to one
 * cell, Blink arms the run, and FixedUpdate counts `delay` down and moves `frame` on, with
 * ShowFrame turning that number into an offset.
 */
#include "util/BlinkAnimation.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace wb {

void BlinkAnimation::Describe(ClassInfo<BlinkAnimation>& c) {
    WB_FIELD(c, columns);
    WB_FIELD(c, rows);
    WB_FIELD(c, rate);
    WB_FIELD(c, delay);
    WB_STATE(c, isBlinking);
    WB_STATE(c, frame);
    WB_OPERATION(c, Blink);
}

void BlinkAnimation::Start() {
    // Both counts are divisors for the window's size and offset, so they are raised to at least 1
    // before use.
    if (columns < 1 || rows < 1) {
        Debug::LogError("BlinkAnimation on ", gameObject()->path(), " needs at least one column and row");
        columns = std::max(columns, 1);
        rows = std::max(rows, 1);
    }
    if (auto* sprite = GetComponent<SpriteRenderer>())
        sprite->textureScale = Vec2(1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows));
    ShowFrame();
}

void BlinkAnimation::Blink() {
    // `frame` is not reset, so a call during a run only restarts the wait for the next frame.
    isBlinking = true;
    delay = rate;
}

void BlinkAnimation::FixedUpdate() {
    delay -= 1;
    if (delay >= 0 || !isBlinking)
        return;
    ++frame;
    delay = rate;
    // On a 2 x 2 sheet frames 1, 2 and 3 are shown, then 4 wraps to 0 and ends the run.
    if (frame >= columns * rows) {
        isBlinking = false;
        frame = 0;
    }
    ShowFrame();
}

void BlinkAnimation::ShowFrame() {
    auto* sprite = GetComponent<SpriteRenderer>();
    if (sprite == nullptr)
        return;
    const float perRow = static_cast<float>(columns);
    const float i = static_cast<float>(frame);
    // The fraction of i / columns picks the column, its whole part the row: frame 3 of 2 x 2 gives
    // 1.5, hence offset (0.5, 0.5).
    sprite->textureOffset =
        Vec2(i / perRow - std::floor(i / perRow), std::floor(i / perRow) / static_cast<float>(rows));
}

} // namespace wb
