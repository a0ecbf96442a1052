/*
 * Renders one note of a timbre into a vector of single-channel samples. render() takes the length
 * from frames(), then prepares two per-sample lists: increments, the pitch in cycles per sample,
 * and modulation, the phase offset in cycles. renderPartials or renderWave reads them and adds
 * sound to the output; an empty list means steady pitch or no modulation. Envelope, click,
 * filters, gain and end fade follow in that order. The lists and the decay factor are members, so
 * render() calls on one object must not overlap.
 */
#include "synth/NoteRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "synth/Biquad.h"
#include "synth/Pitch.h"

namespace wb::synth {

namespace {

// A phase is a 32-bit fraction of a cycle: the top 12 bits pick a table entry and the lower 20
// interpolate. Unsigned overflow is then exactly the wrap to the next cycle.
constexpr int TABLE_BITS = 12;
constexpr std::uint32_t TABLE_SIZE = 1u << TABLE_BITS;
constexpr int FRACTION_BITS = 32 - TABLE_BITS;
constexpr double PHASE_SCALE = 4294967296.0;
// Notes are rendered until they are 70 dB down; decay times are given for 60 dB.
constexpr double TAIL_RATIO = 70.0 / 60.0;
constexpr double MIN_ATTACK = 0.0005;
// Also keeps the divisor in perSampleDecay above zero when a timbre has no release.
constexpr double MIN_RELEASE = 0.005;
constexpr double END_FADE = 0.003;
constexpr std::size_t PITCH_BLOCK = 16;
// A sweeping filter gets new coefficients once per block, which saves the trigonometry and power
// on every sample.
constexpr std::size_t FILTER_BLOCK = 32;
constexpr double MIDDLE_C_HZ = 261.63;

const std::array<float, TABLE_SIZE + 1>& sineTable() {
    static const auto table = [] {
        // The extra last entry repeats the start of the cycle, so sineAt can read index + 1
        // without wrapping.
        std::array<float, TABLE_SIZE + 1> values{};
        for (std::uint32_t i = 0; i <= TABLE_SIZE; ++i) {
            values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / TABLE_SIZE));
        }
        return values;
    }();
    return table;
}

// Phase 0x00180000 gives index 1 and fraction 0.5, the midpoint of entries 1 and 2.
inline float sineAt(const std::array<float, TABLE_SIZE + 1>& table, std::uint32_t phase) {
    const std::uint32_t index = phase >> FRACTION_BITS;
    const float fraction = static_cast<float>(phase & ((1u << FRACTION_BITS) - 1u)) *
                           (1.0f / static_cast<float>(1u << FRACTION_BITS));
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

inline std::uint32_t toPhase(double cycles) {
    const double wrapped = cycles - std::floor(cycles);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(wrapped * PHASE_SCALE));
}

// Level multiplier per sample that falls 60 dB over the given seconds.
double perSampleDecay(double seconds, int rate) {
    // 60 dB is a factor of 10^-3, spread over seconds * rate samples: for 0.5 s at 48000 Hz, the
    // result multiplied 24000 times reaches 0.001.
    return std::pow(10.0, -3.0 / (seconds * rate));
}

// A xorshift generator: the same seed gives the same noise, within -1 to 1. A state of zero would
// stay zero for good, so a zero seed is replaced.
struct NoiseSource {
    std::uint32_t state;
    explicit NoiseSource(std::uint32_t seed)
        : state(seed == 0 ? 0x12345678u : seed) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(static_cast<double>(state) / 2147483648.0 - 1.0);
    }
};

} // namespace

NoteRenderer::NoteRenderer(int sampleRate)
    : rate(sampleRate) {}

// Shortens the decay of high notes and lengthens that of low ones. With keytrack 1, a note at
// 523.26 Hz, twice middle C, gets 0.5; with keytrack 0.5 it gets about 0.71.
double NoteRenderer::decayFactor(const Timbre& timbre, const NoteEvent& note) const {
    if (timbre.keytrack == 0.0) {
        return 1.0;
    }
    const double hz = Pitch::frequency(note.pitch + timbre.transpose);
    return std::pow(hz / MIDDLE_C_HZ, -timbre.keytrack);
}

