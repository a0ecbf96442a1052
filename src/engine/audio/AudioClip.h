#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace wb {

class MappedFile;

// A sound as interleaved PCM, mono or stereo, at its own sample rate. Clips are immutable once made and
// shared between every voice that plays them, so one clip can sound many times at once. The mixer
// resamples to the output rate, so a clip keeps the rate its file had.
//
// 16-bit sound stays 16-bit and the mixer converts as it reads: half the memory of floats. A 16-bit WAV
// file is not read at all but mapped, so a clip costs memory only for what is being played (a music
// track streams from its file) and nothing before it is first played. Other encodings are decoded to
// float once.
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

    // Interleaved sample `index` (of Samples() * Channels()) as -1..1.
    float Sample(std::size_t index) const {
        return int16 != nullptr ? static_cast<float>(int16[index]) * INT16_SCALE : floats[index];
    }
    // The largest absolute sample value.
    float Peak() const;

    // --- For the mixer -------------------------------------------------------------------------------
    // Exactly one of the two is set: the samples as floats, or as 16-bit integers (times INT16_SCALE).
    const float* FloatSamples() const { return int16 != nullptr ? nullptr : floats.data(); }
    const std::int16_t* Int16Samples() const { return int16; }
    static constexpr float INT16_SCALE = 1.0f / 32768.0f;
    // Clips at least this long (music) are streamed: read from their file a second ahead of where they
    // play and given back a second behind.
    static constexpr double STREAMED_SECONDS = 4.0;
    // Tells the file that the samples from `frame` on are about to be played (a mapped clip asks the
    // system to read ahead), or that those before it are done with for now (it may drop their pages).
    void WillPlayFrom(std::size_t frame) const;
    void DonePlayingBefore(std::size_t frame) const;

private:
    AudioClip(std::string name, int channels, int frequency, std::size_t frames);

    std::string name;
    std::vector<float> floats;
    std::vector<std::int16_t> ownInt16;
    std::shared_ptr<const MappedFile> mapping; // int16 points into it for a mapped clip
    std::size_t mappedOffset = 0;              // where the samples start in the mapping
    const std::int16_t* int16 = nullptr;
    int channels;
    int frequency;
    std::size_t frames;
};

} // namespace wb
