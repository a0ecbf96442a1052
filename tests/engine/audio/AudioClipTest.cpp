/*
 * Builds WAV files byte by byte in memory and checks what AudioClip makes of them. The Put
 * functions write little-endian numbers, Fmt and Pcm16 assemble chunk bodies from them, Chunk adds
 * the header and Riff wraps the result. Declared sizes can be overridden to forge damaged files.
 * GoodWavs and BadWavs are tables for the decoding and rejection tests, followed by tests with
 * truncated and corrupted bytes, real files and clips made from samples. Rejections are checked
 * through the log as well as the null result, so the fixture clears the captured lines before each
 * test.
 */
#include "engine/audio/AudioClip.h"
#include "engine/Log.h"
#include "support/ErrorWatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace wb {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF files store numbers, whatever the byte order of the machine: 0x4000
// becomes 00 40.
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Converts to unsigned before shifting, so negative values give their two's complement bytes:
// -8388608 is 0xFF800000 and is written as 00 00 80. The top byte is dropped, so v has to fit in
// 24 bits.
void Put24(Bytes& b, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    b.push_back(static_cast<std::uint8_t>(u));
    b.push_back(static_cast<std::uint8_t>(u >> 8));
    b.push_back(static_cast<std::uint8_t>(u >> 16));
}

// Low half first, which together with Put16 gives four bytes in little-endian order.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, static_cast<std::uint16_t>(v));
    Put16(b, static_cast<std::uint16_t>(v >> 16));
}

void PutFloat(Bytes& b, float f) {
    std::uint32_t u;
    // Copies the bit pattern with memcpy, since reading a float through an integer pointer is
    // undefined behaviour.
    std::memcpy(&u, &f, sizeof u);
    Put32(b, u);
}

void PutDouble(Bytes& b, double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    // The low 32 bits go first so that the eight bytes stay little-endian as a whole.
    Put32(b, static_cast<std::uint32_t>(u));
    Put32(b, static_cast<std::uint32_t>(u >> 32));
}

// One chunk with its declared size (normally the body's) and the pad byte of odd bodies.
Bytes Chunk(const char* id, const Bytes& body, std::int64_t declaredSize = -1) {
    // Takes exactly four characters and leaves out the terminator, so ids shorter than four need
    // their space, as in "fmt ".
    Bytes b(id, id + 4);
    // A negative declaredSize means the true size. The argument is 64 bits wide so that -1 stays
    // apart from every size the 32-bit field can hold.
    Put32(b, static_cast<std::uint32_t>(declaredSize < 0 ? static_cast<std::int64_t>(body.size())
                                                         : declaredSize));
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start on even offsets. The pad byte is not part of the size field: a 3-byte body
    // takes 8 + 3 + 1 = 12 bytes in the file while its header says 3.
    if (body.size() % 2 == 1) {
        b.push_back(0);
    }
    return b;
}

// The 16-byte basic format body. Byte rate and frame size are derived from the other fields: 2
// channels at 22050 Hz and 16 bits give 88200 bytes a second and 4 bytes a frame. Nothing is
// checked, so the rejection table can ask for impossible formats; for 12 bits the division simply
// yields 1 byte.
Bytes Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Bytes b;
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * (bits / 8u));
    Put16(b, static_cast<std::uint16_t>(channels * (bits / 8u)));
    Put16(b, bits);
    return b;
}

// The 16 basic bytes, a 2-byte extension size and the 22 bytes it announces make 40. The tag in
// the basic part only says that the format is extensible, and the actual encoding is in subTag.
Bytes FmtExtensible(std::uint16_t subTag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Bytes b = Fmt(0xFFFE, channels, rate, bits);
    Put16(b, 22);                    // extension size
    Put16(b, bits);                  // valid bits
    Put32(b, channels == 2 ? 3 : 4); // speaker mask
    Put16(b, subTag);                // first two bytes of the sub-format GUID
    const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.insert(b.end(), guidTail, guidTail + 14);
    return b;
}

