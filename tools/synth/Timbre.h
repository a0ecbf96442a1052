#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb::synth {

// One sine component of an additive tone. Ratios need not be whole: struck bars and bells ring at
// inharmonic ratios, and that is what makes them sound like wood or metal rather than an organ.
struct Partial {
    double ratio = 1.0;
    double amplitude = 1.0;
    // Multiplies the timbre's decay for this partial alone; upper partials of struck things die first.
    double decayScale = 1.0;
};

enum class Wave { Partials, Triangle, Saw, Noise };

// A filter on one voice; 0 Hz means off. A sweep moves the cutoff from fromHz to toHz over the
// note's length, on a log scale.
struct FilterSetting {
    double fromHz = 0.0;
    double toHz = 0.0;
    bool active() const { return fromHz > 0.0; }
};

// Everything that makes an instrument sound like itself. A recipe starts from a named preset and
// overrides what it needs; the renderer reads nothing else.
struct Timbre {
    Wave wave = Wave::Partials;
    std::vector<Partial> partials{Partial{}};

    // Envelope, in seconds. decay and release are the times to fall by 60 dB (a ring time, the way
    // people describe struck instruments); a raised-cosine attack keeps onsets click-free.
    double attack = 0.005;
    double decay = 0.5;
    double sustain = 0.0; // level the decay settles at, 0..1; 0 makes the sound percussive
    double release = 0.08;
    // Higher notes of struck instruments ring shorter: decay is scaled by (f / 261.6 Hz)^-keytrack.
    double keytrack = 0.0;

    // Phase modulation of every partial by a sine at fmRatio times the note's pitch; the index falls
    // by 60 dB over fmDecay seconds (0 keeps it steady).
    double fmRatio = 0.0;
    double fmIndex = 0.0;
    double fmDecay = 0.0;

    // The contact noise of a mallet or a finger: a band-passed noise burst at the onset.
    double clickLevel = 0.0;
    double clickHz = 3000.0;
    double clickDecay = 0.01;

    // Starts bendSemitones off pitch and settles within bendTime: the "tok" of wood.
    double bendSemitones = 0.0;
    double bendTime = 0.02;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    // Two copies a few cents apart, for the chorus of piano strings and pads.
    double detuneCents = 0.0;
    // Time a glide from one pitch to another takes; 0 means the note's whole length.
    double glideTime = 0.0;
    double transpose = 0.0; // semitones

    FilterSetting lowpass;
    FilterSetting highpass;
    FilterSetting bandpass;
    double resonance = 0.707; // filter Q

    double pan = 0.0; // -1 left .. 1 right, stereo recipes only
    double gainDb = 0.0;

    // The starting points: marimba, kalimba, bell, chime, felt_piano, woodblock, pad, soft_pad,
    // soft_bass, sine, triangle, saw, noise. Empty for any other name.
    static std::optional<Timbre> preset(std::string_view name);
    static const std::vector<std::string>& presetNames();
};

} // namespace wb::synth
