/*
 * Turns a board record into a WordBoard and back, and searches the board for the paths that spell
 * a word. Parse checks the fields in an order where each step can rely on the one before: size,
 * then cells, then words, and last a search that proves each word can be swiped. That search,
 * FindPaths and CountPaths share one depth-first walk, WalkAll over Walk, and differ in the
 * callback that says when to stop. Parse alone puts a bound on the steps.
 */
#include "board/WordBoard.h"

#include <cstdlib>
#include <limits>

namespace wb {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one, which lets Parse
// notice missing values. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one past the last character so that the final part, which has no separator after it, is
    // pushed too.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Walks every path that spells `word` from the cell `at` on, `depth` letters already matched; `found`
// receives each complete path and answers whether to go on.
// `steps` is how many more cells may be tried; at 0 the walk gives up.
template <class Found>
bool Walk(const WordBoard& board, std::string_view word, int at, size_t depth, std::vector<int>& path,
          std::vector<char>& visited, Found& found, size_t& steps) {
    // The counter is shared by the whole recursion. False means stop everything, whether the steps
    // ran out or `found` had enough; WalkAll tells the two apart.
    if (steps == 0)
        return false;
    --steps;
    const WordTile& tile = board.wordTiles[static_cast<size_t>(at)];
    // A cell that does not fit costs a step but answers true, so the caller goes on with its next
    // neighbour.
    if (!tile.hasLetter || visited[static_cast<size_t>(at)] ||
        tile.letter != static_cast<char16_t>(word[depth]))
        return true;
    path.push_back(at);
    bool goOn = true;
    if (depth + 1 == word.size()) {
        goOn = found(path);
    } else {
        // Marked only while deeper letters are tried and cleared afterwards, so a path cannot use
        // the cell twice but a later path can use it again.
        visited[static_cast<size_t>(at)] = 1;
        const int row = at / board.size, col = at % board.size;
        for (int r = row - 1; r <= row + 1 && goOn; ++r) {
            for (int c = col - 1; c <= col + 1 && goOn; ++c) {
                // Row and column are tested separately, since index arithmetic alone would join
                // the end of one row to the start of the next. On a size 4 board, cell 6 is row 1,
                // column 2, and leads to 1, 2, 3, 5, 7, 9, 10 and 11.
                if (r >= 0 && r < board.size && c >= 0 && c < board.size && (r != row || c != col))
                    goOn = Walk(board, word, r * board.size + c, depth + 1, path, visited, found, steps);
            }
        }
        visited[static_cast<size_t>(at)] = 0;
    }
    path.pop_back();
    return goOn;
}

// Walks every path of the word, cell by cell, until `found` says stop or `steps` cells have been
// tried; answers whether the walk ran to its end within them.
template <class Found>
bool WalkAll(const WordBoard& board, std::string_view query, Found found,
             size_t steps = std::numeric_limits<size_t>::max()) {
    // Walk reads word[0] and indexes the cells by size, so an empty word or a cell count that does
    // not match is turned away here. It counts as a finished walk with no path.
    if (query.empty() || board.size <= 0 ||
        board.wordTiles.size() != static_cast<size_t>(board.size * board.size))
        return true;
    std::string word(query);
    for (char& c : word)
        c = Lower(c);
    std::vector<int> path;
    path.reserve(word.size());
    std::vector<char> visited(board.wordTiles.size(), 0);
    for (int cell = 0; cell < static_cast<int>(board.wordTiles.size()); ++cell) {
        // Steps left over mean that `found` ended the walk; none left is reported as not finished.
        if (!Walk(board, word, cell, 0, path, visited, found, steps))
            return steps > 0;
    }
    return true;
}

} // namespace

