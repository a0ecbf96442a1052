#pragma once

#include <vector>

#include "synth/OnePole.h"

namespace wb::synth {

// A soft tape-like echo: each repeat a little quieter and a little darker than the last.
class Echo {
public:
    Echo(double delaySeconds, double feedback, int sampleRate, int channels);

    // The wet signal for this channel's next sample.
    float process(int channel, float in);

    double tailSeconds() const;

private:
    struct Line {
        std::vector<float> buffer;
        std::size_t index = 0;
        OnePole tone;
    };
    std::vector<Line> lines;
    float feedbackGain;
    double delay;
};

} // namespace wb::synth
