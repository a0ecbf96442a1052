#pragma once

#include "synth/AudioBuffer.h"
#include "synth/Recipe.h"

namespace wb::synth {

// Plays a recipe into float PCM: every note through its instrument, mixed and panned, then the
// echo, the reverb and a DC guard, then scaled so the loudest sample sits at the recipe's peak.
//
// A sound that is not a loop ends where it has died away (or at its length, faded). A loop is
// exactly its length long and seamless: what rings past the end is added back at the start, and the
// effects run over the loop twice so their tails from the end are already in the start.
class Renderer {
public:
    static constexpr int SAMPLE_RATE = 44100;

    static AudioBuffer render(const Recipe& recipe);
};

} // namespace wb::synth
