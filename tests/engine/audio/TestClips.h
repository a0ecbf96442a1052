#pragma once

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace wb {

// A clip holding one sample value throughout, the plainest sound to follow through a mix.
inline std::shared_ptr<AudioClip> Constant(float value, double seconds, int rate, int channels = 1) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    return AudioClip::FromSamples(
        "constant", std::vector<float>(frames * static_cast<std::size_t>(channels), value), channels, rate);
}

} // namespace wb
