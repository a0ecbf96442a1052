/*
 * Plays synthetic clips through a Mixer, renders the output into memory and compares samples, play
 * positions and voice states with values worked out by hand or by a second resampler. Play returns
 * a handle, the control calls act through that handle, and sound advances only when Render is
 * called, so the single-threaded tests decide exactly how much time passes. The helpers build
 * clips whose samples are known in advance and measure what was rendered: its peak and how many
 * frames it sounded. The last test instead renders on a second thread while the first keeps
 * changing voices.
 */
#include "engine/audio/Mixer.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/TestClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

namespace wb {
namespace {

// The length is rounded to whole frames, so 0.5 s at 44100 Hz gives 22050 mono samples. The phase
// is computed in double from the frame index, so no error builds up along the clip.
std::shared_ptr<AudioClip> Sine(float hz, float amplitude, double seconds, int rate) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        s[i] = amplitude *
               static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    }
    return AudioClip::FromSamples("sine", std::move(s), 1, rate);
}

// Sample i holds i / frames / 2 (below the limiter), so an output value tells which clip frame was read.
std::shared_ptr<AudioClip> Ramp(std::size_t frames, int rate) {
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // With 4800 frames, frame 1200 holds 0.125 and frame 3600 holds 0.375. Frame 0 holds exact
        // silence, so a test that measures sounding length must not depend on it.
        s[i] = 0.5f * static_cast<float>(i) / static_cast<float>(frames);
    }
    return AudioClip::FromSamples("ramp", std::move(s), 1, rate);
}

// The samples as a 16-bit WAV file read back: a clip the mixer reads as integers. Samples must be
// multiples of 1/32768 to come back exactly.
std::shared_ptr<AudioClip> Pcm16Clip(const std::vector<float>& samples, int channels, int rate) {
    std::vector<std::uint8_t> b;
    // WAV fields are little-endian, so the low byte goes first whatever the byte order of the
    // machine: 36 becomes 24 00 00 00 in hex.
    auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&b](std::uint32_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto dataBytes = static_cast<std::uint32_t>(2 * samples.size());
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header. What follows is 4 bytes of WAVE, 24 of the
    // fmt chunk and 8 of the data chunk header, which makes 36, and then the samples.
    u32(36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The fmt chunk body is 16 bytes: format 1 for integer PCM, channels, frame rate, bytes per
    // second, bytes per frame and bits per sample. At 44100 Hz in stereo, bytes per second is
    // 176400 and bytes per frame is 4. These fields must agree with each other.
    u32(16);
    u16(1);
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint32_t>(channels * 2));
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    // Scaling by 32768 maps 0.5 to 16384 and -0.5 to -16384. Samples must stay below 1.0, because
    // 1.0 would become 32768, one more than 16 bits can hold.
    for (float v : samples)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32768.0f))));
    return AudioClip::FromWavBytes(b, "pcm16");
}

// Renders in device-sized blocks and keeps the interleaved stereo result.
std::vector<float> RenderFrames(Mixer& mixer, int frames, int block = 512) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    // The final block is cut to what remains: 20000 frames are 39 blocks of 512 and one of 32. The
    // mixer keeps its voices between calls, so a second call continues where the first stopped.
    // Offsets are doubled because each frame is a left and a right sample.
    for (int done = 0; done < frames; done += block) {
        mixer.Render(out.data() + 2 * done, std::min(block, frames - done));
    }
    return out;
}

