/*
 * Feeds small recipe texts to RecipeParser and checks either the error it throws or the Recipe it
 * returns. Faults are covered by one table that runs through a single parameterized test, and the
 * later tests look at settings, instruments, notes and sequences. Recipes count sequence positions
 * in beats while the parsed notes are in seconds, so many expected values are a beat count
 * multiplied by 60 / tempo.
 */
#include <gtest/gtest.h>

#include <string>

#include "synth/ParseError.h"
#include "synth/RecipeParser.h"

namespace wb::synth {
namespace {

// One faulty recipe and the error it must give; line counts from 1 and message needs to be just a
// part of the real one.
struct BadRecipe {
    const char* label;
    const char* text;
    int line;
    const char* message;
};

class RecipeParserErrors : public ::testing::TestWithParam<BadRecipe> {};

// The wrong exception type is not caught here and so fails the test as well.
TEST_P(RecipeParserErrors, NamesTheFileTheLineAndTheFault) {
    const BadRecipe& bad = GetParam();
    try {
        RecipeParser::parse(bad.text, "sounds/bad.synth");
        FAIL() << "parsed without an error";
    } catch (const ParseError& error) {
        EXPECT_EQ(error.line(), bad.line);
        EXPECT_NE(error.message().find(bad.message), std::string::npos) << error.what();
        const std::string prefix = "sounds/bad.synth:" + std::to_string(bad.line) + ": ";
        // Finding the prefix at position 0 means that what() starts with it, as in
        // "sounds/bad.synth:2: ".
        EXPECT_EQ(std::string(error.what()).rfind(prefix, 0), 0u) << error.what();
    }
}

constexpr const char* INSTRUMENT = "instrument m marimba\nend\n";

INSTANTIATE_TEST_SUITE_P(
    Table, RecipeParserErrors,
    ::testing::Values(
        BadRecipe{"UnknownInstruction", "length 0.5\nvolume 3\n", 2, "unknown instruction 'volume'"},
        BadRecipe{"BadNoteName", "instrument m marimba\nend\n\nnote m H4 at 0\n", 4, "bad note name 'H4'"},
        BadRecipe{"BadNoteInChord", "instrument m marimba\nend\nnote m C4+E#x at 0\n", 3,
                  "bad note name 'E#x'"},
        BadRecipe{"BadNoteInSeq", "instrument m marimba\nend\nseq m\n  C4 D4\n  E4 Q9\nend\n", 5,
                  "bad note name 'Q9'"},
        BadRecipe{"BadGlideTarget", "instrument m marimba\nend\nnote m C4>C99 at 0\n", 3,
                  "bad note name 'C99'"},
        BadRecipe{"BadChordQuality", "instrument m marimba\nend\nnote m A3:m13 at 0\n", 3,
                  "bad chord 'A3:m13'"},
        BadRecipe{"BadNumber", "tempo fast\n", 1, "bad number 'fast'"},
        BadRecipe{"BadNumberInNote", "instrument m marimba\nend\nnote m C4 at 0.1.2\n", 3,
                  "bad number '0.1.2'"},
        BadRecipe{"BadFraction", "instrument m marimba\nend\nseq m step 1/0\nC4\nend\n", 3,
                  "bad number '1/0'"},
        BadRecipe{"BadNumberInProperty", "instrument m marimba\n  decay long\nend\n", 2, "bad number 'long'"},
        BadRecipe{"OutOfRange", "peak 3\n", 1, "peak must be between"},
        BadRecipe{"MissingValue", "tempo\n", 1, "missing value for 'tempo'"},
        BadRecipe{"TooManyValues", "length 1 2\n", 1, "too many values for 'length'"},
        BadRecipe{"UnknownTimbre", "instrument m tuba\nend\n", 1, "unknown timbre 'tuba'"},
        BadRecipe{"UnknownProperty", "instrument m marimba\n  wobble 3\nend\n", 2,
                  "unknown property 'wobble'"},
        BadRecipe{"UnknownInstrument", "instrument m marimba\nend\nnote x C4 at 0\n", 3,
                  "unknown instrument 'x'"},
        BadRecipe{"DuplicateInstrument", "instrument m marimba\nend\ninstrument m bell\nend\n", 3,
                  "already defined"},
        BadRecipe{"UnclosedInstrument", "length 1\ninstrument m marimba\n  decay 1\n", 2, "has no 'end'"},
        BadRecipe{"UnclosedSeq", "instrument m marimba\nend\nseq m\n  C4\n", 3, "has no 'end'"},
        BadRecipe{"StrayEnd", "end\n", 1, "'end' without an open"},
        BadRecipe{"UnknownNoteOption", "instrument m marimba\nend\nnote m C4 when 0\n", 3,
                  "unknown note option 'when'"},
        BadRecipe{"UnknownSeqOption", "instrument m marimba\nend\nseq m swing 2\nC4\nend\n", 3,
                  "unknown seq option 'swing'"},
        BadRecipe{"ChordCannotGlide", "instrument m marimba\nend\nnote m C4+E4>G4 at 0\n", 3, "cannot glide"},
        BadRecipe{"TempoAfterBeats", "instrument m marimba\nend\nseq m\nC4\nend\ntempo 90\n", 6,
                  "set the tempo before"},
        BadRecipe{"LengthOnALoop", "loop 16\nlength 4\n", 2, "loop's length"},
        BadRecipe{"NoNotes", "length 1\ninstrument m marimba\nend\n", 3, "plays no notes"},
        BadRecipe{"BadChannels", "channels surround\n", 1, "mono or stereo"},
        BadRecipe{"BadPartial", "instrument m sine\n  partials 1:1 2\nend\n", 2, "bad partial '2'"}),
    [](const auto& test) { return std::string(test.param.label); });

TEST(RecipeParser, ReportsAnUnreadableFileAtLineZero) {
    try {
        RecipeParser::parseFile("/nonexistent/nothing.synth");
        FAIL();
    } catch (const ParseError& error) {
        EXPECT_EQ(error.line(), 0);
        EXPECT_NE(std::string(error.what()).find("/nonexistent/nothing.synth:0:"), std::string::npos);
    }
}

TEST(RecipeParser, ReadsSettingsAndNamesTheRecipeAfterItsFile) {
    // The path handed to parse is just a label and need not exist; the recipe's name is its last
    // part without the extension.
    const Recipe recipe =
        RecipeParser::parse(std::string("tempo 90\nchannels stereo\npeak -6\nreverb 0.3 0.8\n"
                                        "echo 1/2 0.4 0.2\nloop 8\n") +
                                INSTRUMENT + "note m C4 at 0\n",
                            "some/dir/music_test.synth");
    EXPECT_EQ(recipe.name, "music_test");
    EXPECT_EQ(recipe.channels, 2);
    EXPECT_DOUBLE_EQ(recipe.peakDb, -6.0);
    EXPECT_DOUBLE_EQ(recipe.reverb.mix, 0.3);
    EXPECT_DOUBLE_EQ(recipe.reverb.room, 0.8);
    // The reverb line gives two values, so damp is the default.
    EXPECT_DOUBLE_EQ(recipe.reverb.damp, 0.5);
    // A fraction is accepted as a number, and the echo time stays in beats.
    EXPECT_DOUBLE_EQ(recipe.echo.beats, 0.5);
    EXPECT_TRUE(recipe.loop);
    // Eight beats at 90 bpm are 8 * 60 / 90, about 5.33 seconds: the loop's length is stored in
    // seconds.
    EXPECT_NEAR(recipe.length, 8 * 60.0 / 90.0, 1e-12);
}

TEST(RecipeParser, InstrumentPropertiesOverrideThePreset) {
    // A partial reads ratio:amplitude:decayScale with the last part optional, and the two lowpass
    // values are the start and end of a sweep.
    const Recipe recipe = RecipeParser::parse("instrument m marimba\n  decay 0.25\n  partials 1:1 3:0.5:0.2\n"
                                              "  lowpass 800 3000\n  pan -0.5\nend\nnote m C4 at 0\n",
                                              "t.synth");
    ASSERT_EQ(recipe.instruments.size(), 1u);
    const Timbre& t = recipe.instruments[0].timbre;
    EXPECT_DOUBLE_EQ(t.decay, 0.25);
    // The line leaves exactly the partials it lists, with none of the preset's own added to them.
    ASSERT_EQ(t.partials.size(), 2u);
    EXPECT_DOUBLE_EQ(t.partials[1].ratio, 3.0);
    EXPECT_DOUBLE_EQ(t.partials[1].amplitude, 0.5);
    EXPECT_DOUBLE_EQ(t.partials[1].decayScale, 0.2);
    EXPECT_DOUBLE_EQ(t.lowpass.fromHz, 800.0);
    EXPECT_DOUBLE_EQ(t.lowpass.toHz, 3000.0);
    EXPECT_DOUBLE_EQ(t.pan, -0.5);
    // Untouched preset values stay.
    EXPECT_DOUBLE_EQ(t.attack, Timbre::preset("marimba")->attack);
}

TEST(RecipeParser, NoteLinesUnrollChordsInSeconds) {
    const Recipe recipe = RecipeParser::parse(std::string(INSTRUMENT) +
                                                  "note m C4+E4+G4 at 0.25 len 0.5 vel 0.5 pan 0.3  # chord\n"
                                                  "note m A3:m7*0.5 at 1\n",
                                              "t.synth");
    // Each chord tone becomes its own event, in the order of the lines: three from the first and
    // four from the minor seventh.
    ASSERT_EQ(recipe.notes.size(), 7u);
    const int expected[] = {60, 64, 67, 57, 60, 64, 67};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(recipe.notes[i].pitch, expected[i]) << i;
    }
    EXPECT_DOUBLE_EQ(recipe.notes[0].start, 0.25);
    EXPECT_DOUBLE_EQ(recipe.notes[0].length, 0.5);
    EXPECT_DOUBLE_EQ(recipe.notes[0].velocity, 0.5);
    // The pan is optional per note: set by the first line and left empty by the second, which is
    // different from a pan of 0.
    EXPECT_DOUBLE_EQ(*recipe.notes[0].pan, 0.3);
    EXPECT_DOUBLE_EQ(recipe.notes[3].velocity, 0.5);
    EXPECT_FALSE(recipe.notes[3].pan);
}

TEST(RecipeParser, SequencesPlaceNotesOnTheBeatGrid) {
    // At 120 bpm a beat is half a second; steps are half a beat.
    const Recipe recipe = RecipeParser::parse(std::string("tempo 120\n") + INSTRUMENT +
                                                  "seq m at 2 step 1/2 gate 0.5 repeat 2\n"
                                                  "  C4 - . | F#4*0.5\n"
                                                  "  Bb3>C4\n"
                                                  "end\n",
                                              "t.synth");
    // Per pass: C4 held two steps, a rest, F#4, Bb3 gliding: five steps of a quarter second.
    ASSERT_EQ(recipe.notes.size(), 6u);
    // Start: two beats of half a second. Length: the step that is held on counts in full at 0.25,
    // and the gate of 0.5 shortens just the last one to 0.125, which makes 0.375.
    const NoteEvent& held = recipe.notes[0];
    EXPECT_DOUBLE_EQ(held.pitch, 60);
    EXPECT_DOUBLE_EQ(held.start, 1.0);
    EXPECT_DOUBLE_EQ(held.length, 0.25 * 0.5 + 0.25);
    const NoteEvent& sharp = recipe.notes[1];
    EXPECT_DOUBLE_EQ(sharp.pitch, 66);
    // Three steps after the start at 1.0: two for the held C4 and one for the rest. The bar line
    // takes no time.
    EXPECT_DOUBLE_EQ(sharp.start, 1.75);
    EXPECT_DOUBLE_EQ(sharp.velocity, 0.5);
    const NoteEvent& glide = recipe.notes[2];
    EXPECT_DOUBLE_EQ(glide.pitch, 58);
    ASSERT_TRUE(glide.glideTo);
    EXPECT_DOUBLE_EQ(*glide.glideTo, 60);
    EXPECT_DOUBLE_EQ(glide.start, 2.0);
    // The second pass begins five steps, or 1.25 seconds, after the first at 1.0; its glide is the
    // last event, 1.25 after the one at 2.0.
    EXPECT_DOUBLE_EQ(recipe.notes[3].start, 2.25);
    EXPECT_DOUBLE_EQ(recipe.notes[5].start, 3.25);
}

TEST(RecipeParser, StrumSpreadsAChordAndTransposeShiftsIt) {
    // At 60 bpm a beat is one second, so a strum of 1/4 delays each chord tone by 0.25 seconds
    // more than the one below it.
    const Recipe recipe = RecipeParser::parse(std::string("tempo 60\n") + INSTRUMENT +
                                                  "seq m step 4 strum 1/4 transpose 12\n  C4:maj\nend\n",
                                              "t.synth");
    ASSERT_EQ(recipe.notes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(recipe.notes[i].start, 0.25 * static_cast<double>(i));
    }
    // C4:maj is 60, 64, 67, and the transposition adds 12 to each.
    EXPECT_DOUBLE_EQ(recipe.notes[0].pitch, 72);
    EXPECT_DOUBLE_EQ(recipe.notes[2].pitch, 79);
}

TEST(RecipeParser, HashStartsACommentOnlyAtTheStartOfAWord) {
    // Three cases in one text: a comment line, a sharp inside a note name followed by a trailing
    // comment, and a note line switched off by a hash directly before its first word.
    const Recipe recipe =
        RecipeParser::parse(std::string("# heading\n") + INSTRUMENT +
                                "note m F#4 at 0 # the sharp stays a sharp\n#note m C4 at 1\n",
                            "t.synth");
    ASSERT_EQ(recipe.notes.size(), 1u);
    EXPECT_DOUBLE_EQ(recipe.notes[0].pitch, 66);
}

// Humanize takes milliseconds: 10 allows each note to start up to 0.010 seconds after its grid
// time and not a moment before it.
TEST(RecipeParser, HumanizeIsRepeatableAndOnlyEverLate) {
    const std::string text = std::string(INSTRUMENT) + "seq m step 1 humanize 10\n  C4 C4 C4 C4 C4 C4\nend\n";
    const Recipe first = RecipeParser::parse(text, "t.synth");
    const Recipe second = RecipeParser::parse(text, "t.synth");
    ASSERT_EQ(first.notes.size(), 6u);
    // Without this flag the test would also pass if humanize did nothing, since starts exactly on
    // the grid satisfy both bounds.
    bool moved = false;
    for (std::size_t i = 0; i < first.notes.size(); ++i) {
        // No tempo is set, so a step of one beat lasts half a second, the default of 120 bpm.
        const double grid = 0.5 * static_cast<double>(i);
        EXPECT_GE(first.notes[i].start, grid);
        EXPECT_LE(first.notes[i].start, grid + 0.010);
        EXPECT_DOUBLE_EQ(first.notes[i].start, second.notes[i].start);
        moved = moved || first.notes[i].start != grid;
    }
    EXPECT_TRUE(moved);
}

} // namespace
} // namespace wb::synth
