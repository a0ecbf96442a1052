/*
 * Mixes a recipe's notes into one buffer and finishes it as a one-shot sound or a seamless loop.
 * The buffer is sized first from the note ends, the fixed length and the effect tails, then each
 * note is added at its start frame. A loop folds its overhang back before the effects run; other
 * sounds get effects, then a trim if they have no length, then the fade. Scaling to the peak comes
 * last because every earlier step can change the level.
 */
#include "synth/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "synth/Echo.h"
#include "synth/NoteRenderer.h"
#include "synth/OnePole.h"
#include "synth/Reverb.h"

namespace wb::synth {

namespace {

// Below the hearing range, so the filter removes a constant offset and leaves audible bass alone.
constexpr double DC_CUTOFF_HZ = 10.0;
// A sound without a length ends once everything after it stays this far below its peak.
constexpr double TRIM_DB = -66.0;

// Pan runs from -1 to 1. At 0 the angle is pi/4 and both gains are 0.707 * 1.414 = 1; at 1 the
// left gain is 0 and the right 1.414.
std::array<float, 2> panGains(double pan) {
    // Constant power, with the centre at full level so mono and stereo mixes match in level.
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    return {static_cast<float>(std::cos(angle) * std::numbers::sqrt2),
            static_cast<float>(std::sin(angle) * std::numbers::sqrt2)};
}

// Runs echo, then reverb, then the DC filter, frame by frame and in place. The effects are built
// once, outside the pass loop, so their delay lines carry over from one pass to the next. The
// two-slot value array limits this to mono or stereo.
void applyEffects(const Recipe& recipe, AudioBuffer& mix, int passes) {
    const int channels = mix.channels();
    const int rate = mix.sampleRate();
    std::optional<Echo> echo;
    if (recipe.echo.mix > 0.0) {
        echo.emplace(recipe.echo.beats * recipe.secondsPerBeat(), recipe.echo.feedback, rate, channels);
    }
    std::optional<Reverb> reverb;
    if (recipe.reverb.mix > 0.0) {
        reverb.emplace(recipe.reverb.room, recipe.reverb.damp, rate);
    }
    std::vector<OnePole> dcGuard(static_cast<std::size_t>(channels),
                                 OnePole(OnePole::Kind::HighPass, DC_CUTOFF_HZ, rate));
    const auto echoMix = static_cast<float>(recipe.echo.mix);
    const auto reverbMix = static_cast<float>(recipe.reverb.mix);
    std::array<float, 2> value{};
    for (int pass = 0; pass < passes; ++pass) {
        // Only the last pass writes back; earlier ones must leave the mix dry, or the next pass
        // would process it twice.
        const bool keep = pass == passes - 1;
        for (std::size_t frame = 0; frame < mix.frames(); ++frame) {
            for (int c = 0; c < channels; ++c) {
                const float dry = mix.at(frame, c);
                value[static_cast<std::size_t>(c)] = echo ? dry + echoMix * echo->process(c, dry) : dry;
            }
            if (reverb) {
                float wetLeft = 0.0f;
                float wetRight = 0.0f;
                reverb->process(value[0], channels > 1 ? value[1] : value[0], wetLeft, wetRight);
                value[0] += reverbMix * wetLeft;
                if (channels > 1) {
                    value[1] += reverbMix * wetRight;
                }
            }
            for (int c = 0; c < channels; ++c) {
                const float out =
                    dcGuard[static_cast<std::size_t>(c)].process(value[static_cast<std::size_t>(c)]);
                if (keep) {
                    mix.at(frame, c) = out;
                }
            }
        }
    }
}

// The tails are added, not compared, because the echo feeds the reverb: the last repeat still sets
// off a full reverb tail.
double effectsTail(const Recipe& recipe, int rate) {
    double tail = 0.0;
    if (recipe.echo.mix > 0.0) {
        tail +=
            Echo(recipe.echo.beats * recipe.secondsPerBeat(), recipe.echo.feedback, rate, 1).tailSeconds();
    }
    if (recipe.reverb.mix > 0.0) {
        tail += Reverb(recipe.reverb.room, recipe.reverb.damp, rate).tailSeconds();
    }
    return tail;
}

void trimSilence(AudioBuffer& mix) {
    const float threshold = mix.peak() * static_cast<float>(std::pow(10.0, TRIM_DB / 20.0));
    std::size_t last = 0;
    for (std::size_t frame = 0; frame < mix.frames(); ++frame) {
        for (int c = 0; c < mix.channels(); ++c) {
            if (std::fabs(mix.at(frame, c)) > threshold) {
                last = frame;
            }
        }
    }
    mix.resize(std::min(mix.frames(), last + 1 + static_cast<std::size_t>(0.005 * mix.sampleRate())));
}

// Half a cosine, reaching exactly 0 on the final frame: over 4 frames the gains are 0.85, 0.5,
// 0.15 and 0. A fade longer than the sound covers all of it, and 0 seconds does nothing.
void fadeOut(AudioBuffer& mix, double seconds) {
    const auto frames = std::min(mix.frames(), static_cast<std::size_t>(seconds * mix.sampleRate()));
    for (std::size_t k = 0; k < frames; ++k) {
        const std::size_t frame = mix.frames() - frames + k;
        const double x = static_cast<double>(k + 1) / static_cast<double>(frames);
        const auto gain = static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * x));
        for (int c = 0; c < mix.channels(); ++c) {
            mix.at(frame, c) *= gain;
        }
    }
}

} // namespace

