/*
 * Writes levels for dumps and refuses to read them. A level held by value gives its hint and
 * completion too, while a pointer gives only category and index, enough to tell which level is
 * meant.
 */
#include "board/Level.h"

#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace wb {

namespace {
constexpr const char* RUN_TIME_ONLY = "is run-time state and cannot be set";
}

bool FieldCodec<Level>::Read(const Value&, Level&, LoadContext&, std::string& error) {
    return (error = RUN_TIME_ONLY), false;
}

Value FieldCodec<Level>::Write(const Level& level) {
    Value v = Value::MakeObject();
    v.Set("index", level.index);
    v.Set("category", level.category);
    v.Set("categoryIcon", FieldCodec<std::shared_ptr<Sprite>>::Write(level.categoryIcon));
    v.Set("hint", level.levelInfo.hint);
    v.Set("completed", level.completed);
    return v;
}

bool FieldCodec<Level*>::Read(const Value&, Level*&, LoadContext&, std::string& error) {
    return (error = RUN_TIME_ONLY), false;
}

Value FieldCodec<Level*>::Write(Level* const& level) {
    // Null becomes an empty Value, which keeps "no level" apart from the level at index 0.
    if (level == nullptr)
        return Value();
    Value v = Value::MakeObject();
    v.Set("category", level->category);
    v.Set("index", level->index);
    return v;
}

} // namespace wb
