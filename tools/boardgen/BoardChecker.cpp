/*
 * Checks a finished board by finding the paths of each word and recording which word owns each
 * cell. Problems are collected instead of stopping at the first, so one run reports them all.
 */
#include "boardgen/BoardChecker.h"

#include "board/WordBoard.h"

namespace boardgen {

std::vector<std::string> CheckBoard(const wb::WordBoard& board) {
    std::vector<std::string> problems;
    const std::string at = board.id + ": ";
    std::vector<int> owner(board.wordTiles.size(), -1);
    for (size_t w = 0; w < board.words.size(); ++w) {
        const std::string& word = board.words[w];
        // Asking for two paths is enough to tell a unique path from an ambiguous one.
        const auto paths = board.FindPaths(word, 2);
        if (paths.empty()) {
            problems.push_back(at + "\"" + word + "\" has no path");
            continue;
        }
        if (paths.size() > 1) {
            problems.push_back(at + "\"" + word + "\" has more than one path");
            // A word without a single path claims no cells, so its cells may be reported again
            // below as belonging to no word.
            continue;
        }
        for (int cell : paths.front()) {
            int& who = owner[static_cast<size_t>(cell)];
            if (who >= 0) {
                problems.push_back(at + "cell " + std::to_string(cell) + " belongs to \"" +
                                   board.words[static_cast<size_t>(who)] + "\" and \"" + word + "\"");
            }
            who = static_cast<int>(w);
        }
    }
    for (size_t cell = 0; cell < board.wordTiles.size(); ++cell) {
        if (board.wordTiles[cell].hasLetter && owner[cell] < 0)
            problems.push_back(at + "cell " + std::to_string(cell) + " belongs to no word");
    }
    return problems;
}

} // namespace boardgen