float Peak(const std::vector<float>& out) {
    float peak = 0.0f;
    for (float s : out) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

// Frames up to and including the last one with any sound.
int SoundingFrames(const std::vector<float>& out) {
    // Scanning from the back means silent frames before or inside the sound still count, and only
    // the silent tail is dropped. The index runs one ahead of the frame it tests, so the unsigned
    // counter can stop at 0 without wrapping, and an all-silent buffer gives 0.
    for (std::size_t i = out.size() / 2; i > 0; --i) {
        if (out[2 * i - 2] != 0.0f || out[2 * i - 1] != 0.0f) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Each test gets a fresh fixture and so a mixer without voices. That mixer runs at its default
// rate, which the expected numbers below take to be 48000 Hz. The log echo is global state, so it
// is switched back on after each test.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetEcho(false); }
    void TearDown() override { Debug::SetEcho(true); }
    Mixer mixer;
};

// One row of the table below. Clip rate, output rate and pitch set the length; volume scales the
// peak, which is 0.8 for both kinds of clip.
struct LengthCase {
    const char* label;
    bool sine;
    int clipRate;
    double clipSeconds;
    int outputRate;
    float pitch;
    float volume;
};

// How long a one-shot sounds and how loud follows from clip rate, output rate and pitch together; a
// voice must also end by itself in the block where it played its last frame.
TEST_F(MixerTest, OneShotLastsClipLengthOverPitchAndPeaksAtVolumeTimesClipPeak) {
    const LengthCase cases[] = {
        {"constant, 44.1 kHz, pitch 1.5, volume 0.5", false, 44100, 0.5, 48000, 1.5f, 0.5f},
        {"sine, 44.1 kHz, pitch 1.5, volume 0.5", true, 44100, 0.5, 48000, 1.5f, 0.5f},
        {"lowest random pitch", true, 44100, 0.5, 48000, 0.9f, 1.0f},
        {"highest random pitch", true, 44100, 0.5, 48000, 1.65f, 0.75f},
        {"clip at half the output rate", false, 24000, 0.25, 48000, 1.0f, 1.0f},
        {"output rate the device chose", false, 48000, 0.25, 22050, 1.0f, 0.3f},
        {"same rates, unit pitch", false, 48000, 0.1, 48000, 1.0f, 1.0f},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The output rate is given at construction, so each row needs its own mixer instead of the
        // fixture's.
        Mixer m(c.outputRate);
        auto clip = c.sine ? Sine(440.0f, 0.8f, c.clipSeconds, c.clipRate)
                           : Constant(0.8f, c.clipSeconds, c.clipRate);
        ASSERT_NE(clip, nullptr);
        VoiceHandle voice = m.Play(clip, {.volume = c.volume, .pitch = c.pitch});
        ASSERT_TRUE(m.IsPlaying(voice));

        const double expectedSeconds = c.clipSeconds / c.pitch;
        // An output frame sounds while its position lies before the clip's end, hence the rounding
        // up. The first row gives 0.5 / 1.5 * 48000 = 16000 frames; 0.25 s at 22050 Hz gives
        // 5512.5, so 5513.
        const int expectedFrames = static_cast<int>(std::ceil(expectedSeconds * c.outputRate));
        // The extra tenth of a second makes a voice that runs too long show up as sound past the
        // expected end.
        const std::vector<float> out = RenderFrames(m, expectedFrames + c.outputRate / 10);

        // Two frames of slack cover rounding in the expected length and a sine that happens to be
        // at zero near its end.
        EXPECT_NEAR(SoundingFrames(out), expectedFrames, 2);
        // A sine's crest can fall between two output frames, so its peak gets a wider tolerance
        // than the constant clip's.
        EXPECT_NEAR(Peak(out), c.volume * 0.8f, c.sine ? 0.01f : 1e-6f);
        EXPECT_FALSE(m.IsActive(voice));
        EXPECT_EQ(m.ActiveVoiceCount(), 0);
    }
}

TEST_F(MixerTest, ConstantClipPlaysAtExactlyItsVolumeOnBothSides) {
    VoiceHandle voice = mixer.Play(Constant(0.8f, 0.5, 44100), {.volume = 0.5f, .pitch = 1.5f});
    const std::vector<float> out = RenderFrames(mixer, 20000);
    // 0.5 s at 44.1 kHz read 1.5 times faster on 48 kHz is 16000 output frames.
    EXPECT_EQ(SoundingFrames(out), 16000);
    // Interpolating between equal samples changes nothing, so each frame, including the last, must
    // be 0.8 * 0.5 = 0.4.
    for (int i = 0; i < 16000; ++i) {
        ASSERT_FLOAT_EQ(out[2 * i], 0.4f) << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], 0.4f) << i;
    }
    EXPECT_FALSE(mixer.IsActive(voice));
}

