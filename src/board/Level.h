#pragma once

#include "board/LevelInfo.h"
#include "engine/ClassInfo.h"

#include <memory>
#include <string>

namespace wb {

struct Sprite;

// A level as the manager keeps it: its place in its category and whether the player completed it.
struct Level {
    int index = 0; // 0-based place in the category's list (merged categories count on)
    std::string category;
    std::shared_ptr<Sprite> categoryIcon;
    LevelInfo levelInfo;
    bool completed = false;
};

// Dumps show levels (by category and index for a reference to one); scenes never set them.
template <> struct FieldCodec<Level> {
    static bool Read(const Value& v, Level& out, LoadContext&, std::string& error);
    static Value Write(const Level& level);
};
template <> struct FieldCodec<Level*> {
    static bool Read(const Value& v, Level*& out, LoadContext&, std::string& error);
    static Value Write(Level* const& level);
};

} // namespace wb
