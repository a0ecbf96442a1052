/*
 * Converts a level's scene data to and from a Value object, rejecting non-objects and unknown
 * member names before the output is touched.
 */
#include "board/LevelInfo.h"

#include "board/SceneDataCodec.h"

namespace wb {

bool FieldCodec<LevelInfo>::Read(const Value& v, LevelInfo& out, LoadContext& ctx, std::string& error) {
    if (!v.isObject())
        return (error = "expected a level object, got " + v.Describe()), false;
    if (!v.OnlyMembers({"words", "hint", "parTime"}, error))
        return false;
    // Cleared first, so a reused object keeps nothing from an earlier level. Reading stops at the
    // first bad member, and those before it stay filled in.
    out = LevelInfo();
    return detail::ReadMember(v, "words", out.words, ctx, error) &&
           detail::ReadMember(v, "hint", out.hint, ctx, error) &&
           detail::ReadMember(v, "parTime", out.parTime, ctx, error);
}

Value FieldCodec<LevelInfo>::Write(const LevelInfo& level) {
    Value v = Value::MakeObject();
    v.Set("words", FieldCodec<std::vector<std::string>>::Write(level.words));
    v.Set("hint", level.hint);
    v.Set("parTime", level.parTime);
    return v;
}

} // namespace wb
