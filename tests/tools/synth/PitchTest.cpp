/*
 * Pins the note arithmetic that recipes rest on: names to MIDI numbers, chords to lists of
 * numbers, and numbers to hertz. Text that cannot be read yields an empty result.
 */
#include <gtest/gtest.h>

#include "synth/Pitch.h"

namespace wb::synth {
namespace {

// Accidentals shift the number after the octave is applied, so Cb4 is 60 - 1 = 59 and B#3 is 59 +
// 1 = 60.
TEST(Pitch, ReadsNoteNames) {
    const struct {
        const char* name;
        int midi;
    } cases[] = {{"C4", 60},   {"A4", 69},   {"F#5", 78}, {"Bb3", 58}, {"Cb4", 59}, {"B#3", 60},
                 {"E##4", 66}, {"Dbb4", 60}, {"c4", 60},  {"C-1", 0},  {"G9", 127}, {"A0", 21}};
    for (const auto& c : cases) {
        const auto midi = Pitch::parseNote(c.name);
        ASSERT_TRUE(midi) << c.name;
        EXPECT_EQ(*midi, c.midi) << c.name;
    }
}

// G#9 would be 128 and C-2 would be -12, both outside 0 to 127.
TEST(Pitch, RejectsWhatIsNotANote) {
    for (const char* bad : {"", "H4", "C", "#4", "C#", "C4x", "Cx4", "C###4", "G#9", "C-2", "C100", "4C"}) {
        EXPECT_FALSE(Pitch::parseNote(bad)) << bad;
    }
}

TEST(Pitch, BuildsChordsFromTheRootUp) {
    EXPECT_EQ(*Pitch::parseChord("C4:maj"), (std::vector<int>{60, 64, 67}));
    EXPECT_EQ(*Pitch::parseChord("A3:m7"), (std::vector<int>{57, 60, 64, 67}));
    EXPECT_EQ(*Pitch::parseChord("G3:7"), (std::vector<int>{55, 59, 62, 65}));
    EXPECT_EQ(*Pitch::parseChord("D4:sus4"), (std::vector<int>{62, 67, 69}));
    EXPECT_FALSE(Pitch::parseChord("C4"));
    EXPECT_FALSE(Pitch::parseChord("C4:"));
    EXPECT_FALSE(Pitch::parseChord("H4:maj"));
    EXPECT_FALSE(Pitch::parseChord("C4:m13"));
    EXPECT_FALSE(Pitch::parseChord("G9:maj")); // above MIDI 127
}

// Twelve semitones double the frequency, so 81 lies at twice the 440 Hz of 69.
TEST(Pitch, TunesToConcertA) {
    EXPECT_DOUBLE_EQ(Pitch::frequency(69), 440.0);
    EXPECT_NEAR(Pitch::frequency(60), 261.626, 0.001);
    EXPECT_NEAR(Pitch::frequency(81), 880.0, 1e-9);
}

} // namespace
} // namespace wb::synth
