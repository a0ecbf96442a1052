/*
 * Turns recent activity and the engine's next deadline into a wait in seconds; activity of any
 * kind gives 0.
 */
#include "engine/IdleWait.h"

#include "engine/Engine.h"
#include "engine/Input.h"

#include <algorithm>

namespace wb {

double IdleWait::SleepFor(const Engine& engine, bool pictureChanging, bool eventsCame) {
    if (pictureChanging || eventsCame)
        return 0;
    if (const InputSystem* input = engine.FindSystem<InputSystem>(); input != nullptr && input->anyActivity())
        return 0;
    const int fps = engine.clock().targetFrameRate;
    const double period = fps > 0 ? 1.0 / fps : 0.0;
    const double idle = engine.IdleFor();
    // At 50 fps the period is 0.02, so idle 0.01 gives 0, 0.05 gives 0.05 and 3 gives 0.1.
    return idle < period ? 0.0 : std::min(idle, MAX_SLEEP);
}

} // namespace wb
