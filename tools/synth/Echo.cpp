/*
 * Runs one feedback delay line per channel and estimates how long the repeats last.
 */
#include "synth/Echo.h"

#include <algorithm>
#include <cmath>

namespace wb::synth {

Echo::Echo(double delaySeconds, double feedback, int sampleRate, int channels)
    : feedbackGain(static_cast<float>(feedback))
    , delay(delaySeconds) {
    // At least one frame, so that process() always has a slot to read.
    const auto frames =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(delaySeconds * sampleRate)));
    lines.resize(static_cast<std::size_t>(channels));
    for (auto& line : lines) {
        line.buffer.assign(frames, 0.0f);
        line.tone = OnePole(OnePole::Kind::LowPass, 3500.0, sampleRate);
    }
}

float Echo::process(int channel, float in) {
    Line& line = lines[static_cast<std::size_t>(channel)];
    const float delayed = line.buffer[line.index];
    // The old sample is read before its slot is overwritten. The filter sits inside the loop, so
    // every pass filters the sound again.
    line.buffer[line.index] = line.tone.process(in + delayed * feedbackGain);
    if (++line.index == line.buffer.size()) {
        line.index = 0;
    }
    return delayed;
}

double Echo::tailSeconds() const {
    if (feedbackGain <= 0.001f) {
        return delay;
    }
    // Repeats needed to fall 60 dB: feedback 0.5 loses about 6.02 dB each time, giving about 10.
    const double repeats = 60.0 / -(20.0 * std::log10(static_cast<double>(feedbackGain)));
    return delay * (repeats + 1.0);
}

} // namespace wb::synth
