#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace wb {

// The whole of a file in one read (its size first, then a single read into a buffer of that size), for
// the loaders that want all of a file at once. Nothing when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);

} // namespace wb
