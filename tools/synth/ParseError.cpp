/*
 * Builds the what() text from file before moving it, since bases initialize before members.
 */
#include "synth/ParseError.h"

namespace wb::synth {

ParseError::ParseError(std::string file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message)
    , fileName(std::move(file))
    , lineNumber(line)
    , text(message) {}

} // namespace wb::synth