TEST_F(MixerTest, PitchReadsBetweenFramesByLinearInterpolation) {
    // At pitch 0.5 every other output frame falls halfway between two clip frames.
    mixer.Play(Ramp(100, 48000), {.pitch = 0.5f});
    const std::vector<float> out = RenderFrames(mixer, 8);
    // Output frame 3 reads position 1.5, halfway between 0.005 and 0.01, which gives 0.0075, or
    // 0.25 * 3 / 100.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], 0.25f * static_cast<float>(i) / 100.0f) << i;
    }
}

TEST_F(MixerTest, LoopPlaysPastTheEndAndWrapsToTheStart) {
    auto clip = Ramp(4800, 48000); // 0.1 s
    VoiceHandle voice = mixer.Play(clip, {.loop = true});
    const std::vector<float> out = RenderFrames(mixer, 16800); // 3.5 passes

    EXPECT_TRUE(mixer.IsPlaying(voice));
    // 16800 frames are three passes of 4800 plus 2400, and 2400 / 48000 is 0.05 s.
    EXPECT_NEAR(mixer.GetTime(voice), 0.05, 1e-9);
    // The chosen frames sit on both sides of the first seam, on a later one and at the end of the
    // run: 4799 reads the clip's last frame, 4800 its first, and 16799 reads frame 2399.
    for (int k : {0, 4799, 4800, 4801, 9600, 16799}) {
        EXPECT_FLOAT_EQ(out[2 * k], clip->Sample(static_cast<std::size_t>(k % 4800))) << "output frame " << k;
    }

    // Switching the loop off lets the current pass finish: 2400 frames remain.
    mixer.SetLoop(voice, false);
    const std::vector<float> rest = RenderFrames(mixer, 4800);
    EXPECT_EQ(SoundingFrames(rest), 2400);
    EXPECT_FALSE(mixer.IsActive(voice));
}

TEST_F(MixerTest, LoopAtHighPitchWrapsSeveralTimesInOneBlock) {
    auto clip = Ramp(10, 48000);
    VoiceHandle voice = mixer.Play(clip, {.pitch = 7.0f, .loop = true});
    // A block of 64 makes this a single Render call. It moves 448 clip frames through a 10-frame
    // clip, so one output step can cross the seam and the whole call wraps 44 times.
    const std::vector<float> out = RenderFrames(mixer, 64, 64);
    for (int i = 0; i < 64; ++i) {
        // Output frame 3 is at clip position 21, which wraps to frame 1. After the block the
        // position is 448, which leaves 8 frames as the play time.
        EXPECT_FLOAT_EQ(out[2 * i], clip->Sample(static_cast<std::size_t>((7 * i) % 10))) << i;
    }
    EXPECT_NEAR(mixer.GetTime(voice), ((7 * 64) % 10) / 48000.0, 1e-9);
}

