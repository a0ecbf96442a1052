#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

// One cell of a board file.
struct WordTile {
    bool used = false;
    bool hasLetter = false;
    char16_t letter = 0; // lower case; 0 without a letter
};

// A word board as a board file holds it: one record of four comma-separated fields, the id, the size,
// the words joined by "_" and three characters per cell in row-major order (used flag, letter flag,
// letter; a flag is set only by "1").
//
// Reading is strict about what would break play: a record that is short or has more fields, a size
// that is not a number or does not match the cells, a letter or a word character that is not a-z or
// A-Z, a word listed twice, a word that cannot be swiped on the board, and one whose path would take
// too long to look for all fail with the reason.
// Letters and words are kept lower case, the form the letter board compares.
struct WordBoard {
    static constexpr int MAX_SIZE = 12; // far beyond any board that fits a phone
    // Cells a reading may try while looking for one word's path, far beyond what a real board needs.
    static constexpr std::size_t MAX_PATH_STEPS = 2'000'000;

    std::string id;
    int size = 0; // size x size cells
    std::vector<std::string> words;
    std::vector<WordTile> wordTiles; // one per cell, row-major

    // Trailing line ends and blanks are ignored, so a file may end with a newline.
    static std::optional<WordBoard> Parse(std::string_view text, std::string& error);
    // The record text, the exact inverse of Parse for a board Parse accepts.
    std::string ToText() const;

    // Paths that spell the word on the lettered cells: neighbouring cells in any of the eight
    // directions, no cell twice. At most `limit` paths are collected (so asking for 2 answers "is there
    // exactly one?" without counting them all); each is the cell indexes in letter order.
    std::vector<std::vector<int>> FindPaths(std::string_view word, std::size_t limit) const;
    std::size_t CountPaths(std::string_view word, std::size_t limit) const;

    static bool AreNeighbours(int cellA, int cellB, int boardSize);
    // The id (and file name) of a category's level: "{category}_{index}" with every space made "_".
    static std::string IdFor(const std::string& category, int index);
};

} // namespace wb
