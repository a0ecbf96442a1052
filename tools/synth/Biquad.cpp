/*
 * Computes the coefficients that process() applies to each sample; set() leaves the delay state
 * alone, and reset() clears only that state.
 */
#include "synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wb::synth {

void Biquad::set(Kind kind, double cutoffHz, double q, double sampleRate) {
    // At 48000 Hz the cutoff is held within 10 to 21600 Hz, short of Nyquist.
    const double f = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
    const double w = 2.0 * std::numbers::pi * f / sampleRate;
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.1));
    const double a0 = 1.0 + alpha;
    switch (kind) {
    case Kind::LowPass:
        b0 = (1.0 - cosW) / 2.0;
        b1 = 1.0 - cosW;
        b2 = b0;
        break;
    case Kind::HighPass:
        b0 = (1.0 + cosW) / 2.0;
        b1 = -(1.0 + cosW);
        b2 = b0;
        break;
    case Kind::BandPass: // peak gain 1 at the centre
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    }
    // process() has no a0 term, so every coefficient is divided by it here.
    a1 = -2.0 * cosW / a0;
    a2 = (1.0 - alpha) / a0;
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
}

void Biquad::reset() {
    z1 = 0.0;
    z2 = 0.0;
}

} // namespace wb::synth
