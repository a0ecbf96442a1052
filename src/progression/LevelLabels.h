#pragma once

#include <string>

namespace wb {

// The level a world or level button stands for: its object's whole name as a decimal number ("7"),
// or 0 when the name is anything else.
int LevelNumberFromName(const std::string& name);

// A best score as the buttons show it: nothing for none (0 or less), the number in full up to
// FULL_SCORE_LIMIT, and the short form ("1 M") above it.
constexpr long long FULL_SCORE_LIMIT = 1000000;
std::string BestScoreText(int best);

} // namespace wb
