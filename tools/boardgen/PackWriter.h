#pragma once

#include "boardgen/ThemeFile.h"

#include <string>
#include <vector>

namespace wb {
struct WordBoard;
}

namespace boardgen {

// One category's generated levels: the boards in level order and each level's hint and par.
struct CategoryPack {
    const Theme* theme = nullptr;
    std::vector<wb::WordBoard> boards;
    std::vector<std::string> hints;
};

// The scene data of the packs: a prefab whose GameManager carries every category with its levels,
// in the order given, so the scene and the board files never disagree.
std::string PrefabText(const std::vector<CategoryPack>& packs, const std::string& boardFilesDirectory);

// A text between double quotes, with quotes, backslashes and control characters escaped.
std::string JsonQuote(const std::string& text);

} // namespace boardgen
