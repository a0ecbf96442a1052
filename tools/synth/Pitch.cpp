/*
 * Turns recipe text into MIDI numbers and MIDI numbers into hertz. A chord is split at its colon:
 * the root goes through the same parser as a single note, and the quality picks semitone offsets
 * from a table to add to it. Bad text gives an empty result rather than an exception, so the
 * caller words the error.
 */
#include "synth/Pitch.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace wb::synth {

namespace {

struct Quality {
    std::string_view name;
    // Semitones above the root, so 0 is the root itself and 14 is an octave past 2.
    std::vector<int> intervals;
};

const std::vector<Quality>& qualities() {
    static const std::vector<Quality> table = {
        {"maj", {0, 4, 7}},          {"m", {0, 3, 7}},          {"5", {0, 7}},
        {"6", {0, 4, 7, 9}},         {"m6", {0, 3, 7, 9}},      {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},     {"m7", {0, 3, 7, 10}},     {"9", {0, 4, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"add9", {0, 4, 7, 14}},
        {"sus2", {0, 2, 7}},         {"sus4", {0, 5, 7}},       {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},
    };
    return table;
}

} // namespace

std::optional<int> Pitch::parseNote(std::string_view text) {
    // Indexed from A but counted in semitones above C, because octave numbers change at C.
    static constexpr std::array<int, 7> LETTER_CLASS = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.empty()) {
        return std::nullopt;
    }
    char letter = text[0];
    if (letter >= 'a' && letter <= 'g') {
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    if (letter < 'A' || letter > 'G') {
        return std::nullopt;
    }
    int semitone = LETTER_CLASS[static_cast<std::size_t>(letter - 'A')];
    std::size_t pos = 1;
    int accidentals = 0;
    while (pos < text.size() && (text[pos] == '#' || text[pos] == 'b') && accidentals < 2) {
        semitone += text[pos] == '#' ? 1 : -1;
        ++accidentals;
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    // One or two octave digits must remain: "C" and "C100" both fail here.
    if (pos >= text.size() || pos + 2 < text.size()) {
        return std::nullopt;
    }
    int octave = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9') {
            return std::nullopt;
        }
        octave = octave * 10 + (text[pos] - '0');
    }
    if (negative) {
        octave = -octave;
    }
    // The range test comes after the accidentals, so "B#3" is 12 * 4 + 11 + 1 = 60, the same as
    // C4, while "Cb-1" gives -1 and is rejected.
    const int midi = 12 * (octave + 1) + semitone;
    if (midi < 0 || midi > 127) {
        return std::nullopt;
    }
    return midi;
}

std::optional<std::vector<int>> Pitch::parseChord(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto root = parseNote(text.substr(0, colon));
    if (!root) {
        return std::nullopt;
    }
    const std::string_view quality = text.substr(colon + 1);
    for (const auto& q : qualities()) {
        if (q.name == quality) {
            std::vector<int> notes;
            for (int interval : q.intervals) {
                // One note above 127 rejects the whole chord, so none comes back with notes
                // missing.
                if (*root + interval > 127) {
                    return std::nullopt;
                }
                notes.push_back(*root + interval);
            }
            return notes;
        }
    }
    return std::nullopt;
}

double Pitch::frequency(double midi) {
    return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

} // namespace wb::synth