// Against the plainest possible resampler (each output frame's position worked out on its own), over
// short clips where almost every frame is near a wrap or the end, in uneven blocks; half the clips hold
// floats, half the 16-bit integers of a WAV file.
TEST_F(MixerTest, MatchesAPlainResamplerAcrossPitchesLengthsAndBlockSizes) {
    // The fixed seed repeats the same rounds on each run with the same standard library, so the
    // round number in a failure message is enough to find the case again.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 300; ++round) {
        const int channels = 1 + static_cast<int>(rng() % 2);
        const std::size_t frames = 1 + rng() % 40;
        const int clipRate = std::array{8000, 22050, 44100, 48000}[rng() % 4];
        std::vector<float> data(frames * static_cast<std::size_t>(channels));
        const bool pcm16 = round % 2 == 1;
        for (float& v : data) {
            // Values stay within half of full scale. For 16-bit rounds they are snapped to
            // multiples of 1/32768, so the clip read back equals the data used for the expected
            // values.
            v = static_cast<float>(unit(rng) - 0.5);
            if (pcm16)
                v = std::round(v * 32768.0f) / 32768.0f;
        }
        auto clip = pcm16 ? Pcm16Clip(data, channels, clipRate)
                          : AudioClip::FromSamples("random", data, channels, clipRate);
        ASSERT_NE(clip, nullptr);
        // Makes sure both sample formats are really exercised: integer storage must be present in
        // odd rounds and absent in even ones.
        ASSERT_EQ(clip->Int16Samples() != nullptr, pcm16);
        const auto pitch = static_cast<float>(0.05 + 6.0 * unit(rng));
        const bool loop = rng() % 2 == 0;
        // Starts on a quarter frame inside the clip, at most a quarter frame before its end. With
        // 10 frames and a draw of 0.33, floor(13.2) / 4 is 3.25, so interpolation is tested from
        // the first output frame.
        const double startFrame = std::floor(unit(rng) * static_cast<double>(frames) * 4.0) / 4.0;
        SCOPED_TRACE(::testing::Message() << "round " << round << ": " << frames << " frames x" << channels
                                          << (pcm16 ? " of 16 bits" : " of floats") << ", pitch " << pitch
                                          << ", loop " << loop << ", start " << startFrame);

        Mixer m(48000);
        VoiceHandle voice = m.Play(clip, {.pitch = pitch, .loop = loop, .time = startFrame / clipRate});
        constexpr int total = 400;
        std::vector<float> out(2 * total);
        for (int done = 0; done < total;) {
            // Blocks of 1 to 97 frames put block borders at irregular places; the result must not
            // depend on where they fall.
            const int block = std::min(total - done, 1 + static_cast<int>(rng() % 97));
            m.Render(out.data() + 2 * done, block);
            done += block;
        }

        // Clip frames moved per output frame: pitch 2 on a 44100 Hz clip gives 1.8375. The largest
        // steps are about 6 frames, longer than many of these clips.
        const double step = static_cast<double>(pitch) * clipRate / 48000.0;
        const std::size_t last = frames - 1;
        bool ended = false;
        for (int k = 0; k < total; ++k) {
            double position = startFrame + k * step;
            float expected[2] = {0.0f, 0.0f};
            if (loop) {
                position = std::fmod(position, static_cast<double>(frames));
            } else if (position >= static_cast<double>(frames) - 1e-6) {
                ended = true;
            }
            if (!ended) {
                const auto i0 = static_cast<std::size_t>(position);
                const auto t = static_cast<float>(position - static_cast<double>(i0));
                // After the last clip frame a loop blends towards frame 0, while a one-shot holds
                // its last value. In a 4-frame clip, position 3.5 mixes frames 3 and 0 when
                // looping and gives plain frame 3 otherwise.
                const std::size_t i1 = i0 < last ? i0 + 1 : (loop ? 0 : last);
                for (int c = 0; c < 2; ++c) {
                    // A mono clip feeds its one channel to both sides.
                    const int from = channels == 2 ? c : 0;
                    const float a =
                        data[i0 * static_cast<std::size_t>(channels) + static_cast<std::size_t>(from)];
                    const float b =
                        data[i1 * static_cast<std::size_t>(channels) + static_cast<std::size_t>(from)];
                    expected[c] = a + (b - a) * t;
                }
            }
            ASSERT_NEAR(out[2 * k], expected[0], 1e-4) << "output frame " << k;
            ASSERT_NEAR(out[2 * k + 1], expected[1], 1e-4) << "output frame " << k;
        }
        EXPECT_EQ(m.IsActive(voice), !ended);
    }
}

TEST_F(MixerTest, PausedVoiceIsSilentAndResumesWhereItWas) {
    VoiceHandle voice = mixer.Play(Constant(0.5f, 1.0, 48000));
    RenderFrames(mixer, 12000);
    mixer.Pause(voice);
    EXPECT_NEAR(mixer.GetTime(voice), 0.25, 1e-9);

    // Half a second of rendering while paused must neither sound nor move the position, which
    // stays at 12000 / 48000 = 0.25 s.
    const std::vector<float> silent = RenderFrames(mixer, 24000);
    EXPECT_EQ(Peak(silent), 0.0f);
    EXPECT_TRUE(mixer.IsActive(voice));
    EXPECT_TRUE(mixer.IsPaused(voice));
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_NEAR(mixer.GetTime(voice), 0.25, 1e-9);

    mixer.Resume(voice);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    const std::vector<float> rest = RenderFrames(mixer, 48000);
    // The clip has 48000 frames and 12000 were played before the pause, so exactly 36000 remain.
    EXPECT_EQ(SoundingFrames(rest), 36000);
    EXPECT_FLOAT_EQ(rest[0], 0.5f);
    EXPECT_FALSE(mixer.IsActive(voice));
}

