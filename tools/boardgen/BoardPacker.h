#pragma once

#include "boardgen/Rng.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wb {
struct WordBoard;
}

namespace boardgen {

// Words from a pool whose lengths fill a size x size board exactly, between size - 1 and size + 2 of
// them, in the generator's order. With `preferUnused`, words used least so far come first (`uses`
// counts them), so a category's levels spread over its whole pool. None when no such set exists.
std::optional<std::vector<std::string>> PickWords(const std::vector<std::string>& pool,
                                                  const std::map<std::string, int>& uses, int size, Rng& rng,
                                                  bool preferUnused);

// Packs the words into a size x size board as paths of neighbouring cells (eight directions) that
// cover every cell, such that each word can be swiped along its own path only. The search is bounded
// by `budget` steps; none when it finds no packing within them.
std::optional<wb::WordBoard> PackBoard(const std::string& id, const std::vector<std::string>& words, int size,
                                       Rng& rng, long budget);

} // namespace boardgen