// The size field counts "WAVE" and the chunks but not the 8 bytes before them. A declaredSize of 0
// or more replaces it.
Bytes Riff(std::initializer_list<Bytes> chunks, std::int64_t declaredSize = -1) {
    Bytes inner{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) {
        inner.insert(inner.end(), c.begin(), c.end());
    }
    Bytes b{'R', 'I', 'F', 'F'};
    Put32(b, static_cast<std::uint32_t>(declaredSize < 0 ? static_cast<std::int64_t>(inner.size())
                                                         : declaredSize));
    b.insert(b.end(), inner.begin(), inner.end());
    return b;
}

Bytes Pcm16(std::span<const std::int16_t> values) {
    Bytes b;
    for (std::int16_t v : values) {
        // The cast keeps the bit pattern, so -32768 is written as 0x8000.
        Put16(b, static_cast<std::uint16_t>(v));
    }
    return b;
}
// Lets test data be written as a braced list, which a span parameter does not accept directly. The
// span only points into the list, which lives until the caller's expression ends.
Bytes Pcm16(std::initializer_list<std::int16_t> values) {
    return Pcm16(std::span(values.begin(), values.size()));
}

class AudioClipTest : public ::testing::Test {
protected:
    // Captured lines from an earlier test could otherwise satisfy ErrorLogged. Echo is off because
    // most errors here are provoked, and TearDown turns it on again.
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::ClearCapture();
    }
    void TearDown() override { Debug::SetEcho(true); }

    // True when one logged error holds both texts, so the file and its problem are named together.
    static bool ErrorLogged(const std::string& a, const std::string& b) {
        for (const LogLine& line : Debug::Captured()) {
            if (line.level == LogLevel::Error && line.text.find(a) != std::string::npos &&
                line.text.find(b) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// A file and what it must decode to. Samples are interleaved, so their number is the channel count
// times the number of frames.
struct GoodWav {
    const char* label;
    Bytes bytes;
    int channels;
    int frequency;
    std::vector<float> samples;
};

std::vector<GoodWav> GoodWavs() {
    std::vector<GoodWav> cases;
    // 8-bit samples are unsigned with silence at 128, so a byte b stands for (b - 128) / 128: 0
    // gives -1, 64 gives -0.5 and 255 gives 127 / 128.
    cases.push_back({"8-bit mono",
                     Riff({Chunk("fmt ", Fmt(1, 1, 8000, 8)), Chunk("data", {0, 128, 255, 64})}),
                     1,
                     8000,
                     {-1.0f, 0.0f, 127.0f / 128.0f, -0.5f}});
    // 16-bit values are divided by 32768, so the lowest one is exactly -1 while the highest stays
    // just below 1.
    cases.push_back(
        {"16-bit mono",
         Riff({Chunk("fmt ", Fmt(1, 1, 44100, 16)), Chunk("data", Pcm16({-32768, 0, 16384, 32767}))}),
         1,
         44100,
         {-1.0f, 0.0f, 0.5f, 32767.0f / 32768.0f}});
    cases.push_back(
        {"16-bit stereo",
         Riff({Chunk("fmt ", Fmt(1, 2, 22050, 16)), Chunk("data", Pcm16({16384, -16384, 0, 32767}))}),
         2,
         22050,
         {0.5f, -0.5f, 0.0f, 32767.0f / 32768.0f}});
    {
        Bytes d;
        // Both extremes, both signs and the smallest step, which needs the sign bit carried over
        // from 24 bits. The divisor is 8388608, so 4194304 becomes 0.5. In stereo the six values
        // make three frames.
        for (std::int32_t v : {-8388608, 4194304, 0, 8388607, -4194304, 1}) {
            Put24(d, v);
        }
        cases.push_back({"24-bit stereo",
                         Riff({Chunk("fmt ", Fmt(1, 2, 96000, 24)), Chunk("data", d)}),
                         2,
                         96000,
                         {-1.0f, 0.5f, 0.0f, 8388607.0f / 8388608.0f, -0.5f, 1.0f / 8388608.0f}});
    }
    {
        Bytes d;
        // As a signed number this is -2^31 and gives -1; 2^30 divided by 2^31 gives 0.5.
        Put32(d, 0x80000000u);
        Put32(d, 1u << 30);
        cases.push_back({"32-bit integer mono",
                         Riff({Chunk("fmt ", Fmt(1, 1, 48000, 32)), Chunk("data", d)}),
                         1,
                         48000,
                         {-1.0f, 0.5f}});
    }
    {
        Bytes d;
        // Float samples are already in range and must come through unscaled, including both ends.
        for (float f : {0.25f, -0.75f, 1.0f, -1.0f}) {
            PutFloat(d, f);
        }
        cases.push_back({"32-bit float stereo",
                         Riff({Chunk("fmt ", Fmt(3, 2, 44100, 32)), Chunk("data", d)}),
                         2,
                         44100,
                         {0.25f, -0.75f, 1.0f, -1.0f}});
    }
    {
        Bytes d;
        PutDouble(d, 0.125);
        PutDouble(d, -0.5);
        cases.push_back({"64-bit float mono",
                         Riff({Chunk("fmt ", Fmt(3, 1, 11025, 64)), Chunk("data", d)}),
                         1,
                         11025,
                         {0.125f, -0.5f}});
    }
    {
        Bytes d;
        // A NaN in the file has to come out as silence, and the sample after it must be
        // unaffected.
        PutFloat(d, std::nanf(""));
        PutFloat(d, 0.5f);
        cases.push_back({"float with a NaN sample",
                         Riff({Chunk("fmt ", Fmt(3, 1, 44100, 32)), Chunk("data", d)}),
                         1,
                         44100,
                         {0.0f, 0.5f}});
    }
    cases.push_back(
        {"extensible 16-bit stereo",
         Riff({Chunk("fmt ", FmtExtensible(1, 2, 48000, 16)), Chunk("data", Pcm16({16384, -32768}))}),
         2,
         48000,
         {0.5f, -1.0f}});
    // The 5-byte LIST and the 3-byte junk chunk are both padded. A reader that moved on by the
    // size alone would take the pad byte for the start of the next id and miss the format or the
    // data.
    cases.push_back({"unknown chunks around, odd one padded",
                     Riff({Chunk("LIST", {'I', 'N', 'F', 'O', 'x'}), Chunk("fmt ", Fmt(1, 1, 44100, 16)),
                           Chunk("junk", {1, 2, 3}), Chunk("data", Pcm16({16384})), Chunk("cue ", {9, 9})}),
                     1,
                     44100,
                     {0.5f}});
    // The samples cannot be interpreted until the format is known, so the decoder has to remember
    // where the data was and decode after both chunks are found.
    cases.push_back({"data before format",
                     Riff({Chunk("data", Pcm16({-16384, 16384})), Chunk("fmt ", Fmt(1, 1, 32000, 16))}),
                     1,
                     32000,
                     {-0.5f, 0.5f}});
    // The RIFF header claims 0 bytes. The clip must load anyway, so chunks may not be bounded by
    // that field.
    cases.push_back({"wrong RIFF size",
                     Riff({Chunk("fmt ", Fmt(1, 1, 44100, 16)), Chunk("data", Pcm16({16384}))}, 0),
                     1,
                     44100,
                     {0.5f}});
    // A stereo 16-bit frame takes 4 bytes. The first four are 0x4000 and 0xC000, or 16384 and
    // -16384, and the fifth begins a frame that is never completed.
    cases.push_back(
        {"partial last frame dropped",
         Riff({Chunk("fmt ", Fmt(1, 2, 44100, 16)), Chunk("data", {0x00, 0x40, 0x00, 0xC0, 0x11})}),
         2,
         44100,
         {0.5f, -0.5f}});
    // An empty data chunk is valid: the result is a clip with zero samples, not null.
    cases.push_back(
        {"no samples", Riff({Chunk("fmt ", Fmt(1, 1, 44100, 16)), Chunk("data", {})}), 1, 44100, {}});
    return cases;
}

TEST_F(AudioClipTest, DecodesEverySupportedEncoding) {
    for (const GoodWav& c : GoodWavs()) {
        SCOPED_TRACE(c.label);
        auto clip = AudioClip::FromWavBytes(c.bytes, "tone");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), "tone");
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.frequency);
        // Samples counts frames, whereas Sample(i) below indexes the interleaved values, hence the
        // factor of the channel count.
        EXPECT_EQ(clip->Samples(), c.samples.size() / static_cast<std::size_t>(c.channels));
        // Has to stop the test on a mismatch, because the loop after it indexes the clip by the
        // expected count.
        ASSERT_EQ(clip->Samples() * static_cast<std::size_t>(clip->Channels()), c.samples.size());
        for (std::size_t i = 0; i < c.samples.size(); ++i) {
            EXPECT_FLOAT_EQ(clip->Sample(i), c.samples[i]) << "sample " << i;
        }
        EXPECT_DOUBLE_EQ(clip->LengthSeconds(), static_cast<double>(clip->Samples()) / c.frequency);
    }
}

