#pragma once

namespace wb::synth {

// The gentlest filter there is: 6 dB per octave. Used to darken echoes and, as a high-pass at a
// few hertz, to keep any DC offset out of the mix.
class OnePole {
public:
    enum class Kind { LowPass, HighPass };

    OnePole() = default;
    OnePole(Kind kind, double cutoffHz, double sampleRate);

    float process(float in) {
        low += coefficient * (in - low);
        return kind == Kind::LowPass ? static_cast<float>(low) : static_cast<float>(in - low);
    }

private:
    Kind kind = Kind::LowPass;
    double coefficient = 1.0;
    double low = 0.0;
};

} // namespace wb::synth
