/*
 * Tests WavFile from three sides: the exact header bytes encode produces, the samples that survive
 * a trip through encode or a file, and the errors decode raises for input it refuses. The small
 * byte readers look at the encoded header without going through decode, so a mistake shared by
 * both directions would still show. Most inputs come from ramp, whose samples cover the full
 * range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "synth/WavFile.h"

namespace wb::synth {
namespace {

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened to unsigned before the shift, because a plain byte is promoted to
    // int and a value of 0x80 or more would reach the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint32_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at) + 4);
}

// Rises evenly from -1 to 1 over the whole sample array, not per channel. It needs at least two
// samples in all, because the divisor is the count less one.
AudioBuffer ramp(int channels, std::size_t frames) {
    AudioBuffer buffer(channels, frames, 44100);
    for (std::size_t i = 0; i < buffer.samples().size(); ++i) {
        buffer.samples()[i] =
            -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(buffer.samples().size() - 1);
    }
    return buffer;
}

TEST(WavFile, WritesAStandardHeader) {
    for (const int channels : {1, 2}) {
        const auto bytes = WavFile::encode(ramp(channels, 1000));
        // Two bytes per sample: stereo gives 4000 data bytes, a file of 4044 and a RIFF size of
        // 4036, which leaves out the first eight bytes.
        const std::uint32_t dataBytes = 1000u * static_cast<std::uint32_t>(channels) * 2u;
        ASSERT_EQ(bytes.size(), 44u + dataBytes);
        EXPECT_EQ(tag(bytes, 0), "RIFF");
        EXPECT_EQ(le32(bytes, 4), 36u + dataBytes);
        EXPECT_EQ(tag(bytes, 8), "WAVE");
        EXPECT_EQ(tag(bytes, 12), "fmt ");
        EXPECT_EQ(le32(bytes, 16), 16u);
        EXPECT_EQ(le16(bytes, 20), 1u); // PCM
        EXPECT_EQ(le16(bytes, 22), static_cast<std::uint32_t>(channels));
        EXPECT_EQ(le32(bytes, 24), 44100u);
        EXPECT_EQ(le32(bytes, 28), 44100u * 2u * static_cast<std::uint32_t>(channels));
        EXPECT_EQ(le16(bytes, 32), 2u * static_cast<std::uint32_t>(channels));
        EXPECT_EQ(le16(bytes, 34), 16u);
        EXPECT_EQ(tag(bytes, 36), "data");
        EXPECT_EQ(le32(bytes, 40), dataBytes);
    }
}

TEST(WavFile, RoundTripsThroughAFile) {
    const auto path =
        std::filesystem::temp_directory_path() / ("wb_synth_wav_" + std::to_string(::getpid()) + ".wav");
    const AudioBuffer original = ramp(2, 777);
    WavFile::write(path, original);
    const AudioBuffer back = WavFile::read(path);
    std::filesystem::remove(path);
    ASSERT_EQ(back.channels(), 2);
    ASSERT_EQ(back.sampleRate(), 44100);
    ASSERT_EQ(back.frames(), 777u);
    for (std::size_t i = 0; i < original.samples().size(); ++i) {
        // The tolerance is one 16-bit step, as rounding to whole steps loses the exact value.
        ASSERT_NEAR(back.samples()[i], original.samples()[i], 1.0 / 32767.0) << i;
    }
    EXPECT_FLOAT_EQ(back.samples().front(), -1.0f);
    EXPECT_FLOAT_EQ(back.samples().back(), 1.0f);
}

TEST(WavFile, ClampsRatherThanWrapping) {
    AudioBuffer loud(1, 2, 44100);
    loud.samples() = {1.5f, -3.0f};
    const AudioBuffer back = WavFile::decode(WavFile::encode(loud));
    EXPECT_FLOAT_EQ(back.samples()[0], 1.0f);
    EXPECT_FLOAT_EQ(back.samples()[1], -1.0f);
}

TEST(WavFile, SkipsUnknownChunks) {
    auto bytes = WavFile::encode(ramp(1, 10));
    // The chunk declares three bytes and carries a fourth as padding, since RIFF chunks start on
    // even offsets. A reader that skipped just three would look for the next tag one byte early.
    // Offset 36 is where the format chunk ends and the data chunk begins.
    const std::vector<std::uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    bytes.insert(bytes.begin() + 36, extra.begin(), extra.end());
    EXPECT_EQ(WavFile::decode(bytes).frames(), 10u);
}

TEST(WavFile, RejectsWhatItCannotRead) {
    const auto good = WavFile::encode(ramp(1, 10));
    auto notRiff = good;
    notRiff[0] = 'X';
    auto truncated = good;
    // The full file is 64 bytes. Cut to 50 it still declares 20 data bytes but holds six.
    truncated.resize(50);
    auto eightBit = good;
    eightBit[34] = 8;
    auto noData = good;
    // Ends right after the format chunk, so the header is valid but no data chunk follows.
    noData.resize(36);
    const struct {
        const char* label;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {{"not riff", notRiff, "not a RIFF"},
                 {"truncated", truncated, "past the end"},
                 {"8-bit", eightBit, "16-bit"},
                 {"no data", noData, "no data"},
                 {"empty", {}, "not a RIFF"}};
    for (const auto& c : cases) {
        try {
            WavFile::decode(c.bytes);
            ADD_FAILURE() << c.label;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.label << ": " << error.what();
        }
    }
}

} // namespace
} // namespace wb::synth
