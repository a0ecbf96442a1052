#pragma once

#include <array>
#include <vector>

namespace wb::synth {

// A small room: eight damped comb filters into four all-passes per side, the right side's delays a
// little longer than the left's so stereo sounds wide. Returns only the wet signal.
class Reverb {
public:
    // room and damp are 0..1: a bigger room rings longer, more damping makes the tail darker.
    Reverb(double room, double damp, int sampleRate);

    void process(float inLeft, float inRight, float& wetLeft, float& wetRight);

    // Seconds the tail takes to die away, enough to size a buffer for it.
    double tailSeconds() const;

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };
    struct Side {
        std::array<Comb, 8> combs;
        std::array<AllPass, 4> allPasses;
    };

    float run(Side& side, float input) const;

    Side left;
    Side right;
    float feedback;
    float damping;
    int rate;
};

} // namespace wb::synth
