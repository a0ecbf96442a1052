/*
 * Feeds the sum of both inputs to two independent sets of delay lines, one per output side. In
 * each set the combs run in parallel and are summed to build the decaying tail, then the
 * all-passes run in series to thicken it. The buffers keep their state between calls, so samples
 * must arrive in order.
 */
#include "synth/Reverb.h"

#include <cmath>

namespace wb::synth {

namespace {

// Samples at 44100 Hz. The longest must stay last, because tailSeconds() measures the last comb.
constexpr std::array<int, 8> COMB_DELAYS = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> ALLPASS_DELAYS = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;
constexpr float INPUT_GAIN = 0.015f;
constexpr float WET_GAIN = 3.0f;

// Keeps the delay times the same at other rates: 1116 samples become 1215 at 48000 Hz.
std::size_t scaled(int samplesAt44k, int offset, int sampleRate) {
    return static_cast<std::size_t>(std::lround((samplesAt44k + offset) * sampleRate / 44100.0));
}

} // namespace

// Feedback spans 0.7 to 0.98 for room 0..1; staying below 1 is what makes the tail decay.
Reverb::Reverb(double room, double damp, int sampleRate)
    : feedback(static_cast<float>(0.7 + 0.28 * room))
    , damping(static_cast<float>(0.4 * damp))
    , rate(sampleRate) {
    for (std::size_t i = 0; i < COMB_DELAYS.size(); ++i) {
        left.combs[i].buffer.assign(scaled(COMB_DELAYS[i], 0, sampleRate), 0.0f);
        right.combs[i].buffer.assign(scaled(COMB_DELAYS[i], STEREO_SPREAD, sampleRate), 0.0f);
    }
    for (std::size_t i = 0; i < ALLPASS_DELAYS.size(); ++i) {
        left.allPasses[i].buffer.assign(scaled(ALLPASS_DELAYS[i], 0, sampleRate), 0.0f);
        right.allPasses[i].buffer.assign(scaled(ALLPASS_DELAYS[i], STEREO_SPREAD, sampleRate), 0.0f);
    }
}

float Reverb::run(Side& side, float input) const {
    float out = 0.0f;
    for (auto& comb : side.combs) {
        const float delayed = comb.buffer[comb.index];
        // A one-pole low-pass inside the feedback path, so high frequencies lose more on each trip
        // round.
        comb.store = delayed * (1.0f - damping) + comb.store * damping;
        comb.buffer[comb.index] = input + comb.store * feedback;
        if (++comb.index == comb.buffer.size()) {
            comb.index = 0;
        }
        out += delayed;
    }
    for (auto& pass : side.allPasses) {
        const float delayed = pass.buffer[pass.index];
        // Stores the incoming out, so this has to happen before out is replaced below.
        pass.buffer[pass.index] = out + delayed * 0.5f;
        if (++pass.index == pass.buffer.size()) {
            pass.index = 0;
        }
        out = delayed - out;
    }
    return out;
}

// A mono caller passes its sample twice, which gives the same input level as a centred stereo
// sound.
void Reverb::process(float inLeft, float inRight, float& wetLeft, float& wetRight) {
    const float input = (inLeft + inRight) * INPUT_GAIN;
    wetLeft = run(left, input) * WET_GAIN;
    wetRight = run(right, input) * WET_GAIN;
}

double Reverb::tailSeconds() const {
    // Each trip round the longest comb loses 20*log10(feedback) dB; count trips to -60 dB.
    const double loop = static_cast<double>(right.combs.back().buffer.size()) / rate;
    // For room 0.5 the feedback is 0.84, or -1.51 dB a trip, so about 39.6 trips; at 1640 samples
    // and 44100 Hz that is roughly 1.47 s.
    const double trips = 60.0 / -(20.0 * std::log10(static_cast<double>(feedback)));
    return loop * trips;
}

} // namespace wb::synth
