#pragma once

#include <string>

namespace wb::Tarvolin {

// One entry of the arcade word pool: a word and whether it has been dealt in this pool.
class TRVWordUsage {
public:
    TRVWordUsage() = default;
    explicit TRVWordUsage(std::string w)
        : word(std::move(w)) {}

    std::string word; // exactly as the list writes it
    bool isUsed = false;
};

} // namespace wb::Tarvolin
