#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "synth/Recipe.h"

namespace wb::synth {

// Reads the sound recipe format. One sound per file, one instruction per line, '#' starts a comment
// (when it begins a word, so F#5 is still a note):
//
//   tempo 132                      beats per minute for every line that counts in beats
//   length 0.5                     seconds; without it the sound runs until it has died away
//   loop 64                        a music loop this many beats long; its tails wrap into its start
//   channels stereo                mono (the default) or stereo
//   peak -3                        dBFS the loudest sample is scaled to
//   fade 0.02                      seconds faded out at the end of a sound that is not a loop
//   reverb 0.2 0.6 0.5             wet mix, room size, damping (0..1 each)
//   echo 3/4 0.3 0.2               delay in beats, feedback, wet mix
//
//   instrument mallet marimba      a name and the preset it starts from; then properties, then end
//       decay 0.6                  attack decay sustain release keytrack wave partials fm click bend
//       lowpass 4000               vibrato detune glide transpose lowpass highpass bandpass
//   end                            resonance pan gain
//
//   note mallet C5 at 0.1 len 0.2 vel 0.8 pan -0.3      one note (or chord) in seconds
//
//   seq mallet at 0 step 1/2 gate 0.9 vel 0.7 repeat 2 strum 1/16 pan 0.2 humanize 8 transpose 12
//       C5 E5 G5 - | A3:m7 . C4+E4+G4 C5>G5*0.6
//   end                            notes on a beat grid, one token per step
//
// Pitch tokens: a note name (C4, F#5, Bb3), notes joined by '+', or a chord root:quality (A3:m7);
// '>G5' glides to another note, '*0.6' scales the velocity. In a seq, '.' rests, '-' holds the
// previous note one step longer and '|' is only there for the reader. Numbers may be fractions (3/4).
class RecipeParser {
public:
    // fileName labels errors and names the recipe (its base name is the clip name). Throws ParseError.
    static Recipe parse(std::string_view text, const std::string& fileName);
    // An unreadable file is a ParseError at line 0.
    static Recipe parseFile(const std::filesystem::path& path);
};

} // namespace wb::synth
