#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "synth/Recipe.h"
#include "synth/Timbre.h"

namespace wb::synth {

// Turns one note of one timbre into mono samples. Voices are rendered on their own and mixed by
// the caller, so a note costs only its own length, and a ring that outlives a loop's end can be
// wrapped back to its start.
class NoteRenderer {
public:
    explicit NoteRenderer(int sampleRate);

    // Frames from the note's start until it has died away below hearing, release included.
    std::size_t frames(const Timbre& timbre, const NoteEvent& note) const;

    // The note at its velocity and the timbre's gain, frames(timbre, note) long. seed keeps noise
    // repeatable, so a recipe always renders the same sound.
    void render(const Timbre& timbre, const NoteEvent& note, std::uint32_t seed, std::vector<float>& out);

private:
    double semitonesAt(const Timbre& timbre, const NoteEvent& note, double seconds) const;
    double decayFactor(const Timbre& timbre, const NoteEvent& note) const;
    void renderPartials(const Timbre& timbre, std::size_t count, double detune, float gain, double baseInc,
                        std::vector<float>& out) const;
    void renderWave(const Timbre& timbre, std::size_t count, double detune, float gain, double baseInc,
                    double decaySeconds, std::uint32_t seed, std::vector<float>& out) const;
    void addClick(const Timbre& timbre, std::uint32_t seed, std::vector<float>& out) const;
    void applyFilters(const Timbre& timbre, const NoteEvent& note, std::vector<float>& out) const;

    int rate;
    // Per-sample phase increments (cycles at ratio 1) when the pitch moves; empty when it is steady.
    std::vector<float> increments;
    // Per-sample phase offsets (cycles) from the FM modulator; empty without FM.
    std::vector<float> modulation;
    // The key-tracking factor on decay times for the note being rendered.
    double noteDecayFactor = 1.0;
};

} // namespace wb::synth
