#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace wb::synth {

// Note names and chords as recipes write them. Pitches are MIDI numbers (C4 = 60, A4 = 440 Hz).
class Pitch {
public:
    // "C4", "F#5", "Bb3", "C-1": a letter, at most two sharps or flats, an octave. Empty when the
    // text is anything else or falls outside MIDI 0..127.
    static std::optional<int> parseNote(std::string_view text);

    // "A3:m7" is the chord of that quality built up from the root note. Qualities: maj, m, 5, 6, m6,
    // 7, maj7, m7, 9, maj9, m9, add9, sus2, sus4, dim, aug. Empty for a bad root or quality.
    static std::optional<std::vector<int>> parseChord(std::string_view text);

    static double frequency(double midi);
};

} // namespace wb::synth
