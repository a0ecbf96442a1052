#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// What a cell of the board in play holds.
enum class TileState {
    NotUsed = 0,         // no letter
    Found = 1,           // its letter belongs to a word already found
    UsedButNotFound = 2, // a letter still on the board
};

} // namespace wb

WB_ENUM_NAMES(wb::TileState, {wb::TileState::NotUsed, "NotUsed"}, {wb::TileState::Found, "Found"},
              {wb::TileState::UsedButNotFound, "UsedButNotFound"})