std::size_t NoteRenderer::frames(const Timbre& timbre, const NoteEvent& note) const {
    const double attack = std::max(timbre.attack, MIN_ATTACK);
    double end = note.length + std::max(timbre.release, MIN_RELEASE) * TAIL_RATIO;
    if (timbre.sustain <= 0.0) {
        double longest = timbre.decay;
        if (timbre.wave == Wave::Partials) {
            longest = 0.0;
            // The note must last as long as its slowest partial.
            for (const auto& partial : timbre.partials) {
                longest = std::max(longest, timbre.decay * partial.decayScale);
            }
        }
        end = std::min(end, attack + longest * decayFactor(timbre, note) * TAIL_RATIO);
    }
    if (timbre.clickLevel > 0.0) {
        // The click has its own decay and may outlast a very short note.
        end = std::max(end, timbre.clickDecay * TAIL_RATIO);
    }
    end = std::max(end, attack);
    return static_cast<std::size_t>(std::ceil(end * rate)) + 1;
}

// Glide, bend and vibrato add up in semitones, on top of the transposed pitch. Without a glide
// time, the glide takes the whole note.
double NoteRenderer::semitonesAt(const Timbre& timbre, const NoteEvent& note, double seconds) const {
    double semitones = note.pitch + timbre.transpose;
    if (note.glideTo) {
        const double span = timbre.glideTime > 0.0 ? timbre.glideTime : note.length;
        double x = std::clamp(seconds / span, 0.0, 1.0);
        // Smoothstep: the glide starts and ends with no slope, and a quarter of the way through it
        // has covered about 0.16 of the interval.
        x = x * x * (3.0 - 2.0 * x);
        semitones += (*note.glideTo - note.pitch) * x;
    }
    if (timbre.bendSemitones != 0.0) {
        // The bend starts at its full offset and fades; after bendTime e^-5 is left, so 12
        // semitones have shrunk to about 0.08.
        semitones += timbre.bendSemitones * std::exp(-5.0 * seconds / timbre.bendTime);
    }
    if (timbre.vibratoCents > 0.0 && timbre.vibratoHz > 0.0) {
        // Cents become semitones, and the vibrato grows to full depth over the first 0.3 s.
        const double depth = timbre.vibratoCents / 100.0 * std::min(1.0, seconds / 0.3);
        semitones += depth * std::sin(2.0 * std::numbers::pi * timbre.vibratoHz * seconds);
    }
    return semitones;
}

