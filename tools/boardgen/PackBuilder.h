#pragma once

#include "boardgen/PackWriter.h"
#include "boardgen/ThemeFile.h"

#include <optional>
#include <string>

namespace boardgen {

// Every level of a category: words picked from its pool, packed and checked. Each level has its own
// seed (the category's name and the level number), so the same theme always gives the same boards and
// a change to one level's outcome does not move the others. None, with the level named in `error`,
// when some level finds no sound board within its attempts.
std::optional<CategoryPack> BuildCategory(const Theme& theme, std::string& error);

} // namespace boardgen
