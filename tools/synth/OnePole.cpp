/*
 * Turns the cutoff into the fraction of the remaining distance process() moves per sample.
 */
#include "synth/OnePole.h"

#include <cmath>
#include <numbers>

namespace wb::synth {

OnePole::OnePole(Kind filterKind, double cutoffHz, double sampleRate)
    : kind(filterKind)
    , coefficient(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / sampleRate)) {}

} // namespace wb::synth
