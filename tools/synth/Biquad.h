#pragma once

namespace wb::synth {

// A second-order filter in transposed direct form II, with the usual cookbook responses.
// Coefficients may be changed between samples (for sweeps) without resetting the state.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    void set(Kind kind, double cutoffHz, double q, double sampleRate);
    void reset();

    float process(float in) {
        const double out = b0 * in + z1;
        z1 = b1 * in - a1 * out + z2;
        z2 = b2 * in - a2 * out;
        return static_cast<float>(out);
    }

private:
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;
};

} // namespace wb::synth
