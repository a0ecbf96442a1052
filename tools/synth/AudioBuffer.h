/*
 * Holds interleaved audio in one flat vector; the channel count turns frame positions into indices
 * and the rate turns frames into seconds.
 */
#pragma once

#include <cstddef>
#include <vector>

namespace wb::synth {

// Float PCM, frames of interleaved channels. Full scale is ±1.
class AudioBuffer {
public:
    AudioBuffer() = default;
    AudioBuffer(int channels, std::size_t frames, int sampleRate);

    int channels() const { return channelCount; }
    int sampleRate() const { return rate; }
    std::size_t frames() const {
        // A default-built buffer has no channels, and the test avoids dividing by zero.
        return channelCount > 0 ? data.size() / static_cast<std::size_t>(channelCount) : 0;
    }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }

    // In stereo, frame 3 of channel 1 is sample 3 * 2 + 1 = 7. Indices are not checked.
    float& at(std::size_t frame, int channel) {
        return data[frame * static_cast<std::size_t>(channelCount) + static_cast<std::size_t>(channel)];
    }
    float at(std::size_t frame, int channel) const {
        return data[frame * static_cast<std::size_t>(channelCount) + static_cast<std::size_t>(channel)];
    }
    // Whoever resizes this vector must keep whole frames, since frames() rounds down.
    std::vector<float>& samples() { return data; }
    const std::vector<float>& samples() const { return data; }

    // Keeps the first frames (or pads with silence).
    void resize(std::size_t frameCount);

    // Largest absolute sample.
    float peak() const;
    void scale(float gain);

private:
    int channelCount = 0;
    int rate = 0;
    std::vector<float> data;
};

} // namespace wb::synth