// Adds a decaying sine for each partial. It relies on render() having set increments, modulation
// and noteDecayFactor for this same note.
void NoteRenderer::renderPartials(const Timbre& timbre, std::size_t count, double detune, float gain,
                                  double baseInc, std::vector<float>& out) const {
    const auto& table = sineTable();
    const bool steady = increments.empty();
    const bool fm = !modulation.empty();
    double highestInc = baseInc;
    if (!steady) {
        // Partials are judged at the note's highest pitch, so one that is kept stays below the
        // limit throughout a glide or bend.
        highestInc = *std::max_element(increments.begin(), increments.end());
    }
    const float sustain = static_cast<float>(timbre.sustain);
    for (const auto& partial : timbre.partials) {
        const double ratio = partial.ratio * detune;
        // At 48000 Hz the fade runs from 16800 to 21600 Hz: a partial that reaches 19200 Hz is
        // halved, and one at 21600 Hz or above is skipped.
        const double topHz = highestInc * ratio * rate;
        if (topHz >= 0.45 * rate || partial.amplitude <= 0.0) {
            continue;
        }
        // Fade partials out as they near Nyquist instead of letting them fold back.
        const double nyquistFade = topHz > 0.35 * rate ? (0.45 * rate - topHz) / (0.1 * rate) : 1.0;
        const float amplitude = static_cast<float>(partial.amplitude * nyquistFade) * gain;
        const double decaySeconds = timbre.decay * partial.decayScale * noteDecayFactor;
        const float decayStep = static_cast<float>(perSampleDecay(decaySeconds, rate));
        std::size_t frames = count;
        if (timbre.sustain <= 0.0) {
            // Without sustain, a partial stops once it is 70 dB down, which spares the rest of the
            // loop for those that decay fast.
            frames = std::min(count, static_cast<std::size_t>(decaySeconds * TAIL_RATIO * rate) + 1);
        }
        // 0.01 cycles per sample, 480 Hz at 48000, becomes a step of 42949672.
        const auto fixedStep = static_cast<std::uint32_t>(baseInc * ratio * PHASE_SCALE);
        std::uint32_t phase = 0;
        float level = 1.0f;
        for (std::size_t i = 0; i < frames; ++i) {
            std::uint32_t at = phase;
            if (fm) {
                // Modulation can be negative, and converting a negative float straight to unsigned
                // is undefined. Through a signed 64-bit value it wraps properly: -0.25 cycles
                // becomes 0xC0000000, three quarters of a cycle.
                at += static_cast<std::uint32_t>(static_cast<std::int64_t>(modulation[i] * PHASE_SCALE));
            }
            // The level falls from 1 towards sustain, not towards 0: with sustain 0.25 and level
            // at 0.5, the factor is 0.625.
            out[i] += sineAt(table, at) * amplitude * (sustain + (1.0f - sustain) * level);
            level *= decayStep;
            phase += steady ? fixedStep : static_cast<std::uint32_t>(increments[i] * ratio * PHASE_SCALE);
        }
    }
}

// Adds one saw, triangle or noise voice with a single decay. The phase is a double from 0 to 1
// here, since the saw needs its distance to the reset; the seed matters to noise alone.
void NoteRenderer::renderWave(const Timbre& timbre, std::size_t count, double detune, float gain,
                              double baseInc, double decaySeconds, std::uint32_t seed,
                              std::vector<float>& out) const {
    const bool steady = increments.empty();
    const float sustain = static_cast<float>(timbre.sustain);
    const float decayStep = static_cast<float>(perSampleDecay(decaySeconds, rate));
    NoiseSource noise(seed);
    // Saw starts mid-ramp and triangle at its zero crossing, so neither jumps at the onset.
    double phase = timbre.wave == Wave::Saw ? 0.5 : 0.0;
    float level = 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const double inc = (steady ? baseInc : increments[i]) * detune;
        float value = 0.0f;
        switch (timbre.wave) {
        case Wave::Saw: {
            double s = 2.0 * phase - 1.0;
            // PolyBLEP: round off the ramp's reset so it does not alias into a buzz.
            if (phase < inc) {
                // At phase 0 the ramp is -1 and the correction takes away -1; just before the
                // reset it is 1 and the other branch takes away 1. Both sides thus meet at 0.
                const double x = phase / inc;
                s -= x + x - x * x - 1.0;
            } else if (phase > 1.0 - inc) {
                const double x = (phase - 1.0) / inc;
                s -= x * x + x + x + 1.0;
            }
            value = static_cast<float>(s);
            break;
        }
        case Wave::Triangle: {
            // The shift puts phase 0 on the rising zero crossing: phase 0 gives 0, 0.25 gives 1
            // and 0.75 gives -1.
            const double shifted = phase + 0.75 - std::floor(phase + 0.75);
            value = static_cast<float>(2.0 * std::fabs(2.0 * shifted - 1.0) - 1.0);
            break;
        }
        case Wave::Noise:
            value = noise.next();
            break;
        // render() sends this wave to renderPartials; the case only completes the switch.
        case Wave::Partials:
            break;
        }
        out[i] += value * gain * (sustain + (1.0f - sustain) * level);
        level *= decayStep;
        phase += inc;
        phase -= std::floor(phase);
    }
}

