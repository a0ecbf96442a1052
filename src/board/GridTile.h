#pragma once

#include "engine/ClassInfo.h"

namespace wb {

class GameTile;
class SpriteRenderer;

// One letter slot of the answer grid.
struct GridTile {
    Ref<SpriteRenderer> tileSprite; // the slot picture
    bool displayed = false;         // its letter is shown (found, or given by a hint)
    char16_t letter = 0;
    Ref<GameTile> hintTile; // the letter tile a hint placed in the slot
    char16_t hintTileLetter = 0;
    Ref<GameTile> foundTile; // the tile of the found word that flew into the slot
};

// Dumps show the slots; scenes never set them.
template <> struct FieldCodec<GridTile> {
    static bool Read(const Value& v, GridTile& out, LoadContext&, std::string& error);
    static Value Write(const GridTile& tile);
};

} // namespace wb