// On failure the result is empty and `error` holds the reason for the first problem met; on
// success `error` is cleared.
std::optional<WordBoard> WordBoard::Parse(std::string_view text, std::string& error) {
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    const std::vector<std::string_view> fields = Split(text, ',');
    if (fields.size() != 4) {
        error = "expected 4 fields separated by \",\" (id, size, words, cells), found " +
                std::to_string(fields.size());
        return std::nullopt;
    }
    WordBoard board;
    board.id = std::string(fields[0]);
    if (board.id.empty()) {
        error = "the id (field 1) is empty";
        return std::nullopt;
    }

    const std::string_view sizeText = fields[1];
    // At most three digits are let through, which keeps atoi within range; "012" is accepted and
    // reads as 12.
    bool digits = !sizeText.empty() && sizeText.size() <= 3;
    for (char c : sizeText)
        digits = digits && c >= '0' && c <= '9';
    if (!digits) {
        error = "the size (field 2) is not a whole number: " + Quoted(sizeText);
        return std::nullopt;
    }
    board.size = std::atoi(std::string(sizeText).c_str());
    if (board.size < 1 || board.size > MAX_SIZE) {
        error = "the size " + std::to_string(board.size) + " is outside 1 to " + std::to_string(MAX_SIZE);
        return std::nullopt;
    }

    const std::string_view cells = fields[3];
    const size_t cellCount = static_cast<size_t>(board.size * board.size);
    // Size 4 needs 16 cells and so exactly 48 characters. The loop below indexes `cells` without
    // further checks and depends on this.
    if (cells.size() != cellCount * 3) {
        error = "size " + std::to_string(board.size) + " needs " + std::to_string(cellCount) +
                " cells of 3 characters (" + std::to_string(cellCount * 3) + "), field 4 holds " +
                std::to_string(cells.size()) + " characters";
        return std::nullopt;
    }
    board.wordTiles.resize(cellCount);
    for (size_t i = 0; i < cellCount; ++i) {
        WordTile& tile = board.wordTiles[i];
        // "11a" is a used cell with the letter a; in "00x" the third character is neither checked
        // nor kept.
        tile.used = cells[i * 3] == '1';
        tile.hasLetter = cells[i * 3 + 1] == '1';
        const char letter = cells[i * 3 + 2];
        if (tile.hasLetter) {
            if (!IsAsciiLetter(letter)) {
                error = "cell " + std::to_string(i) + " holds " + Quoted(std::string_view(&letter, 1)) +
                        ", which is not a letter";
                return std::nullopt;
            }
            tile.letter = static_cast<char16_t>(Lower(letter));
        }
    }

    // An empty field or a doubled "_" yields an empty part, which is refused below.
    for (std::string_view part : Split(fields[2], '_')) {
        std::string word;
        for (char c : part) {
            if (!IsAsciiLetter(c)) {
                error = "the word " + Quoted(part) + " holds a character that is not a letter";
                return std::nullopt;
            }
            word += Lower(c);
        }
        if (word.empty()) {
            error = "the word list (field 3) has an empty word";
            return std::nullopt;
        }
        // Compared after lowering, so "Cat" and "cAT" count as the same word.
        for (const std::string& earlier : board.words) {
            if (earlier == word) {
                error = "the word " + Quoted(word) + " is listed twice";
                return std::nullopt;
            }
        }
        board.words.push_back(std::move(word));
    }
    // A board of many alike letters can hold more partial paths than could ever be walked; the game
    // would hang on opening it. Past a bound far beyond any real board the file is refused instead.
    for (const std::string& word : board.words) {
        // Each word gets its own full allowance of steps, and the callback stops at the first
        // path, as one is enough.
        bool swipeable = false;
        const bool walked = WalkAll(
            board, word,
            [&swipeable](const std::vector<int>&) {
                swipeable = true;
                return false;
            },
            MAX_PATH_STEPS);
        // A path found on the very last step also leaves `walked` false, so the step limit counts
        // as a failure only when no path was found.
        if (!swipeable && !walked) {
            error = "the word " + Quoted(word) + " has too many ways to try on the board";
            return std::nullopt;
        }
        if (!swipeable) {
            error = "the word " + Quoted(word) + " cannot be swiped on the board";
            return std::nullopt;
        }
    }
    error.clear();
    return board;
}

std::string WordBoard::ToText() const {
    std::string text = id + "," + std::to_string(size) + ",";
    for (size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : "_") + words[i];
    text += ",";
    for (const WordTile& tile : wordTiles) {
        text += tile.used ? '1' : '0';
        text += tile.hasLetter ? '1' : '0';
        // A cell without a letter gets "0" in third place to keep every cell three characters
        // wide, the width Parse counts on.
        text += tile.hasLetter ? static_cast<char>(tile.letter) : '0';
    }
    return text;
}

std::vector<std::vector<int>> WordBoard::FindPaths(std::string_view word, std::size_t limit) const {
    std::vector<std::vector<int>> paths;
    // Tested beforehand because the callback stores a path before it compares, so a limit of 0
    // would still collect one.
    if (limit == 0)
        return paths;
    WalkAll(*this, word, [&](const std::vector<int>& path) {
        paths.push_back(path);
        return paths.size() < limit;
    });
    return paths;
}

std::size_t WordBoard::CountPaths(std::string_view word, std::size_t limit) const {
    std::size_t count = 0;
    if (limit == 0)
        return count;
    // With a limit of 2 the walk ends at the second path, so a result equal to the limit means "at
    // least that many".
    WalkAll(*this, word, [&](const std::vector<int>&) { return ++count < limit; });
    return count;
}

std::string WordBoard::IdFor(const std::string& category, int index) {
    std::string id = category + "_" + std::to_string(index);
    // Runs over the joined text, so "Big Cats" with index 3 becomes "Big_Cats_3".
    for (char& c : id) {
        if (c == ' ')
            c = '_';
    }
    return id;
}

// Comparing columns as well as rows keeps cells 3 and 4 of a size 4 board apart: their rows differ
// by 1 but their columns by 3. A cell counts as its own neighbour, and the indexes are not checked
// against the board.
bool WordBoard::AreNeighbours(int cellA, int cellB, int boardSize) {
    if (boardSize <= 0)
        return false;
    return std::abs(cellA / boardSize - cellB / boardSize) <= 1 &&
           std::abs(cellA % boardSize - cellB % boardSize) < 2;
}

} // namespace wb