// A damaged file and a piece of the error message it must cause.
struct BadWav {
    const char* label;
    Bytes bytes;
    const char* problem;
};

std::vector<BadWav> BadWavs() {
    const Bytes fmt16 = Chunk("fmt ", Fmt(1, 1, 44100, 16));
    const Bytes data = Chunk("data", Pcm16({1, 2}));
    std::vector<BadWav> cases;
    cases.push_back({"empty", {}, "too short"});
    cases.push_back({"truncated header", {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A'}, "too short"});
    cases.push_back(
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF WAVE"});
    cases.push_back(
        {"not WAVE", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE"});
    // Exactly the 12 header bytes: long enough to be recognised as a WAVE file, with no chunk to
    // find.
    cases.push_back({"header only", Riff({}), "no format chunk"});
    {
        Bytes cut = Riff({fmt16});
        // Keeps the RIFF header, the chunk header and 6 of the 16 body bytes, so the chunk claims
        // more than is left.
        cut.resize(12 + 8 + 6);
        cases.push_back({"format chunk cut off", cut, "format chunk is cut off"});
    }
    {
        Bytes shortFmt = Fmt(1, 1, 44100, 16);
        // Unlike the case before, this chunk is complete and honest about its 14 bytes. They are
        // just fewer than the 16 a format needs.
        shortFmt.resize(14);
        cases.push_back(
            {"format chunk too short", Riff({Chunk("fmt ", shortFmt), data}), "format chunk too short"});
    }
    {
        Bytes ext = FmtExtensible(1, 2, 44100, 16);
        // Enough for the basic fields and even the sub-format tag, but 10 bytes short of the full
        // 40.
        ext.resize(30);
        cases.push_back({"extensible format too short", Riff({Chunk("fmt ", ext), data}),
                         "extensible format chunk too short"});
    }
    cases.push_back({"no data chunk", Riff({fmt16, Chunk("LIST", {1, 2})}), "no data chunk"});
    // The header says 1000 while two 16-bit samples, 4 bytes, follow. The message must give both
    // numbers.
    cases.push_back({"data longer than the file", Riff({fmt16, Chunk("data", Pcm16({1, 2}), 1000)}),
                     "data chunk claims 1000 bytes but only 4 remain"});
    // Skipping by the claimed 5000 bytes leads past the end of the file, so the intact format
    // chunk behind it is never reached.
    cases.push_back({"unknown chunk runs past the end before the format",
                     Riff({Chunk("LIST", {1, 2}, 5000), fmt16, data}), "no format chunk"});
    cases.push_back({"zero channels", Riff({Chunk("fmt ", Fmt(1, 0, 44100, 16)), data}), "zero channels"});
    cases.push_back(
        {"three channels", Riff({Chunk("fmt ", Fmt(1, 3, 44100, 16)), data}), "unsupported channel count 3"});
    cases.push_back(
        {"zero sample rate", Riff({Chunk("fmt ", Fmt(1, 1, 0, 16)), data}), "invalid sample rate 0"});
    cases.push_back({"compressed encoding", Riff({Chunk("fmt ", Fmt(2, 1, 44100, 4)), data}),
                     "unsupported encoding (format tag 2"});
    cases.push_back({"12-bit PCM", Riff({Chunk("fmt ", Fmt(1, 1, 44100, 12)), data}),
                     "unsupported PCM sample size of 12"});
    cases.push_back({"zero-bit PCM", Riff({Chunk("fmt ", Fmt(1, 1, 44100, 0)), data}),
                     "unsupported PCM sample size of 0"});
    cases.push_back(
        {"16-bit float", Riff({Chunk("fmt ", Fmt(3, 1, 44100, 16)), data}), "unsupported float sample size"});
    // The outer tag is accepted, so the rejection has to come from the sub-format.
    cases.push_back({"extensible with a compressed sub-format",
                     Riff({Chunk("fmt ", FmtExtensible(0x55, 2, 44100, 16)), data}), "unsupported encoding"});
    return cases;
}

TEST_F(AudioClipTest, RejectsDamagedAndUnsupportedFilesNamingFileAndProblem) {
    // The errors are provoked on purpose and are therefore announced beforehand.
    wb::test::ExpectError("cannot load sound 'sounds/bad.wav': ");
    for (const BadWav& c : BadWavs()) {
        SCOPED_TRACE(c.label);
        // Cleared for each file, so that a message from an earlier case cannot pass for this one.
        Debug::ClearCapture();
        auto clip = AudioClip::FromWavBytes(c.bytes, "clip", "sounds/bad.wav");
        EXPECT_EQ(clip, nullptr);
        EXPECT_TRUE(ErrorLogged("sounds/bad.wav", c.problem))
            << (Debug::Captured().empty() ? std::string("(no log)") : Debug::Captured().back().text);
    }
}

// A cut or scrambled file must never read outside its bytes (run under ASan to see a fault) and a clip
// that does come out must be whole.
TEST_F(AudioClipTest, SurvivesEveryTruncationAndRandomCorruption) {
    wb::test::ExpectError("cannot load sound");
    // 40 samples of 3 bytes make 20 stereo frames, with values from -20000 to 19000.
    Bytes d;
    for (int i = 0; i < 40; ++i) {
        Put24(d, i * 1000 - 20000);
    }
    const Bytes good =
        Riff({Chunk("LIST", {1, 2, 3}), Chunk("fmt ", FmtExtensible(1, 2, 44100, 24)), Chunk("data", d)});
    // Either outcome, a clip or null, is fine here. If there is a clip, reading every value it
    // claims to have must work and give finite numbers. An ASSERT inside the lambda leaves only
    // the lambda, so the remaining inputs are still tried.
    auto check = [](const Bytes& bytes) {
        auto clip = AudioClip::FromWavBytes(bytes, "x");
        if (clip) {
            for (std::size_t i = 0; i < clip->Samples() * static_cast<std::size_t>(clip->Channels()); ++i) {
                ASSERT_TRUE(std::isfinite(clip->Sample(i)));
            }
        }
    };
    for (std::size_t n = 0; n <= good.size(); ++n) {
        // Copies the prefix into a vector of its own, so that a read past n leaves the allocation
        // instead of landing in the rest of the good file.
        check(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
    }
    // The fixed seed repeats the same corruptions in every run, so a failure can be reproduced.
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        Bytes bad = good;
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int f = 0; f < flips; ++f) {
            // The first 60 bytes hold the RIFF header (0 to 11), the LIST chunk (12 to 23), the
            // format chunk's header (24 to 31) and 28 bytes of its body. Damage there hits ids,
            // sizes and format fields, whereas damaged samples would merely be other valid
            // samples.
            bad[rng() % 60] = static_cast<std::uint8_t>(rng());
        }
        check(bad);
    }
    // Confirms that the undamaged file loads. If it did not, the checks above could have passed
    // without ever reading a clip.
    ASSERT_NE(AudioClip::FromWavBytes(good, "x"), nullptr);
}

TEST_F(AudioClipTest, LoadWavReadsAFileAndNamesItAfterItsStem) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "wb_audio_clip_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "Click.wav";
    const Bytes bytes = Riff({Chunk("fmt ", Fmt(1, 1, 22050, 16)), Chunk("data", Pcm16({16384, -16384, 0}))});
    {
        // The enclosing block closes the stream before the file is loaded, and binary mode keeps
        // bytes that look like line ends from being translated.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    auto clip = AudioClip::LoadWav(path.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Click");
    EXPECT_EQ(clip->Samples(), 3u);
    EXPECT_FLOAT_EQ(clip->Length(), 3.0f / 22050.0f);
    // Played from the file's own 16-bit samples, which outlive the loader's view of the file.
    ASSERT_NE(clip->Int16Samples(), nullptr);
    EXPECT_EQ((std::vector<float>{clip->Sample(0), clip->Sample(1), clip->Sample(2)}),
              (std::vector<float>{0.5f, -0.5f, 0.0f}));
    std::filesystem::remove(path);
    EXPECT_FLOAT_EQ(clip->Sample(1), -0.5f) << "the clip outlives its file's name";
    {
        // Writes the same file again because it was removed above and is loaded once more, under
        // another name, at the end of the test.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Chunks are first looked for in the start of the file: one found only past it (a long tag chunk
    // before the format) is read all the same.
    const std::filesystem::path tagged = dir / "Tagged.wav";
    {
        // The 9000-byte tag chunk puts the format chunk at offset 12 + 8 + 9000 = 9020.
        const Bytes taggedBytes = Riff({Chunk("LIST", Bytes(9000, 7)), Chunk("fmt ", Fmt(1, 1, 22050, 16)),
                                        Chunk("data", Pcm16({-16384, 16384}))});
        std::ofstream out(tagged, std::ios::binary);
        out.write(reinterpret_cast<const char*>(taggedBytes.data()),
                  static_cast<std::streamsize>(taggedBytes.size()));
    }
    auto taggedClip = AudioClip::LoadWav(tagged.string());
    ASSERT_NE(taggedClip, nullptr);
    EXPECT_EQ(taggedClip->Samples(), 2u);
    EXPECT_FLOAT_EQ(taggedClip->Sample(0), -0.5f);
    EXPECT_FLOAT_EQ(taggedClip->Sample(1), 0.5f);

    // Pages a long sound has played may be given back; what is read after that comes from the file again.
    std::vector<std::int16_t> ramp(40000);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        // The remainder keeps values within 16 bits: sample 29999 holds 29999 and sample 30000
        // starts again at 0.
        ramp[i] = static_cast<std::int16_t>(i % 30000);
    }
    const std::filesystem::path longPath = dir / "Long.wav";
    {
        const Bytes longBytes = Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16)), Chunk("data", Pcm16(ramp))});
        std::ofstream out(longPath, std::ios::binary);
        out.write(reinterpret_cast<const char*>(longBytes.data()),
                  static_cast<std::streamsize>(longBytes.size()));
    }
    auto music = AudioClip::LoadWav(longPath.string());
    ASSERT_NE(music, nullptr);
    music->WillPlayFrom(0);
    EXPECT_FLOAT_EQ(music->Sample(20000), 20000.0f / 32768.0f);
    // Gives up the first 30000 samples, and the loop then reads from 0 again. A step of 997 visits
    // 41 positions on both sides of that boundary, and each must still match the ramp.
    music->DonePlayingBefore(30000);
    for (std::size_t i = 0; i < ramp.size(); i += 997) {
        ASSERT_FLOAT_EQ(music->Sample(i), static_cast<float>(ramp[i]) / 32768.0f) << i;
    }

    // A name passed by the caller takes the place of the file's stem.
    auto named = AudioClip::LoadWav(path.string(), "ui/click");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->Name(), "ui/click");
    std::filesystem::remove_all(dir);
}