TEST_F(MixerTest, VoiceStartedPausedWaitsForResume) {
    // A voice started paused still has a live handle; it stays silent through the first 1000
    // frames and sounds only after Resume.
    VoiceHandle voice = mixer.Play(Constant(0.5f, 0.1, 48000), {.loop = true, .paused = true});
    EXPECT_EQ(Peak(RenderFrames(mixer, 1000)), 0.0f);
    EXPECT_TRUE(mixer.IsPaused(voice));
    mixer.Resume(voice);
    EXPECT_FLOAT_EQ(Peak(RenderFrames(mixer, 1000)), 0.5f);
}

// The mixer reuses the slot of an ended voice; a handle kept from before must not reach the new sound.
TEST_F(MixerTest, StaleHandleDoesNothingEvenAfterItsSlotIsReused) {
    VoiceHandle old = mixer.Play(Constant(0.5f, 0.01, 48000));
    // The clip is 480 frames long, so 1000 frames end the voice and free its slot for the next
    // Play.
    RenderFrames(mixer, 1000);
    ASSERT_FALSE(mixer.IsActive(old));

    VoiceHandle fresh = mixer.Play(Constant(0.25f, 1.0, 48000));
    // The two handles share an id and still compare unequal, so the id alone does not identify a
    // voice.
    ASSERT_EQ(fresh.id, old.id) << "the fixture relies on the slot being reused";
    ASSERT_NE(fresh, old);

    // Each call would leave a mark if it reached the new voice: volume 0 would silence it, and
    // pitch 4 or time 0.9 would move its position away from the 0.1 s expected after 4800 frames.
    mixer.Stop(old);
    mixer.Pause(old);
    mixer.SetVolume(old, 0.0f);
    mixer.SetPitch(old, 4.0f);
    mixer.SetTime(old, 0.9);
    mixer.SetLoop(old, true);
    EXPECT_FALSE(mixer.IsActive(old));
    EXPECT_FALSE(mixer.IsPlaying(old));
    EXPECT_EQ(mixer.GetTime(old), 0.0);

    EXPECT_TRUE(mixer.IsPlaying(fresh));
    const std::vector<float> out = RenderFrames(mixer, 4800);
    EXPECT_FLOAT_EQ(Peak(out), 0.25f);
    EXPECT_NEAR(mixer.GetTime(fresh), 0.1, 1e-9);

    mixer.Stop(fresh);
    EXPECT_FALSE(mixer.IsActive(fresh));
    EXPECT_EQ(Peak(RenderFrames(mixer, 100)), 0.0f);

    VoiceHandle none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(mixer.IsActive(none));
    // An id far beyond the slots used here must simply be ignored; the test only needs the call to
    // return.
    mixer.Stop(VoiceHandle{9999, 1});
}

