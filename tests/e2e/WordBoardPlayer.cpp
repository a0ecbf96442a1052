/*
 * Plays words by asking the game for its state and sending pointer commands back. Read joins the
 * board's letters with the screen places of its free tiles, PathOf searches that snapshot for a
 * word, and Swipe turns the cells into down, move and up. SwipeNextWord runs these in turn on a
 * fresh snapshot, since a found word changes which tiles are free.
 */
#include "e2e/WordBoardPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace wb::e2e {

WordBoardPlayer::Board WordBoardPlayer::Read() {
    Board b;
    const auto state = ask_("get GameManager GameManager.activeBoardState")["value"];
    // Without a board the result keeps size 0 and no words, which makes SwipeNextWord return
    // false.
    if (!state.is_object())
        return b;
    b.size = state["wordBoardSize"];
    b.words = state["words"].get<std::vector<std::string>>();
    b.found = state["foundWords"].get<std::vector<bool>>();
    b.letters = state["tileLetters"];
    const auto dump = ask_("dump");
    for (const auto& object : dump["objects"]) {
        const std::string path = object["path"];
        // rfind from position 0 can match only at the start, so this is a prefix test on the path.
        if (path.rfind(tilePath_, 0) != 0 || !object["active"].get<bool>() || object["rect"].is_null())
            continue;
        for (const auto& component : object["components"]) {
            if (component["type"] == "GameTile" && !component["fields"]["found"].get<bool>()) {
                const auto& r = object["rect"];
                // The rect is x, y, width, height: x 100 and width 61 give 130.5, rounded to 131.
                b.centre[component["fields"]["tileIndex"]] = {
                    static_cast<int>(std::lround(r[0].get<double>() + r[2].get<double>() / 2)),
                    static_cast<int>(std::lround(r[1].get<double>() + r[3].get<double>() / 2))};
            }
        }
    }
    return b;
}

// Depth-first search with backtracking. Call it with an empty path; on success that holds the
// cells in word order, on failure it is as it was passed in.
bool WordBoardPlayer::PathOf(const Board& b, const std::string& word, std::vector<int>& path) {
    if (path.size() == word.size())
        return true;
    for (int cell = 0; cell < b.size * b.size; ++cell) {
        if (b.letters[static_cast<size_t>(cell)] != word[path.size()] || !b.centre.count(cell) ||
            std::find(path.begin(), path.end(), cell) != path.end())
            continue;
        // Rows and columns are compared apart so that a path can't wrap round an edge: at size 4,
        // cells 3 and 4 are adjacent numbers but three columns apart.
        if (!path.empty() && (std::abs(cell / b.size - path.back() / b.size) > 1 ||
                              std::abs(cell % b.size - path.back() % b.size) > 1))
            continue;
        path.push_back(cell);
        if (PathOf(b, word, path))
            return true;
        // Frees the cell again, so another start or branch may use it.
        path.pop_back();
    }
    return false;
}

std::string WordBoardPlayer::At(const Board& b, int cell) {
    const auto& [x, y] = b.centre.at(cell);
    return std::to_string(x) + " " + std::to_string(y);
}

// The path must have at least one cell, and each needs a centre in this board, or At throws.
void WordBoardPlayer::Swipe(const Board& b, const std::vector<int>& path) {
    ask_("down " + At(b, path.front()));
    for (size_t i = 1; i < path.size(); ++i)
        ask_("move " + At(b, path[i]));
    ask_("up " + At(b, path.back()));
}

bool WordBoardPlayer::SwipeNextWord() {
    const Board b = Read();
    for (size_t i = 0; i < b.words.size(); ++i) {
        if (b.found[i])
            continue;
        std::vector<int> path;
        if (!PathOf(b, b.words[i], path))
            return false;
        Swipe(b, path);
        ask_("step 15"); // the word lands in the grid
        return true;
    }
    return false;
}

int WordBoardPlayer::SwipeAllWords() {
    int swiped = 0;
    while (SwipeNextWord())
        ++swiped;
    return swiped;
}

} // namespace wb::e2e