TEST_F(AudioClipTest, LoadWavOfAMissingOrDamagedFileLogsItsPath) {
    wb::test::ExpectError("nope.wav': file cannot be opened");
    wb::test::ExpectError("half.wav': data chunk claims 8 bytes");
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "wb_audio_clip_missing";
    std::filesystem::create_directories(dir);
    const std::string missing = (dir / "nope.wav").string();
    EXPECT_EQ(AudioClip::LoadWav(missing), nullptr);
    EXPECT_TRUE(ErrorLogged(missing, "cannot be opened"));

    const std::string damaged = (dir / "half.wav").string();
    {
        Bytes bytes = Riff({Chunk("fmt ", Fmt(1, 1, 22050, 16)), Chunk("data", Pcm16({1, 2, 3, 4}))});
        // Cuts 3 of the 8 sample bytes while the header still claims 8, so 5 remain.
        bytes.resize(bytes.size() - 3);
        std::ofstream out(damaged, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_EQ(AudioClip::LoadWav(damaged), nullptr);
    EXPECT_TRUE(ErrorLogged(damaged, "data chunk claims 8 bytes but only 5 remain"));
    std::filesystem::remove_all(dir);
}

TEST_F(AudioClipTest, FromSamplesChecksItsShapeAndSilencesNonFiniteSamples) {
    wb::test::ExpectError("AudioClip 'gen': ");
    struct Case {
        const char* label;
        std::vector<float> samples;
        int channels;
        int rate;
        // Doubles as the switch between the two kinds of case in the loop below.
        const char* problem; // null when the clip is valid
    };
    // With 0 channels the complaint must be about the channel count, so that has to be tested
    // before the sample count is divided by it. In the last case 3 samples in 2 channels leave
    // half a frame over.
    const Case cases[] = {
        {"stereo", {0.1f, 0.2f, 0.3f, 0.4f}, 2, 44100, nullptr},
        {"no channels", {0.1f}, 0, 44100, "0 channels"},
        {"six channels", std::vector<float>(6, 0.0f), 6, 44100, "6 channels"},
        {"zero rate", {0.1f}, 1, 0, "invalid sample rate 0"},
        {"negative rate", {0.1f}, 1, -8000, "invalid sample rate -8000"},
        {"ragged stereo", {0.1f, 0.2f, 0.3f}, 2, 44100, "3 samples do not make whole frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Debug::ClearCapture();
        auto clip = AudioClip::FromSamples("gen", c.samples, c.channels, c.rate);
        if (c.problem) {
            EXPECT_EQ(clip, nullptr);
            EXPECT_TRUE(ErrorLogged("'gen'", c.problem));
        } else {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->Samples(), c.samples.size() / static_cast<std::size_t>(c.channels));
        }
    }
    // Infinity and NaN both become 0, while the ordinary value between them is kept. The peak is
    // therefore the magnitude of -0.5 and not infinite.
    auto clip = AudioClip::FromSamples("gen", {INFINITY, -0.5f, NAN}, 1, 8000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ((std::vector<float>{clip->Sample(0), clip->Sample(1), clip->Sample(2)}),
              (std::vector<float>{0.0f, -0.5f, 0.0f}));
    EXPECT_FLOAT_EQ(clip->Peak(), 0.5f);
}

} // namespace
} // namespace wb
