/*
 * Times frames with SDL's performance counter. lastReturn_ measures the seconds handed back, while
 * deadline_ carries the schedule separately, so a slightly late wake-up shows in the result
 * without moving later deadlines.
 */
#include "engine/sdl/SdlFramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace wb {

SdlFramePacer::SdlFramePacer()
    : frequency_(std::max<std::uint64_t>(1, SDL_GetPerformanceFrequency())) {}

double SdlFramePacer::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency_);
}

void SdlFramePacer::Reset() {
    started_ = false;
}

double SdlFramePacer::Restart() {
    const double now = Now();
    const double elapsed = started_ ? now - lastReturn_ : 0.0;
    started_ = true;
    lastReturn_ = now;
    deadline_ = now;
    return elapsed;
}

double SdlFramePacer::Pace(int targetFps) {
    const double period = targetFps > 0 ? 1.0 / targetFps : 0.0;
    double now = Now();
    if (!started_) {
        started_ = true;
        lastReturn_ = now;
        deadline_ = now;
        return period > 0 ? period : 1.0 / 30.0;
    }
    if (period > 0) {
        deadline_ += period;
        // At 50 fps the period is 20 ms: with the deadline at 120 ms, arriving at 130 keeps it,
        // while arriving at 150 moves it to 150.
        if (now > deadline_ + period) {
            deadline_ = now;
        } else if (now < deadline_) {
            // Rounded down, so 12.7 ms left sleeps 12.
            const auto ms = static_cast<Uint32>(std::floor((deadline_ - now) * 1000.0));
            if (ms > 0) {
                SDL_Delay(ms);
            }
            now = Now();
        }
    }
    const double elapsed = now - lastReturn_;
    lastReturn_ = now;
    return elapsed;
}

} // namespace wb