TEST_F(MixerTest, NullOrEmptyClipGivesNoVoice) {
    EXPECT_FALSE(mixer.Play(nullptr));
    // Whether FromSamples yields an empty clip or no clip at all here, Play must answer with a
    // handle that tests false.
    EXPECT_FALSE(mixer.Play(AudioClip::FromSamples("empty", {}, 1, 48000)));
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST_F(MixerTest, SetTimeMovesAPlayingVoice) {
    auto clip = Ramp(4800, 48000);
    VoiceHandle voice = mixer.Play(clip, {.time = 0.025});
    EXPECT_NEAR(mixer.GetTime(voice), 0.025, 1e-9);
    // 0.025 s at 48000 Hz is frame 1200, and 0.075 s below is frame 3600. Rendering a single frame
    // shows exactly which clip frame is read after each move.
    EXPECT_FLOAT_EQ(RenderFrames(mixer, 1)[0], clip->Sample(1200));

    mixer.SetTime(voice, 0.075);
    EXPECT_FLOAT_EQ(RenderFrames(mixer, 1)[0], clip->Sample(3600));
    // A negative time is held to the start of the clip.
    mixer.SetTime(voice, -3.0);
    EXPECT_FLOAT_EQ(RenderFrames(mixer, 1)[0], clip->Sample(0));

    // Past the end a one-shot is over; a loop wraps into the clip.
    mixer.SetTime(voice, 5.0);
    RenderFrames(mixer, 1);
    EXPECT_FALSE(mixer.IsActive(voice));

    // The clip lasts 0.1 s, so a start at 0.125 wraps to 0.025 and the later 0.31 wraps to 0.01.
    // GetTime reports the wrapped position before anything is rendered.
    VoiceHandle loop = mixer.Play(clip, {.loop = true, .time = 0.125});
    EXPECT_NEAR(mixer.GetTime(loop), 0.025, 1e-9);
    mixer.SetTime(loop, 0.31);
    EXPECT_NEAR(mixer.GetTime(loop), 0.01, 1e-9);
}

TEST_F(MixerTest, PanAndStereoClipsKeepTheirSides) {
    VoiceHandle left = mixer.Play(Constant(0.5f, 0.1, 48000), {.pan = -1.0f});
    std::vector<float> out = RenderFrames(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.0f);

    // Panning lowers only the side the sound moves away from: at 0.5 the left is halved to 0.25
    // while the right keeps its full 0.5.
    mixer.SetPan(left, 0.5f);
    out = RenderFrames(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    // The voice must stop here, since it would otherwise be added to the stereo clip checked next.
    mixer.Stop(left);

    std::vector<float> lr;
    for (int i = 0; i < 100; ++i) {
        lr.push_back(0.25f);
        lr.push_back(-0.5f);
    }
    // Volume may exceed 1: the left becomes 0.5, which passes unchanged, and the right becomes -1,
    // which the limiter bends.
    mixer.Play(AudioClip::FromSamples("stereo", lr, 2, 48000), {.volume = 2.0f});
    out = RenderFrames(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    // -1 lies past the limiter's knee and comes out bent towards, but short of, full scale.
    EXPECT_FLOAT_EQ(out[1], -(Mixer::LIMITER_KNEE + (1.0f - Mixer::LIMITER_KNEE) * std::tanh(1.0f)));
}

TEST_F(MixerTest, MasterVolumeScalesAndLoudSumsStayInsideUnitRange) {
    mixer.SetMasterVolume(0.5f);
    mixer.Play(Constant(0.6f, 0.1, 48000));
    EXPECT_FLOAT_EQ(Peak(RenderFrames(mixer, 100)), 0.3f);
    mixer.StopAll();

    mixer.SetMasterVolume(1.0f);
    float previous = 0.0f;
    for (int voices = 1; voices <= 32; ++voices) {
        // An odd round adds two voices of 0.5 and raises the sum by 1, while an even round adds
        // -0.5 and 0.5 and leaves it alone. The sum therefore does not fall, and the peak may
        // repeat but not drop. After 32 rounds it is 16, far into the limiter, which must come out
        // close to 1 without passing it.
        mixer.Play(Constant(voices % 2 ? 0.5f : -0.5f, 0.1, 48000), {.loop = true});
        mixer.Play(Constant(0.5f, 0.1, 48000), {.loop = true});
        const std::vector<float> out = RenderFrames(mixer, 16);
        const float peak = Peak(out);
        EXPECT_LE(peak, 1.0f) << voices;
        EXPECT_GE(peak, previous) << "louder sums must not come out quieter";
        previous = peak;
    }
    EXPECT_GT(previous, 0.99f);
}

TEST_F(MixerTest, ChangingVolumeAndPitchWhilePlayingTakesEffectNextBlock) {
    VoiceHandle voice = mixer.Play(Constant(0.5f, 1.0, 48000));
    RenderFrames(mixer, 480);
    mixer.SetVolume(voice, 0.5f);
    EXPECT_FLOAT_EQ(Peak(RenderFrames(mixer, 480)), 0.25f);
    mixer.SetPitch(voice, 2.0f);
    RenderFrames(mixer, 480);
    // Two blocks of 480 frames at pitch 1 reach 0.02 s, and the third at pitch 2 adds another 0.02
    // s.
    EXPECT_NEAR(mixer.GetTime(voice), 0.04, 1e-9);
    // A pitch of zero or less would stall the voice for ever; it is held to the smallest pitch.
    mixer.SetPitch(voice, -1.0f);
    RenderFrames(mixer, 480);
    EXPECT_GT(mixer.GetTime(voice), 0.04);
}

TEST_F(MixerTest, ManyVoicesAtOnce) {
    std::vector<VoiceHandle> handles;
    auto clip = Constant(0.001f, 0.5, 48000);
    // Voice i starts i * 48 frames in, so it has 24000 - 48 * i frames left. The render below is
    // 16801 frames long, one more than voice 150 has left, so voices 150 to 199 end and 150 stay
    // active.
    for (int i = 0; i < 200; ++i) {
        handles.push_back(mixer.Play(clip, {.time = i * 0.001}));
    }
    EXPECT_EQ(mixer.ActiveVoiceCount(), 200);
    for (VoiceHandle h : handles) {
        EXPECT_TRUE(mixer.IsPlaying(h));
    }
    // Each ends on its own: the one that started furthest in ends first.
    RenderFrames(mixer, 48000 / 2 - 150 * 48 + 1);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 150);
    EXPECT_FALSE(mixer.IsActive(handles.back()));
    EXPECT_TRUE(mixer.IsActive(handles.front()));
    mixer.StopAll();
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

// The game thread starts voices on clips that only the mixer holds, and stops and changes them, while
// the audio thread renders. Under a sanitizer this shows a clip freed under a rendering voice or a
// race on voice state.
TEST_F(MixerTest, GameThreadChangesVoicesWhileAudioThreadRenders) {
    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        std::vector<float> out(2 * 256);
        while (running.load()) {
            mixer.Render(out.data(), 256);
            // A sound card asks every few milliseconds; rendering back to back would starve the game thread.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            for (float s : out) {
                // Written as a negated comparison so that NaN, which fails any ordered comparison,
                // is reported too.
                if (!(std::fabs(s) <= 1.0f)) {
                    ADD_FAILURE() << "sample out of range: " << s;
                    return;
                }
            }
            blocks.fetch_add(1);
        }
    });
    std::mt19937 rng(3);
    std::vector<VoiceHandle> handles;
    for (int i = 0; i < 4000; ++i) {
        const auto length = 0.001 * (1 + rng() % 20);
        handles.push_back(
            mixer.Play(Constant(0.3f, length, 44100),
                       {.pitch = 0.9f + 0.75f * (rng() % 100) / 100.0f, .loop = rng() % 4 == 0}));
        // The handle may be the one just made or one whose voice has ended long ago, so live and
        // stale handles both meet the running renderer.
        const VoiceHandle h = handles[rng() % handles.size()];
        switch (rng() % 5) {
        case 0:
            mixer.Stop(h);
            break;
        case 1:
            mixer.Pause(h);
            break;
        case 2:
            mixer.SetTime(h, 0.0005);
            break;
        case 3:
            mixer.SetPitch(h, 1.65f);
            break;
        default:
            // Only the read matters here: it runs while the audio thread is moving positions.
            static_cast<void>(mixer.GetTime(h));
        }
        if (i % 500 == 0) {
            mixer.Collect();
        }
        if (i % 100 == 0) {
            mixer.StopAll(); // the loops would otherwise pile up
        }
        if (handles.size() > 64) {
            handles.erase(handles.begin());
        }
    }
    // The loop above can finish before the audio thread has done much, so the test waits until 50
    // blocks have been rendered and checked.
    while (blocks.load() < 50) {
        std::this_thread::yield();
    }
    // The thread uses this function's locals by reference, so it has to be told to stop and joined
    // before they go out of scope.
    running = false;
    audio.join();
    mixer.StopAll();
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

} // namespace
} // namespace wb
