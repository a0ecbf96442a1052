#include "engine/audio/AudioDevice.h"

#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace wb {

NullAudioDevice::NullAudioDevice(int rate)
    : outputRate(rate > 0 ? rate : Mixer::DEFAULT_OUTPUT_RATE) {}

NullAudioDevice::~NullAudioDevice() = default;

bool NullAudioDevice::Start(Mixer& target) {
    mixer = &target;
    mixer->SetOutputRate(outputRate);
    pendingFrames = 0.0;
    framesRendered = 0;
    lastBlock.clear();
    return true;
}

void NullAudioDevice::Stop() {
    mixer = nullptr;
}

void NullAudioDevice::Advance(double seconds) {
    if (!mixer || !std::isfinite(seconds) || seconds <= 0.0) {
        return;
    }
    pendingFrames += seconds * outputRate;
    const auto frames = static_cast<std::int64_t>(std::floor(pendingFrames));
    if (frames <= 0) {
        return;
    }
    pendingFrames -= static_cast<double>(frames);
    // A stall of the game loop (a debugger, a slow load) must not ask for an unbounded buffer; a minute
    // is more than any frame takes and covers every sound the game plays.
    const std::int64_t maxFrames = static_cast<std::int64_t>(outputRate) * 60;
    const std::int64_t kept = std::min(frames, maxFrames);
    lastBlock.resize(2 * static_cast<std::size_t>(kept));
    for (std::int64_t done = 0; done < kept;) {
        const int n = static_cast<int>(std::min<std::int64_t>(BLOCK_FRAMES, kept - done));
        mixer->Render(lastBlock.data() + 2 * done, n);
        done += n;
    }
    // What lies beyond the kept minute is still played through, so positions stay on the clock.
    std::vector<float> scratch;
    for (std::int64_t done = kept; done < frames;) {
        if (scratch.empty()) {
            scratch.resize(2 * BLOCK_FRAMES);
        }
        const int n = static_cast<int>(std::min<std::int64_t>(BLOCK_FRAMES, frames - done));
        mixer->Render(scratch.data(), n);
        done += n;
    }
    framesRendered += frames;
}

float NullAudioDevice::LastBlockPeak() const {
    float peak = 0.0f;
    for (float s : lastBlock) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

} // namespace wb