AudioBuffer Renderer::render(const Recipe& recipe) {
    const int channels = recipe.channels;
    NoteRenderer voice(SAMPLE_RATE);

    // Notes may overlap and ring for different times, so the end is the maximum over all of them,
    // not the end of the last one.
    std::size_t contentEnd = 0;
    for (const auto& note : recipe.notes) {
        const auto start = static_cast<std::size_t>(std::lround(note.start * SAMPLE_RATE));
        contentEnd = std::max(
            contentEnd,
            start + voice.frames(recipe.instruments[static_cast<std::size_t>(note.instrument)].timbre, note));
    }
    const auto fixedFrames = static_cast<std::size_t>(std::lround(recipe.length * SAMPLE_RATE));
    std::size_t bufferFrames = 0;
    // A loop gets room for its overhang, which is folded back below. A fixed length cuts notes and
    // tails off there. Otherwise the effects' tails are added, and the excess is trimmed later.
    if (recipe.loop) {
        bufferFrames = std::max(fixedFrames, contentEnd);
    } else if (recipe.length > 0.0) {
        bufferFrames = fixedFrames;
    } else {
        bufferFrames =
            contentEnd + static_cast<std::size_t>(std::ceil(effectsTail(recipe, SAMPLE_RATE) * SAMPLE_RATE));
    }

    AudioBuffer mix(channels, bufferFrames, SAMPLE_RATE);
    std::vector<float> samples;
    for (std::size_t index = 0; index < recipe.notes.size(); ++index) {
        const NoteEvent& note = recipe.notes[index];
        const Timbre& timbre = recipe.instruments[static_cast<std::size_t>(note.instrument)].timbre;
        // The number passed here depends on the index alone, wrapping in 32 bits, so it differs
        // between notes but repeats on each render: index 0 gives 1, index 1 gives 2654435762.
        voice.render(timbre, note, static_cast<std::uint32_t>(index) * 2654435761u + 1u, samples);
        const auto start = static_cast<std::size_t>(std::lround(note.start * SAMPLE_RATE));
        // Must come before the subtraction below, which is unsigned and would wrap for a note
        // starting past a fixed length.
        if (start >= bufferFrames) {
            continue;
        }
        const std::size_t count = std::min(samples.size(), bufferFrames - start);
        if (channels == 1) {
            for (std::size_t k = 0; k < count; ++k) {
                mix.at(start + k, 0) += samples[k];
            }
        } else {
            // A pan set on the note wins over the instrument's; in mono neither is used.
            const auto gains = panGains(note.pan.value_or(timbre.pan));
            for (std::size_t k = 0; k < count; ++k) {
                mix.at(start + k, 0) += samples[k] * gains[0];
                mix.at(start + k, 1) += samples[k] * gains[1];
            }
        }
    }

    if (recipe.loop) {
        // The modulo lets a tail longer than the loop wrap several times: with 100 fixed frames,
        // frame 250 lands on 50. Reads stay at or past fixedFrames and writes below it, so nothing
        // is added twice. A loop needs a length above 0 here, as it is the divisor.
        for (std::size_t frame = fixedFrames; frame < mix.frames(); ++frame) {
            for (int c = 0; c < channels; ++c) {
                mix.at(frame % fixedFrames, c) += mix.at(frame, c);
            }
        }
        mix.resize(fixedFrames);
        applyEffects(recipe, mix, 2);
    } else {
        applyEffects(recipe, mix, 1);
        // Trimming comes before the fade so that the fade falls on the end that is kept.
        if (recipe.length <= 0.0) {
            trimSilence(mix);
        }
        fadeOut(mix, recipe.fade);
    }

    const float peak = mix.peak();
    // Silence is left as it is, since there is no peak to divide by. With peak -3 the target is
    // 0.708, so a mix peaking at 1.4 is scaled by about 0.506.
    if (peak > 0.0f) {
        mix.scale(static_cast<float>(std::pow(10.0, recipe.peakDb / 20.0) / peak));
    }
    return mix;
}

} // namespace wb::synth
