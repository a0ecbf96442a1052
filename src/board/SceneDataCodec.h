#pragma once

#include "engine/ClassInfo.h"

#include <string>

namespace wb::detail {

// Reads one member of a scene-data record into its field, when the record has it; the error names the
// member. Members the record leaves out keep their defaults, as fields of components do.
template <class F>
bool ReadMember(const Value& record, const char* name, F& out, LoadContext& ctx, std::string& error) {
    const Value* member = record.Find(name);
    if (member == nullptr)
        return true;
    if (FieldCodec<F>::Read(*member, out, ctx, error))
        return true;
    error = std::string(name) + ": " + error;
    return false;
}

} // namespace wb::detail
