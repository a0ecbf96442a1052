/*
 * Helpers that turn rendered audio into single numbers a test can compare. A caller copies one
 * channel out of a buffer with channel, then passes that vector to the measures, which keep no
 * state between calls. Windows run from the sample index from up to, but not including, to. Input
 * too short to measure gives 0.0, so a zero can mean no result as well as silence.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "synth/AudioBuffer.h"

namespace wb::synth::measure {

inline std::vector<float> channel(const AudioBuffer& buffer, int c) {
    std::vector<float> out(buffer.frames());
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = buffer.at(i, c);
    }
    return out;
}

inline double mean(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) {
        sum += v;
    }
    return s.empty() ? 0.0 : sum / static_cast<double>(s.size());
}

inline double meanAbsStep(const std::vector<float>& s) {
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        sum += std::fabs(s[i] - s[i - 1]);
    }
    return s.size() > 1 ? sum / static_cast<double>(s.size() - 1) : 0.0;
}

// A straight line scores zero however steep it is, since only changes of slope count: 1, 2, 4
// gives 4 - 4 + 1 = 1.
inline double meanAbsSecondDifference(const std::vector<float>& s) {
    double sum = 0.0;
    for (std::size_t i = 2; i < s.size(); ++i) {
        sum += std::fabs(s[i] - 2.0f * s[i - 1] + s[i - 2]);
    }
    return s.size() > 2 ? sum / static_cast<double>(s.size() - 2) : 0.0;
}

inline double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    // The divisor is the window asked for, not the samples found, so a window running past the end
    // counts the rest as silence.
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Pitch from upward zero crossings, interpolated between samples.
inline double frequency(const std::vector<float>& s, std::size_t from, std::size_t to, int sampleRate) {
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to && i < s.size(); ++i) {
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            // The previous sample is negative and this one is not, so the divisor cannot be zero.
            // With -0.25 then 0.75 the crossing lies 0.25 of a sample after i - 1.
            const double at = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
            if (first < 0.0) {
                first = at;
            } else {
                ++crossings;
            }
            last = at;
        }
    }
    // The first crossing only marks the start, so crossings counts whole periods between first and
    // last.
    return crossings > 0 ? crossings * sampleRate / (last - first) : 0.0;
}

// Pitch of a tone rich in overtones: the shortest lag at which the signal nearly repeats itself.
inline double periodicPitch(const std::vector<float>& s, std::size_t from, std::size_t to, int sampleRate,
                            double lowestHz = 50.0, double highestHz = 2000.0) {
    const auto shortest = static_cast<std::size_t>(sampleRate / highestHz);
    const auto longest = static_cast<std::size_t>(sampleRate / lowestHz);
    if (to > s.size() || to < from + 2 * longest) {
        return 0.0;
    }
    const std::size_t span = to - from - longest;
    std::vector<double> correlation(longest + 2, 0.0);
    double best = 0.0;
    for (std::size_t lag = shortest; lag <= longest + 1; ++lag) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + span; ++i) {
            sum += static_cast<double>(s[i]) * s[i + lag];
        }
        correlation[lag] = sum;
        best = std::max(best, sum);
    }
    for (std::size_t lag = shortest + 1; lag <= longest; ++lag) {
        const double here = correlation[lag];
        // Multiples of the period correlate almost as well as the period itself, so the first peak
        // within 90% of the best wins, not the highest.
        if (here >= 0.9 * best && here >= correlation[lag - 1] && here >= correlation[lag + 1]) {
            const double left = correlation[lag - 1];
            const double right = correlation[lag + 1];
            const double curve = left - 2.0 * here + right;
            // Fits a parabola through the three points. Values 8, 10, 9 give a curve of -3 and an
            // offset of about 0.17, towards the larger neighbour.
            const double offset = curve != 0.0 ? 0.5 * (left - right) / curve : 0.0;
            return sampleRate / (static_cast<double>(lag) + offset);
        }
    }
    return 0.0;
}

} // namespace wb::synth::measure
