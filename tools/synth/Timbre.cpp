#include "synth/Timbre.h"

#include <functional>
#include <map>

namespace wb::synth {

namespace {

Timbre marimba() {
    // A tuned bar: the first overtone is tuned two octaves up, the next near three octaves and a
    // third. A soft yarn mallet leaves them quiet and short-lived.
    Timbre t;
    t.partials = {{1.0, 1.0, 1.0}, {3.99, 0.2, 0.2}, {9.9, 0.05, 0.08}};
    t.attack = 0.0015;
    t.decay = 1.0;
    t.release = 0.12;
    t.keytrack = 0.5;
    t.clickLevel = 0.1;
    t.clickHz = 1800.0;
    t.clickDecay = 0.008;
    return t;
}

Timbre kalimba() {
    // A plucked tine over a small box: a sweet fundamental, a clear inharmonic overtone near six
    // times the pitch, a hint of the box's octave.
    Timbre t;
    t.partials = {{1.0, 1.0, 1.0}, {2.0, 0.07, 0.5}, {5.93, 0.16, 0.18}, {14.6, 0.04, 0.07}};
    t.attack = 0.001;
    t.decay = 1.6;
    t.release = 0.25;
    t.keytrack = 0.4;
    t.clickLevel = 0.07;
    t.clickHz = 4200.0;
    t.clickDecay = 0.004;
    t.bendSemitones = 0.12;
    t.bendTime = 0.03;
    return t;
}

Timbre bell() {
    // A small light bell, glockenspiel-like partials, kept quiet so it shimmers rather than clangs.
    Timbre t;
    t.partials = {{1.0, 1.0, 1.0}, {2.756, 0.28, 0.55}, {5.404, 0.12, 0.35}, {8.933, 0.05, 0.22}};
    t.attack = 0.001;
    t.decay = 1.8;
    t.release = 0.4;
    t.keytrack = 0.3;
    t.clickLevel = 0.03;
    t.clickHz = 6500.0;
    t.clickDecay = 0.003;
    return t;
}

Timbre chime() {
    // The classic two-operator bell: a sine modulated at 3.5 times its pitch, the brightness
    // fading faster than the tone.
    Timbre t;
    t.fmRatio = 3.5;
    t.fmIndex = 1.3;
    t.fmDecay = 0.7;
    t.attack = 0.001;
    t.decay = 2.0;
    t.release = 0.4;
    t.keytrack = 0.3;
    return t;
}

Timbre feltPiano() {
    // A piano with felt between hammer and strings: harmonic, slightly stretched partials, a soft
    // onset, a dull thump instead of a hammer's click, and two strings a touch apart.
    Timbre t;
    t.partials = {{1.0, 1.0, 1.0},     {2.001, 0.38, 0.75},  {3.004, 0.16, 0.55},
                  {4.009, 0.07, 0.45}, {5.016, 0.035, 0.35}, {6.024, 0.02, 0.3}};
    t.attack = 0.008;
    t.decay = 3.0;
    t.release = 0.35;
    t.keytrack = 0.45;
    t.detuneCents = 2.5;
    t.lowpass = {3200.0, 3200.0};
    t.clickLevel = 0.04;
    t.clickHz = 600.0;
    t.clickDecay = 0.012;
    return t;
}

Timbre woodblock() {
    Timbre t;
    t.partials = {{1.0, 1.0, 1.0}, {2.72, 0.3, 0.5}, {4.61, 0.1, 0.3}};
    t.attack = 0.0007;
    t.decay = 0.12;
    t.release = 0.03;
    t.bendSemitones = 1.5;
    t.bendTime = 0.012;
    t.clickLevel = 0.3;
    t.clickHz = 3000.0;
    t.clickDecay = 0.003;
    t.highpass = {150.0, 150.0};
    return t;
}

Timbre pad() {
    // Two saws a little apart under a low cutoff: warm, slow, never buzzy.
    Timbre t;
    t.wave = Wave::Saw;
    t.detuneCents = 10.0;
    t.lowpass = {1100.0, 1100.0};
    t.resonance = 0.6;
    t.attack = 0.5;
    t.decay = 1.5;
    t.sustain = 0.75;
    t.release = 1.2;
    return t;
}

Timbre softPad() {
    Timbre t;
    t.partials = {{1.0, 1.0, 1.0}, {2.0, 0.25, 1.0}, {3.0, 0.1, 1.0}, {4.0, 0.04, 1.0}};
    t.detuneCents = 8.0;
    t.attack = 0.6;
    t.decay = 2.0;
    t.sustain = 0.9;
    t.release = 1.4;
    t.lowpass = {1800.0, 1800.0};
    return t;
}

Timbre softBass() {
    Timbre t;
    t.partials = {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {3.0, 0.1, 0.4}};
    t.attack = 0.008;
    t.decay = 1.4;
    t.release = 0.15;
    t.keytrack = 0.3;
    t.lowpass = {1200.0, 1200.0};
    t.clickLevel = 0.03;
    t.clickHz = 300.0;
    t.clickDecay = 0.01;
    return t;
}

Timbre basic(Wave wave) {
    Timbre t;
    t.wave = wave;
    t.attack = 0.005;
    t.decay = 0.3;
    t.sustain = 1.0;
    t.release = 0.05;
    return t;
}

const std::map<std::string, std::function<Timbre()>, std::less<>>& presets() {
    static const std::map<std::string, std::function<Timbre()>, std::less<>> table = {
        {"marimba", marimba},
        {"kalimba", kalimba},
        {"bell", bell},
        {"chime", chime},
        {"felt_piano", feltPiano},
        {"woodblock", woodblock},
        {"pad", pad},
        {"soft_pad", softPad},
        {"soft_bass", softBass},
        {"sine", [] { return basic(Wave::Partials); }},
        {"triangle", [] { return basic(Wave::Triangle); }},
        {"saw", [] { return basic(Wave::Saw); }},
        {"noise", [] { return basic(Wave::Noise); }},
    };
    return table;
}

} // namespace

std::optional<Timbre> Timbre::preset(std::string_view name) {
    const auto& table = presets();
    const auto found = table.find(name);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second();
}

const std::vector<std::string>& Timbre::presetNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, make] : presets()) {
            all.push_back(name);
        }
        return all;
    }();
    return names;
}

} // namespace wb::synth
