#pragma once

#include <string>
#include <vector>

namespace wb::wordtools {

// Reads a text file as lines, without line ends ("\n" or "\r\n") and surrounding blanks; empty lines
// are kept. False with a message in `error` when the file cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines, std::string& error);

// The lines of a hand-kept list without its "#" comment lines and blank lines.
std::vector<std::string> WithoutComments(const std::vector<std::string>& lines);

// Writes one line per entry, each ended by "\n".
bool WriteLines(const std::string& path, const std::vector<std::string>& lines, std::string& error);

} // namespace wb::wordtools
