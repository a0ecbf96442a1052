#pragma once

#include <filesystem>
#include <string>

namespace wb {

// Opens the link in the system's browser (or store app). False, with a logged error, when the system
// has nothing to open it with.
bool SdlOpenUrl(const std::string& url);

// The per-user folder for the game's saved data (created if missing), e.g. ~/.local/share/WordBurrow/
// on Linux. Empty, with a logged error, when the system has none.
std::filesystem::path SdlPrefPath();

} // namespace wb
