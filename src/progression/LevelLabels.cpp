/*
 * Converts button names to level numbers and best scores to display text.
 */
#include "progression/LevelLabels.h"

#include "util/Util.h"

#include <charconv>

namespace wb {

int LevelNumberFromName(const std::string& name) {
    int n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    // "7a" stops before the end and an overflowing number reports an error; both give 0.
    return error == std::errc() && end == name.data() + name.size() ? n : 0;
}

std::string BestScoreText(int best) {
    if (best <= 0)
        return "";
    if (best > FULL_SCORE_LIMIT)
        return Util::FormatNumber(best, true);
    return std::to_string(best);
}

} // namespace wb
