#pragma once

namespace wb {

class Engine;

// Whether the window loop may sleep before the next frame instead of ticking at the frame rate.
//
// It may when nothing on the screen changed in the last frame, no event came in, no input is held and
// the run has nothing for the very next frame (Engine::IdleFor). It then sleeps until the run's next
// deadline (a timed routine, a delayed call), an event, or MAX_SLEEP, whichever comes first: what
// components do in their own per-frame steps is not known to the engine, so they still get a frame at
// least that often, and time keeps counting exactly (the frame after a sleep gets the whole time
// slept).
class IdleWait {
public:
    // Below the longest step a frame is given (Clock::maximumDeltaTime), so a frame after a sleep
    // never loses time.
    static constexpr double MAX_SLEEP = 0.1;

    // Seconds to wait for an event before the next frame; 0 when the next frame should come at the
    // frame rate as usual (a deadline closer than one frame counts as the next frame).
    static double SleepFor(const Engine& engine, bool pictureChanging, bool eventsCame);
};

} // namespace wb
