/*
 * Finds an instrument by a linear search for its exact name; the first match wins.
 */
#include "synth/Recipe.h"

namespace wb::synth {

int Recipe::findInstrument(std::string_view instrumentName) const {
    for (std::size_t i = 0; i < instruments.size(); ++i) {
        if (instruments[i].name == instrumentName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace wb::synth
