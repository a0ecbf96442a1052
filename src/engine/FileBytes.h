#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace wb {

// The whole of a file in one read (its size first, then a single read into a buffer of that size), for
// the loaders that want all of a file at once. Nothing when it cannot be opened or read (a folder).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);
// The first `maxBytes` of a file (all of a shorter one). Nothing when it cannot be opened or read.
std::optional<std::string> ReadFilePrefix(const std::filesystem::path& file, std::size_t maxBytes);

} // namespace wb