// Adds a short burst of band-passed noise at the onset. The seed is scrambled so that the click
// generally draws other noise than renderWave does.
void NoteRenderer::addClick(const Timbre& timbre, std::uint32_t seed, std::vector<float>& out) const {
    Biquad band;
    band.set(Biquad::Kind::BandPass, timbre.clickHz, 0.9, rate);
    NoiseSource noise(seed * 2654435761u + 17u);
    const std::size_t frames =
        std::min(out.size(), static_cast<std::size_t>(timbre.clickDecay * TAIL_RATIO * rate) + 1);
    const float decayStep = static_cast<float>(perSampleDecay(timbre.clickDecay, rate));
    // A ramp of 0.3 ms, 14.4 samples at 48000 Hz, lets the burst start from 0.
    const float fadeIn = static_cast<float>(0.0003 * rate);
    float level = static_cast<float>(timbre.clickLevel);
    for (std::size_t i = 0; i < frames; ++i) {
        const float ramp = std::min(1.0f, static_cast<float>(i) / fadeIn);
        out[i] += band.process(noise.next()) * level * ramp;
        level *= decayStep;
    }
}

// Runs the active filters in series over the whole note, each with fresh state, so each one hears
// the previous one's result.
void NoteRenderer::applyFilters(const Timbre& timbre, const NoteEvent& note, std::vector<float>& out) const {
    const std::array<std::pair<const FilterSetting*, Biquad::Kind>, 3> filters = {{
        {&timbre.highpass, Biquad::Kind::HighPass},
        {&timbre.bandpass, Biquad::Kind::BandPass},
        {&timbre.lowpass, Biquad::Kind::LowPass},
    }};
    for (const auto& [setting, kind] : filters) {
        if (!setting->active()) {
            continue;
        }
        Biquad filter;
        const bool sweeps = setting->toHz != setting->fromHz;
        filter.set(kind, setting->fromHz, timbre.resonance, rate);
        for (std::size_t begin = 0; begin < out.size(); begin += FILTER_BLOCK) {
            if (sweeps) {
                const double x = std::min(1.0, static_cast<double>(begin) / rate / note.length);
                // The sweep is even in pitch, not in hertz: from 200 to 3200 Hz it passes 800 Hz
                // at half the note's length. Once the length is over, it stays at toHz.
                filter.set(kind, setting->fromHz * std::pow(setting->toHz / setting->fromHz, x),
                           timbre.resonance, rate);
            }
            const std::size_t end = std::min(out.size(), begin + FILTER_BLOCK);
            for (std::size_t i = begin; i < end; ++i) {
                out[i] = filter.process(out[i]);
            }
        }
    }
}

