#pragma once

#include <charconv>
#include <string>

namespace wb {

// The level a world or level button stands for: its object's whole name as a decimal number ("7"),
// or 0 when the name is anything else.
inline int LevelNumberFromName(const std::string& name) {
    int n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    return error == std::errc() && end == name.data() + name.size() ? n : 0;
}

} // namespace wb
