/*
 * Converts between AudioBuffer samples and the bytes of a 16-bit PCM WAV with a 44-byte header,
 * and moves those bytes to and from disk. write calls encode before it touches the disk; read
 * loads the whole file and passes it to decode, which walks the chunks and throws
 * std::runtime_error on malformed input. Both directions go through the little-endian helpers
 * below, so the byte order does not depend on the host. They also share the scale of 32767, so the
 * two must change together.
 */
#include "synth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace wb::synth {

namespace {

constexpr int BITS = 16;

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xffu));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xffu));
}

// Low half first, so the whole value is little-endian: 0x11223344 goes out as 44 33 22 11.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xffffu);
    put16(out, value >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// Does no bounds check: the caller must know that at + 1 lies inside the vector.
std::uint32_t get16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | (static_cast<std::uint32_t>(in[at + 1]) << 8);
}

std::uint32_t get32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return get16(in, at) | (get16(in, at + 2) << 16);
}

// Tests the bounds itself, so decode can probe offsets 0 and 8 of an empty or short file and
// simply get false.
bool tagAt(const std::vector<std::uint8_t>& in, std::size_t at, const char* tag) {
    return at + 4 <= in.size() && std::equal(tag, tag + 4, in.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

std::vector<std::uint8_t> WavFile::encode(const AudioBuffer& buffer) {
    const auto channels = static_cast<std::uint32_t>(buffer.channels());
    const auto rate = static_cast<std::uint32_t>(buffer.sampleRate());
    // Bytes in one frame across the channels: stereo gives 2 * 16 / 8 = 4.
    const std::uint32_t blockAlign = channels * BITS / 8;
    const auto dataBytes = static_cast<std::uint32_t>(buffer.samples().size() * BITS / 8);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data header make the 36.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * blockAlign);
    put16(out, blockAlign);
    put16(out, BITS);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float sample : buffer.samples()) {
        // Clamping before scaling keeps the result within ±32767, which fits 16 bits. For example,
        // -0.5 scales to -16383.5 and rounds away from zero to -16384.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))));
    }
    return out;
}

AudioBuffer WavFile::decode(const std::vector<std::uint8_t>& bytes) {
    if (!tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) {
        throw std::runtime_error("not a RIFF WAVE file");
    }
    int channels = 0;
    int rate = 0;
    std::size_t at = 12;
    // A chunk header takes 8 bytes; fewer left over at the end are ignored.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = get32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Must come before the branches below, since their get16 and get32 calls trust the chunk
        // size.
        if (body + size > bytes.size()) {
            throw std::runtime_error("a chunk runs past the end of the file");
        }
        if (tagAt(bytes, at, "fmt ")) {
            if (size < 16) {
                throw std::runtime_error("the format chunk is too short");
            }
            // Offset 0 holds the format code and offset 14 the bits per sample. The extensible
            // format code is refused too, even when its samples are 16-bit.
            if (get16(bytes, body) != 1 || get16(bytes, body + 14) != BITS) {
                throw std::runtime_error("only 16-bit PCM is supported");
            }
            channels = static_cast<int>(get16(bytes, body + 2));
            rate = static_cast<int>(get32(bytes, body + 4));
            if (channels < 1 || channels > 8 || rate <= 0) {
                throw std::runtime_error("bad channel count or sample rate");
            }
        } else if (tagAt(bytes, at, "data")) {
            // channels stays 0 until a format chunk has been accepted, so it doubles as the
            // "format seen" flag and keeps the division below from dividing by zero.
            if (channels == 0) {
                throw std::runtime_error("the data chunk comes before the format chunk");
            }
            const std::size_t samples = size / 2;
            // Integer division drops an incomplete last frame: 10 bytes of stereo are 5 samples,
            // which make 2 frames, and the fifth sample is not read.
            AudioBuffer buffer(channels, samples / static_cast<std::size_t>(channels), rate);
            auto& out = buffer.samples();
            for (std::size_t i = 0; i < out.size(); ++i) {
                // Going through 16 unsigned bits to signed restores the sign: 0xffff becomes -1.
                const auto raw =
                    static_cast<std::int16_t>(static_cast<std::uint16_t>(get16(bytes, body + 2 * i)));
                // Files made elsewhere may hold -32768, which comes out slightly below -1.
                out[i] = static_cast<float>(raw) / 32767.0f;
            }
            return buffer;
        }
        // Chunks start at even offsets and the pad byte is not counted in size, so a 5-byte chunk
        // moves on by 6.
        at = body + size + (size & 1u);
    }
    throw std::runtime_error("no data chunk");
}

void WavFile::write(const std::filesystem::path& path, const AudioBuffer& buffer) {
    const auto bytes = encode(buffer);
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        // The enclosing block closes the file before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    // The error_code form does not throw on failure, so the temporary file can be removed before
    // the exception leaves.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot write " + path.string());
    }
}

AudioBuffer WavFile::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return decode(bytes);
}

} // namespace wb::synth
