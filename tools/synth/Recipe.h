#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "synth/Timbre.h"

namespace wb::synth {

struct Instrument {
    std::string name;
    Timbre timbre;
};

// One sounding pitch. Chords and sequences are unrolled into these while parsing, so the renderer
// only ever sees single notes in seconds.
struct NoteEvent {
    int instrument = 0;  // index into Recipe::instruments
    double start = 0.0;  // seconds
    double length = 0.2; // seconds until release
    double pitch = 60.0; // MIDI number
    std::optional<double> glideTo;
    double velocity = 1.0;
    std::optional<double> pan; // overrides the instrument's pan
};

struct ReverbSetting {
    double mix = 0.0; // 0 is off
    double room = 0.5;
    double damp = 0.5;
};

struct EchoSetting {
    double beats = 0.0; // delay on the tempo's beat grid; 0 is off
    double feedback = 0.3;
    double mix = 0.0;
};

// A parsed sound: the global settings, its instruments and every note it plays.
struct Recipe {
    std::string name; // the clip name: the file's base name
    double tempo = 120.0;
    int channels = 1;
    // A loop's tails wrap around into its start; length is then the loop's exact length.
    bool loop = false;
    double length = 0.0; // seconds; 0 lets the sound run until it has died away
    double peakDb = -3.0;
    double fade = 0.02; // seconds of fade at the end of a sound that is not a loop
    ReverbSetting reverb;
    EchoSetting echo;
    std::vector<Instrument> instruments;
    std::vector<NoteEvent> notes;

    double secondsPerBeat() const { return 60.0 / tempo; }
    // Index of the named instrument, or -1.
    int findInstrument(std::string_view instrumentName) const;
};

} // namespace wb::synth
