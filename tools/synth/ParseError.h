#pragma once

#include <stdexcept>
#include <string>

namespace wb::synth {

// A fault in a recipe, pinned to the file and line that caused it. what() reads
// "sounds/hint.synth:7: bad note name 'H4'", ready to print as the one line a build shows.
class ParseError : public std::runtime_error {
public:
    ParseError(std::string file, int line, const std::string& message);

    const std::string& file() const { return fileName; }
    int line() const { return lineNumber; }
    // The message without the file and line.
    const std::string& message() const { return text; }

private:
    std::string fileName;
    int lineNumber;
    std::string text;
};

} // namespace wb::synth