void NoteRenderer::render(const Timbre& timbre, const NoteEvent& note, std::uint32_t seed,
                          std::vector<float>& out) {
    const std::size_t count = frames(timbre, note);
    // The oscillators add to the output, so it must start as silence.
    out.assign(count, 0.0f);
    // Must be set before renderPartials, which reads the member.
    noteDecayFactor = decayFactor(timbre, note);

    const double baseInc = Pitch::frequency(note.pitch + timbre.transpose) / rate;
    const bool steady = !note.glideTo && timbre.bendSemitones == 0.0 &&
                        (timbre.vibratoCents <= 0.0 || timbre.vibratoHz <= 0.0);
    // Left empty, the list tells the oscillators to use the constant step.
    increments.clear();
    if (!steady) {
        // The pitch curve is smooth, so it is evaluated every few samples and joined by straight lines.
        increments.resize(count);
        double from = Pitch::frequency(semitonesAt(timbre, note, 0.0)) / rate;
        for (std::size_t begin = 0; begin < count; begin += PITCH_BLOCK) {
            const std::size_t end = std::min(count, begin + PITCH_BLOCK);
            // Evaluated a full block ahead even when the last block is cut short, so the line
            // keeps its proper slope.
            const double to =
                Pitch::frequency(semitonesAt(timbre, note, static_cast<double>(begin + PITCH_BLOCK) / rate)) /
                rate;
            for (std::size_t i = begin; i < end; ++i) {
                const double x = static_cast<double>(i - begin) / PITCH_BLOCK;
                increments[i] = static_cast<float>(from + (to - from) * x);
            }
            // Each block starts where the last one ended, so the pitch has no steps and each curve
            // point is computed once.
            from = to;
        }
    }

    modulation.clear();
    if (timbre.fmIndex > 0.0 && timbre.fmRatio > 0.0) {
        const auto& table = sineTable();
        modulation.resize(count);
        // The index is in radians while phases are in cycles: index 2 is a depth of about 0.318
        // cycles.
        const double depth = timbre.fmIndex / (2.0 * std::numbers::pi);
        // Without a decay time, the modulation keeps its depth for the whole note.
        const double fall = timbre.fmDecay > 0.0 ? perSampleDecay(timbre.fmDecay, rate) : 1.0;
        double envelope = 1.0;
        std::uint32_t phase = 0;
        const auto fixedStep = static_cast<std::uint32_t>(baseInc * timbre.fmRatio * PHASE_SCALE);
        for (std::size_t i = 0; i < count; ++i) {
            modulation[i] = static_cast<float>(sineAt(table, phase) * depth * envelope);
            envelope *= fall;
            phase += increments.empty()
                         ? fixedStep
                         : static_cast<std::uint32_t>(increments[i] * timbre.fmRatio * PHASE_SCALE);
        }
    }

    const bool doubled = timbre.detuneCents > 0.0;
    const int copies = doubled ? 2 : 1;
    const float copyGain = doubled ? 0.5f : 1.0f;
    for (int copy = 0; copy < copies; ++copy) {
        // 10 cents of detune put the copies 5 cents below and above the pitch, at factors of about
        // 0.9971 and 1.0029. At half gain each, their sum peaks no higher than a single copy.
        const double detune =
            doubled ? std::exp2((copy == 0 ? -0.5 : 0.5) * timbre.detuneCents / 1200.0) : 1.0;
        if (timbre.wave == Wave::Partials) {
            renderPartials(timbre, count, detune, copyGain, baseInc, out);
        } else {
            // The second copy gets another seed; equal noise in both would simply add up to one
            // voice.
            renderWave(timbre, count, detune, copyGain, baseInc, timbre.decay * noteDecayFactor,
                       seed + static_cast<std::uint32_t>(copy) * 7919u, out);
        }
    }

    // Shared envelope: a raised-cosine attack, then once the note is let go, the release.
    const double attack = std::max(timbre.attack, MIN_ATTACK);
    const auto attackFrames = static_cast<std::size_t>(attack * rate);
    const auto releaseFrom = static_cast<std::size_t>(note.length * rate);
    const float releaseStep = static_cast<float>(perSampleDecay(std::max(timbre.release, MIN_RELEASE), rate));
    float releaseLevel = 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        // Taken before the release step, so the sample at releaseFrom still has full level. A note
        // let go during its attack gets both factors.
        float shape = releaseLevel;
        if (i < attackFrames) {
            shape *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) /
                                                             static_cast<double>(attackFrames)));
        }
        if (i >= releaseFrom) {
            releaseLevel *= releaseStep;
        }
        out[i] *= shape;
    }

    // Added after the envelope, so a slow attack does not swallow the click, but before the
    // filters, which shape it with the rest.
    if (timbre.clickLevel > 0.0) {
        addClick(timbre, seed, out);
    }
    applyFilters(timbre, note, out);

    // Velocity scales linearly and gainDb in decibels: -20 dB is a factor of 0.1.
    const float gain = static_cast<float>(note.velocity * std::pow(10.0, timbre.gainDb / 20.0));
    // The sound left at the end would stop with a step, so the last 3 ms, 144 samples at 48000 Hz,
    // ramp down to exactly 0 on the final sample.
    const auto fadeFrames = std::min(count, static_cast<std::size_t>(END_FADE * rate));
    for (std::size_t i = 0; i < count; ++i) {
        float value = out[i] * gain;
        const std::size_t fromEnd = count - 1 - i;
        if (fromEnd < fadeFrames) {
            value *= static_cast<float>(fromEnd) / static_cast<float>(fadeFrames);
        }
        out[i] = value;
    }
}

} // namespace wb::synth
