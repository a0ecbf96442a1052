#include "engine/audio/AudioClip.h"

#include "engine/FileBytes.h"
#include "engine/Log.h"
#include "engine/MappedFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

namespace wb {

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
// Far above any real rate; keeps a garbage header from producing a clip that plays as a click.
constexpr std::uint32_t MAX_SAMPLE_RATE = 1'000'000;

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::string ChunkId(const std::uint8_t* p) {
    std::string id(reinterpret_cast<const char*>(p), 4);
    for (char& c : id) {
        if (c < 0x20 || c > 0x7e) {
            c = '?';
        }
    }
    return id;
}

struct WavFormat {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
};

float Sanitize(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

// Turns one sample of the file's encoding into a float in -1..1.
float DecodeSample(const std::uint8_t* p, const WavFormat& format) {
    if (format.tag == FORMAT_FLOAT) {
        if (format.bitsPerSample == 32) {
            std::uint32_t bits = ReadU32(p);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            return Sanitize(v);
        }
        std::uint64_t bits =
            static_cast<std::uint64_t>(ReadU32(p)) | (static_cast<std::uint64_t>(ReadU32(p + 4)) << 32);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return Sanitize(static_cast<float>(v));
    }
    switch (format.bitsPerSample) {
    case 8:
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
    case 24: {
        std::uint32_t u = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                          (static_cast<std::uint32_t>(p[2]) << 16);
        std::int32_t s = static_cast<std::int32_t>(u << 8) >> 8;
        return static_cast<float>(s) / 8388608.0f;
    }
    default:
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0);
    }
}

// Returns the problem with a format, or nothing when the decoder handles it.
std::optional<std::string> CheckFormat(const WavFormat& f) {
    if (f.channels == 0) {
        return "the format declares zero channels";
    }
    if (f.channels > 2) {
        return "unsupported channel count " + std::to_string(f.channels) + " (only mono and stereo play)";
    }
    if (f.sampleRate == 0 || f.sampleRate > MAX_SAMPLE_RATE) {
        return "invalid sample rate " + std::to_string(f.sampleRate);
    }
    if (f.tag == FORMAT_PCM) {
        if (f.bitsPerSample != 8 && f.bitsPerSample != 16 && f.bitsPerSample != 24 && f.bitsPerSample != 32) {
            return "unsupported PCM sample size of " + std::to_string(f.bitsPerSample) + " bits";
        }
        return std::nullopt;
    }
    if (f.tag == FORMAT_FLOAT) {
        if (f.bitsPerSample != 32 && f.bitsPerSample != 64) {
            return "unsupported float sample size of " + std::to_string(f.bitsPerSample) + " bits";
        }
        return std::nullopt;
    }
    return "unsupported encoding (format tag " + std::to_string(f.tag) + "; only PCM and float play)";
}

// Where the chunks of a file are looked for before the rest of it is: a WAVE header is well inside.
constexpr std::size_t HEAD_BYTES = 4096;

struct WavLayout {
    WavFormat format;
    std::size_t dataOffset = 0; // from the start of the file
    std::size_t frames = 0;
};

// Walks the chunks of a WAVE file of `size` bytes, of which `head` holds the first ones. The problem,
// when the bytes are not a WAVE file this decoder plays; the oddities it can play around are logged as
// warnings under `label`. `more` is set, and nothing else, when the chunks reach past `head`.
std::optional<std::string> ReadLayout(std::span<const std::uint8_t> head, std::size_t size,
                                      const std::string& label, WavLayout& layout, bool& more) {
    const std::uint8_t* base = head.data();
    more = false;
    if (size < 12) {
        return "file too short for a WAVE header (" + std::to_string(size) + " bytes)";
    }
    if (std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0) {
        return "not a RIFF WAVE file";
    }

    // The RIFF size field is often wrong in files written by streaming tools, so the chunk walk is
    // bounded by the real byte count instead.
    std::optional<WavFormat> format;
    const std::uint8_t* dataStart = nullptr;
    std::size_t dataSize = 0;
    std::size_t offset = 12;
    while (offset + 8 <= size && !(format && dataStart)) {
        if (offset + 8 + 40 > head.size() && size > head.size()) {
            more = true;
            return std::nullopt;
        }
        const std::uint8_t* header = base + offset;
        const std::string id = ChunkId(header);
        const std::size_t chunkSize = ReadU32(header + 4);
        const std::size_t remaining = size - offset - 8;
        if (chunkSize > remaining) {
            if (id == "data") {
                return "data chunk claims " + std::to_string(chunkSize) + " bytes but only " +
                       std::to_string(remaining) + " remain in the file";
            }
            if (id == "fmt ") {
                return std::string("format chunk is cut off");
            }
            // A damaged trailing chunk after everything needed is harmless; before it, it is not.
            break;
        }
        const std::uint8_t* body = header + 8;
        if (id == "fmt ") {
            if (chunkSize < 16) {
                return "format chunk too short (" + std::to_string(chunkSize) + " bytes)";
            }
            WavFormat f;
            f.tag = ReadU16(body);
            f.channels = ReadU16(body + 2);
            f.sampleRate = ReadU32(body + 4);
            f.bitsPerSample = ReadU16(body + 14);
            if (f.tag == FORMAT_EXTENSIBLE) {
                // The real encoding sits in the first two bytes of the sub-format GUID.
                if (chunkSize < 40) {
                    return "extensible format chunk too short (" + std::to_string(chunkSize) + " bytes)";
                }
                f.tag = ReadU16(body + 24);
            }
            format = f;
        } else if (id == "data") {
            dataStart = body;
            dataSize = chunkSize;
        }
        // Chunks are padded to an even size; the pad byte of the last chunk may be missing.
        offset += 8 + chunkSize + (chunkSize & 1);
    }

    if (!format) {
        return std::string("no format chunk");
    }
    if (auto problem = CheckFormat(*format)) {
        return problem;
    }
    if (!dataStart) {
        return std::string("no data chunk");
    }

    const std::size_t frameBytes = format->bitsPerSample / 8u * format->channels;
    layout.format = *format;
    layout.dataOffset = static_cast<std::size_t>(dataStart - base);
    layout.frames = dataSize / frameBytes;
    if (dataSize % frameBytes != 0) {
        Debug::LogWarning("sound '", label, "': data ends in a partial frame; ", dataSize % frameBytes,
                          " bytes ignored");
    }
    if (layout.frames == 0) {
        Debug::LogWarning("sound '", label, "' holds no audio");
    }
    return std::nullopt;
}

bool IsInt16(const WavFormat& f) {
    return f.tag == FORMAT_PCM && f.bitsPerSample == 16;
}

} // namespace

