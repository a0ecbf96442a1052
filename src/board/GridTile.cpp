/*
 * Writes an answer slot as an object for dumps, and refuses any attempt to load one, leaving the
 * slot untouched.
 */
#include "board/GridTile.h"

#include "board/GameTile.h"
#include "engine/render/SpriteRenderer.h"

namespace wb {

bool FieldCodec<GridTile>::Read(const Value&, GridTile&, LoadContext&, std::string& error) {
    return (error = "is run-time state and cannot be set"), false;
}

Value FieldCodec<GridTile>::Write(const GridTile& tile) {
    Value v = Value::MakeObject();
    v.Set("tileSprite", FieldCodec<Ref<SpriteRenderer>>::Write(tile.tileSprite));
    v.Set("displayed", tile.displayed);
    // The cast keeps one byte, enough for a to z; letter 0 becomes a string holding one NUL
    // character.
    v.Set("letter", std::string(1, static_cast<char>(tile.letter)));
    v.Set("hintTile", FieldCodec<Ref<GameTile>>::Write(tile.hintTile));
    v.Set("foundTile", FieldCodec<Ref<GameTile>>::Write(tile.foundTile));
    return v;
}

} // namespace wb
