#pragma once

#include <cstdint>

namespace wb {

// Holds the game loop to a frame rate by sleeping, never spinning: each frame has a deadline one period
// after the last one, and the pacer sleeps until it. Deadlines follow each other rather than the actual
// wake-up times, so sleep granularity evens out over frames instead of slowing the game down; a frame
// that runs long by more than a period starts a fresh schedule instead of racing to catch up.
class SdlFramePacer {
public:
    SdlFramePacer();

    // Sleeps out the rest of the current frame at `targetFps` (no wait when it is 0 or less) and
    // returns the real seconds since the previous call, for Engine::Frame. The first call returns one
    // period.
    double Pace(int targetFps);
    // Starts over, for after a long pause (the app in the background): the next Pace returns one period.
    void Reset();
    // After the loop slept on its own (waiting for events): the real seconds since the last Pace or
    // Restart, and the schedule starts again from now.
    double Restart();

private:
    double Now() const;

    std::uint64_t frequency_;
    bool started_ = false;
    double lastReturn_ = 0;
    double deadline_ = 0;
};

} // namespace wb