AudioClip::AudioClip(std::string name_, int channels_, int frequency_, std::size_t frames_)
    : name(std::move(name_))
    , channels(channels_)
    , frequency(frequency_)
    , frames(frames_) {}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (std::size_t i = 0, n = frames * static_cast<std::size_t>(channels); i < n; ++i) {
        peak = std::max(peak, std::fabs(Sample(i)));
    }
    return peak;
}

void AudioClip::WillPlayFrom(std::size_t frame) const {
    if (mapping) {
        // About a second ahead: enough that the audio thread does not wait for the disk.
        const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
        mapping->WillRead(mappedOffset + frame * frameBytes,
                          static_cast<std::size_t>(frequency) * frameBytes);
    }
}

void AudioClip::DonePlayingBefore(std::size_t frame) const {
    if (mapping) {
        mapping->Release(mappedOffset, std::min(frame, frames) * 2 * static_cast<std::size_t>(channels));
    }
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
    if (channels != 1 && channels != 2) {
        Debug::LogError("AudioClip '", name, "': ", channels, " channels; only mono and stereo play");
        return nullptr;
    }
    if (frequency <= 0 || static_cast<std::uint32_t>(frequency) > MAX_SAMPLE_RATE) {
        Debug::LogError("AudioClip '", name, "': invalid sample rate ", frequency);
        return nullptr;
    }
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        Debug::LogError("AudioClip '", name, "': ", samples.size(), " samples do not make whole frames of ",
                        channels, " channels");
        return nullptr;
    }
    for (float& s : samples) {
        s = Sanitize(s);
    }
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, frequency, frames));
    clip->floats = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::span<const std::uint8_t> bytes, std::string name,
                                                   const std::string& source) {
    const std::string& label = source.empty() ? name : source;
    WavLayout layout;
    bool more = false;
    if (auto problem = ReadLayout(bytes, bytes.size(), label, layout, more)) {
        Debug::LogError("cannot load sound '", label, "': ", *problem);
        return nullptr;
    }
    const WavFormat& format = layout.format;
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), format.channels, static_cast<int>(format.sampleRate), layout.frames));
    const std::size_t count = layout.frames * format.channels;
    const std::uint8_t* p = bytes.data() + layout.dataOffset;
    if (IsInt16(format)) {
        clip->ownInt16.resize(count);
        for (std::int16_t& s : clip->ownInt16) {
            s = static_cast<std::int16_t>(ReadU16(p));
            p += 2;
        }
        clip->int16 = clip->ownInt16.data();
        return clip;
    }
    const std::size_t bytesPerSample = format.bitsPerSample / 8u;
    clip->floats.resize(count);
    for (float& s : clip->floats) {
        s = DecodeSample(p, format);
        p += bytesPerSample;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string name) {
    if (name.empty()) {
        name = std::filesystem::path(path).stem().string();
    }
    auto mapped = MappedFile::Open(path);
    if (!mapped) {
        // Empty files and systems without mappings: read it whole instead.
        const std::optional<std::string> bytes = ReadFileBytes(path);
        if (!bytes) {
            Debug::LogError("cannot load sound '", path, "': file cannot be opened");
            return nullptr;
        }
        return FromWavBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()),
                            std::move(name), path);
    }
    // The chunks are read from a copy of the file's start: reading them through the mapping would
    // bring in the pages around them, and so much of a clip that is not playing yet.
    WavLayout layout;
    bool more = false;
    const std::string head = ReadFilePrefix(path, HEAD_BYTES).value_or("");
    auto problem = ReadLayout(std::span(reinterpret_cast<const std::uint8_t*>(head.data()), head.size()),
                              mapped->bytes().size(), path, layout, more);
    if (more) {
        problem = ReadLayout(mapped->bytes(), mapped->bytes().size(), path, layout, more);
    }
    if (problem) {
        Debug::LogError("cannot load sound '", path, "': ", *problem);
        return nullptr;
    }
    const std::uint8_t* samples = mapped->bytes().data() + layout.dataOffset;
    const bool playsInPlace = IsInt16(layout.format) && std::endian::native == std::endian::little &&
                              reinterpret_cast<std::uintptr_t>(samples) % alignof(std::int16_t) == 0;
    if (!playsInPlace) {
        return FromWavBytes(mapped->bytes(), std::move(name), path);
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), layout.format.channels,
                                                  static_cast<int>(layout.format.sampleRate), layout.frames));
    clip->int16 = reinterpret_cast<const std::int16_t*>(samples);
    clip->mappedOffset = layout.dataOffset;
    clip->mapping = std::move(mapped);
    if (clip->LengthSeconds() >= STREAMED_SECONDS) {
        // Played from the file as it goes: only about a second of it in memory at a time, and the first
        // second read now, so the sound card does not wait for the disk.
        clip->mapping->ReadInParts();
        clip->WillPlayFrom(0);
    }
    return clip;
}

} // namespace wb
