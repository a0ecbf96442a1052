#pragma once

#include "board/TileState.h"
#include "engine/ClassInfo.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wb {

struct WordBoard;

// The board in play: its words and what is left of its cells. Shared by the manager, the letter board
// and the answer grid; it lives in memory only, so leaving the scene starts the board afresh.
struct BoardState {
    std::string wordBoardId;                           // the board file's name
    int wordBoardSize = 0;                             // wordBoardSize x wordBoardSize cells
    std::vector<std::string> words;                    // in board-file order
    std::vector<bool> foundWords;                      // one per word
    std::vector<TileState> tileStates;                 // one per cell, row-major
    std::vector<char16_t> tileLetters;                 // one per cell; 0 for a cell without a letter
    int nextHintIndex = 0;                             // the word the next hint search starts at
    std::vector<std::pair<int, int>> hintLettersShown; // (word index, letter index) per hint given

    // A fresh state of the board: nothing found, no hint given.
    static BoardState FromWordBoard(const WordBoard& board);
};

// Dumps show the state; scenes never set it.
template <> struct FieldCodec<std::shared_ptr<BoardState>> {
    static bool Read(const Value& v, std::shared_ptr<BoardState>& out, LoadContext&, std::string& error);
    static Value Write(const std::shared_ptr<BoardState>& state);
};

} // namespace wb
