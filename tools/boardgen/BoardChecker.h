#pragma once

#include <string>
#include <vector>

namespace wb {
struct WordBoard;
}

namespace boardgen {

// The promise every shipped board keeps: each word can be swiped along exactly one path of the
// starting board, and those paths together cover every lettered cell, each cell once. With that, no
// order of finding words can strand the player: a found word only ever takes its own cells, and
// every other word's path stays whole.
//
// Returns the problems, one per line (naming the board and the word or cell); empty for a sound board.
std::vector<std::string> CheckBoard(const wb::WordBoard& board);

} // namespace boardgen
