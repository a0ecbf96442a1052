/*
 * Sizes, measures and scales the interleaved sample store in place.
 */
#include "synth/AudioBuffer.h"

#include <cmath>

namespace wb::synth {

AudioBuffer::AudioBuffer(int channels, std::size_t frames, int sampleRate)
    : channelCount(channels)
    , rate(sampleRate)
    , data(frames * static_cast<std::size_t>(channels), 0.0f) {}

void AudioBuffer::resize(std::size_t frameCount) {
    // Frames lie one after another, so resizing the flat vector cuts or extends at the end in
    // time.
    data.resize(frameCount * static_cast<std::size_t>(channelCount), 0.0f);
}

float AudioBuffer::peak() const {
    float highest = 0.0f;
    for (float s : data) {
        // An empty buffer gives 0.
        highest = std::max(highest, std::fabs(s));
    }
    return highest;
}

void AudioBuffer::scale(float gain) {
    for (float& s : data) {
        s *= gain;
    }
}

} // namespace wb::synth
