#pragma once

#include <set>
#include <string>
#include <vector>

namespace boardgen {

// One category as its theme file describes it:
//
//   name: The Sea
//   order: 6
//   description: Waves, shells and the creatures below
//   icon: category_sea
//   hint: Find {count} things from the sea
//   sizes: 3 3 4 4 4 5 5 5 5 6 6 6      (one board size per level)
//   par: 30 30 45 ...                    (optional: seconds per level, for timed boards)
//   words:
//   sea bay cod eel ...                  (the word pool, any number of lines to the end)
//
// Lines starting with "#" and blank lines are skipped.
struct Theme {
    std::string file;
    std::string name;
    int order = 0;
    std::string description;
    std::string icon;
    std::string hint;
    std::vector<int> sizes;
    std::vector<float> pars;
    std::vector<std::string> words;
};

// Reads a theme file; false with "file:line: what" in `error` when it is not as above.
bool ReadTheme(const std::string& path, Theme& out, std::string& error);

// What a theme must satisfy beyond its syntax: a name the progress record can hold (no double quote,
// backslash or semicolon), board sizes from 3 to 6, one par per level when pars are given, a hint
// naming {count}, and words of 3 to 8 lower-case letters, each once and each in the dictionary.
// Returns the problems, one per line; empty when there are none.
std::vector<std::string> CheckTheme(const Theme& theme, const std::set<std::string>& dictionary);

// The hint of a level with `count` words.
std::string LevelHint(const Theme& theme, std::size_t count);

} // namespace boardgen
