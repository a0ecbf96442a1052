/*
 * Renders short recipe texts and measures the samples for pitch, level, length, panning and
 * looping. Each test goes through renderText, which parses and renders in one call, and then takes
 * single channels apart with the measure helpers. Measuring windows are frame numbers written as
 * fractions of RATE, so RATE / 10 is the frame at 0.1 seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SoundMeasure.h"
#include "synth/RecipeParser.h"
#include "synth/Renderer.h"

namespace wb::synth {
namespace {

constexpr int RATE = Renderer::SAMPLE_RATE;

AudioBuffer renderText(const std::string& text) {
    return Renderer::render(RecipeParser::parse(text, "t.synth"));
}

// A complete instrument block: settings such as peak or length go in front of it, and notes are
// appended after it.
const std::string STEADY_SINE = "instrument tone sine\n  attack 0.01\n  release 0.05\nend\n";

TEST(Renderer, PlaysTheNoteItIsAskedFor) {
    const struct {
        const char* note;
        double hz;
    } cases[] = {{"A4", 440.0}, {"C4", 261.63}, {"F#5", 739.99}, {"Bb2", 116.54}};
    for (const auto& c : cases) {
        const auto buffer = renderText(STEADY_SINE + "note tone " + c.note + " at 0 len 0.5\n");
        const auto s = measure::channel(buffer, 0);
        // The window from 0.1 to 0.4 seconds lies past the 0.01 attack and before the note ends at
        // 0.5. The tolerance of 0.2 percent is far below a semitone, which is about 6 percent.
        EXPECT_NEAR(measure::frequency(s, RATE / 10, RATE * 4 / 10, RATE), c.hz, c.hz * 0.002) << c.note;
    }
}

TEST(Renderer, EveryOscillatorSoundsAtItsNotesPitch) {
    for (const char* wave : {"sine", "triangle", "saw"}) {
        const auto buffer = renderText(std::string("instrument v sine\n  wave ") + wave +
                                       "\n  sustain 1\nend\nnote v E4 at 0 len 0.5\n");
        const auto s = measure::channel(buffer, 0);
        EXPECT_NEAR(measure::frequency(s, RATE / 10, RATE * 4 / 10, RATE), 329.63, 0.5) << wave;
    }
    for (const char* preset : {"marimba", "felt_piano", "soft_pad", "soft_bass", "pad"}) {
        const auto buffer =
            renderText(std::string("instrument v ") + preset + "\nend\nnote v A3 at 0 len 0.8\n");
        const auto s = measure::channel(buffer, 0);
        // A3 is an octave below A4, hence 220 Hz.
        EXPECT_NEAR(measure::periodicPitch(s, RATE / 10, RATE * 3 / 10, RATE), 220.0, 1.0) << preset;
    }
}

TEST(Renderer, GlidesFromOnePitchToTheOther) {
    const auto buffer = renderText(STEADY_SINE + "note tone A4>A5 at 0 len 0.6\n");
    const auto s = measure::channel(buffer, 0);
    // The pitch is already rising inside this window of 0.02 seconds, so the tolerance is wide.
    EXPECT_NEAR(measure::frequency(s, 0, RATE * 2 / 100, RATE), 440.0, 15.0);
    // Measured from 0.60 to 0.64 seconds, after the note's length but within its release of 0.05,
    // when the glide has arrived.
    EXPECT_NEAR(measure::frequency(s, RATE * 60 / 100, RATE * 64 / 100, RATE), 880.0, 5.0);
}

TEST(Renderer, ScalesTheLoudestSampleToThePeak) {
    for (const double peakDb : {-3.0, -6.0, -1.0}) {
        // The low velocity shows that the result is scaled up to the peak as well as down; -6 dB
        // is a sample value of about 0.5.
        const auto buffer = renderText("peak " + std::to_string(peakDb) + "\n" + STEADY_SINE +
                                       "note tone C4+E4+G4 at 0 len 0.3 vel 0.2\n");
        EXPECT_NEAR(20.0 * std::log10(buffer.peak()), peakDb, 0.01);
    }
}

TEST(Renderer, AnExplicitLengthIsExactAndFadesToSilence) {
    const auto buffer = renderText("length 0.25\nfade 0.05\n" + STEADY_SINE + "note tone A4 at 0 len 2\n");
    ASSERT_EQ(buffer.frames(), static_cast<std::size_t>(0.25 * RATE));
    const auto s = measure::channel(buffer, 0);
    EXPECT_LT(std::fabs(s.back()), 1e-3f);
    // The window ends at 0.2 seconds, exactly where the fade of 0.05 begins, so it sees the full
    // level.
    EXPECT_GT(measure::rms(s, RATE / 10, RATE / 5), 0.3);
}

TEST(Renderer, WithoutALengthASoundEndsOnceItHasDiedAway) {
    // A 0.1 s ring time: 60 dB down after 0.1 s, so well under half a second with the trim.
    const auto buffer = renderText(
        "instrument m marimba\n  decay 0.1\n  keytrack 0\n  release 0.05\nend\nnote m C5 at 0 len 1\n");
    // The note asks for a whole second, so an end before 0.2 shows that the decay sets the length;
    // the lower bound catches a cut that comes too early.
    EXPECT_GT(buffer.seconds(), 0.08);
    EXPECT_LT(buffer.seconds(), 0.2);
}

TEST(Renderer, StartsAndEndsWithoutAJump) {
    // The second note starts while the first still sounds, so the edges are tested on a mix.
    const auto buffer =
        renderText("instrument m marimba\nend\nnote m C5 at 0 len 0.2\nnote m G5 at 0.1 len 0.2\n");
    const auto s = measure::channel(buffer, 0);
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
}

TEST(Renderer, PansInStereo) {
    const auto buffer = renderText("channels stereo\n" + STEADY_SINE + "note tone A4 at 0 len 0.3 pan -1\n");
    ASSERT_EQ(buffer.channels(), 2);
    const auto left = measure::channel(buffer, 0);
    const auto right = measure::channel(buffer, 1);
    EXPECT_GT(measure::rms(left, 0, left.size()), 0.1);
    EXPECT_LT(measure::rms(right, 0, right.size()), 1e-6);
}

TEST(Renderer, IsRepeatableEvenWithNoise) {
    const std::string text = "instrument air noise\n  bandpass 500 3000\nend\nnote air C4 at 0 len 0.2\n";
    // Samples are compared exactly, so the noise must start from the same state in every render.
    EXPECT_EQ(renderText(text).samples(), renderText(text).samples());
}

TEST(Renderer, ALoopIsExactlyItsLengthAndItsEndRingsIntoItsStart) {
    // One beat = 0.5 s; a long bell struck half a beat before the end of a four-beat loop.
    const auto buffer = renderText("tempo 120\nloop 4\nreverb 0.3\ninstrument b bell\n  decay 2\nend\n"
                                   "seq b at 3.5\n  C5\nend\n");
    ASSERT_EQ(buffer.frames(), static_cast<std::size_t>(2 * RATE));
    const auto s = measure::channel(buffer, 0);
    // Nothing is struck in the first second, yet the bell is still ringing there.
    EXPECT_GT(measure::rms(s, 0, RATE / 10), 0.05);
    // The bell is struck at 3.5 beats, or 1.75 seconds, and this window opens just after it. The
    // wrapped tail must keep more than a tenth of that level.
    EXPECT_GT(measure::rms(s, 0, RATE / 10), 0.1 * measure::rms(s, RATE * 176 / 100, RATE * 186 / 100));
    // Played end to start, the seam is no bigger a step than any other.
    const double seam = std::fabs(s.front() - s.back());
    // The small constant keeps the bound usable when the signal hardly moves.
    EXPECT_LT(seam, 3.0 * measure::meanAbsStep(s) + 1e-4);
}

} // namespace
} // namespace wb::synth
