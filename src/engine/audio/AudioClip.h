#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace wb {

// A sound held fully in memory as interleaved float PCM (-1..1), mono or stereo, at its own sample
// rate. Clips are immutable once made and shared between every voice that plays them, so one clip can
// sound many times at once. The mixer resamples to the output rate, so a clip keeps the rate its file
// had.
class AudioClip {
public:
    // Reads a RIFF WAVE file: integer PCM of 8, 16, 24 or 32 bits, or 32/64-bit float, mono or stereo, any
    // sample rate, with any other chunks skipped. A missing, damaged or unsupported file logs an error
    // naming the file and the problem and returns null. An empty name takes the file's stem.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string name = {});

    // The same from bytes already in memory. `source` names the bytes in error lines (a path, an asset
    // name); when empty the clip name is used.
    static std::shared_ptr<AudioClip> FromWavBytes(std::span<const std::uint8_t> bytes, std::string name,
                                                   const std::string& source = {});

    // A clip from samples made in code (tones, tests). `samples` is interleaved; its size must be a
    // multiple of `channels`. Channels other than 1 or 2, a rate that is not positive or a ragged
    // sample count log an error and return null. Non-finite samples are replaced by silence.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency);

    const std::string& Name() const { return name; }
    // 1 (mono) or 2 (stereo, left first).
    int Channels() const { return channels; }
    // Sample rate in frames per second.
    int Frequency() const { return frequency; }
    // Length in frames (one frame holds a sample for each channel).
    std::size_t Samples() const { return frames; }
    // Length in seconds.
    float Length() const { return static_cast<float>(static_cast<double>(frames) / frequency); }
    double LengthSeconds() const { return static_cast<double>(frames) / frequency; }

    // Interleaved samples, Samples() * Channels() of them.
    const std::vector<float>& Data() const { return data; }
    // The largest absolute sample value.
    float Peak() const;

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

    std::string name;
    std::vector<float> data;
    int channels;
    int frequency;
    std::size_t frames;
};

} // namespace wb
