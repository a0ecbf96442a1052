#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "synth/AudioBuffer.h"

namespace wb::synth {

// 16-bit PCM RIFF WAVE, the one format the game's loader has to understand.
class WavFile {
public:
    // Samples beyond ±1 are clamped; the renderer never makes any.
    static std::vector<std::uint8_t> encode(const AudioBuffer& buffer);
    // Reads what encode writes (and other 16-bit PCM files). Throws std::runtime_error saying
    // what is wrong.
    static AudioBuffer decode(const std::vector<std::uint8_t>& bytes);

    // Writes next to the target and renames, so a failed write never leaves a half file that looks
    // up to date. Throws std::runtime_error.
    static void write(const std::filesystem::path& path, const AudioBuffer& buffer);
    static AudioBuffer read(const std::filesystem::path& path);
};

} // namespace wb::synth
