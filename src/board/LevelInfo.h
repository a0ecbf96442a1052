#pragma once

#include "engine/ClassInfo.h"

#include <string>
#include <vector>

namespace wb {

// One level of a category, as the scene (the generated board pack) gives it.
struct LevelInfo {
    // The level's words as the pack was built; play reads the words of the board file, not these.
    std::vector<std::string> words;
    std::string hint;  // shown on the board screen while the level is played
    float parTime = 0; // seconds a good round takes (the challenge boards); 0 when the level has none
};

// {"words": [...], "hint": "...", "parTime": 40}; every member optional.
template <> struct FieldCodec<LevelInfo> {
    static bool Read(const Value& v, LevelInfo& out, LoadContext& ctx, std::string& error);
    static Value Write(const LevelInfo& level);
};

} // namespace wb
