/*
 * Moves word lists between text files and vectors of lines. The file functions report failure by
 * returning false with a message in error. WithoutComments looks at first characters alone, so it
 * expects lines already trimmed, as ReadLines delivers them.
 */
#include "words/WordListFiles.h"

#include <cctype>
#include <fstream>
#include <string_view>

namespace wb::wordtools {

namespace {

std::string Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    return std::string(text);
}

} // namespace

bool ReadLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // Cleared after the open succeeds, so a file that cannot be opened leaves the caller's lines
    // as they were.
    lines.clear();
    std::string line;
    while (std::getline(in, line)) {
        // Trimming also takes off the "\r" that binary mode leaves at the end of "\r\n" lines.
        lines.push_back(Trimmed(line));
    }
    return true;
}

std::vector<std::string> WithoutComments(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        if (!line.empty() && line.front() != '#') {
            kept.push_back(line);
        }
    }
    return kept;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines, std::string& error) {
    // Binary mode keeps "\n" from becoming "\r\n" on Windows; trunc empties an existing file as
    // soon as it is opened.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    for (const std::string& line : lines) {
        out << line << '\n';
    }
    // Pushes out buffered text so that a late error, such as a full disk, shows in the test below;
    // the destructor could not report it.
    out.flush();
    if (!out) {
        error = "failed writing " + path;
        return false;
    }
    return true;
}

} // namespace wb::wordtools
