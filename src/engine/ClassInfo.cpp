/*
 * Looks up fields, operations and types by name, and holds the codec parts that need no template.
 * The finders return null for an unknown name and leave the error to the caller. ReadFloats and
 * WriteFloats link number lists to the vector, rectangle and colour codecs.
 */
#include "engine/ClassInfo.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"

#include <algorithm>

namespace wb {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName)
            return &f;
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const OperationInfo& op : operations) {
        if (op.name == operationName)
            return &op;
    }
    return nullptr;
}

// Compares names, whereas Is() compares the addresses of the TypeInfo objects, so Is() needs the
// very same object.
bool TypeInfo::IsA(std::string_view typeName) const {
    return std::find(lineage_.begin(), lineage_.end(), typeName) != lineage_.end();
}

bool TypeInfo::Is(const TypeInfo& kind) const {
    return this == &kind || std::find(bases_.begin(), bases_.end(), &kind) != bases_.end();
}

void TypeRegistry::Add(const TypeInfo& info) {
    // Keeps only the address, so info must outlive the registry; a second type of the same name
    // replaces the first.
    types_[info.name] = &info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : types_)
        names.push_back(name);
    return names;
}

TypeRegistry& TypeRegistry::Global() {
    // Built on the first call, so code that registers types during static initialisation finds it
    // ready.
    static TypeRegistry registry;
    return registry;
}

namespace detail {

// Needs room for maxCount floats in out. A shorter list leaves the remaining floats as they were,
// which lets callers preset defaults.
bool ReadFloats(const Value& v, float* out, size_t minCount, size_t maxCount, std::string& error) {
    const auto describe = [&] {
        return minCount == maxCount
                   ? "a list of " + std::to_string(minCount) + " numbers"
                   : "a list of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers";
    };
    if (!v.isArray() || v.items().size() < minCount || v.items().size() > maxCount) {
        error = "expected " + describe() + ", got " + v.Describe();
        return false;
    }
    for (size_t i = 0; i < v.items().size(); ++i) {
        if (!v.items()[i].isNumber()) {
            error = "expected " + describe() + ", got " + v.items()[i].Describe() + " at item " +
                    std::to_string(i);
            return false;
        }
        // Items are stored as they pass, so a bad third item leaves the first two already written.
        out[i] = v.items()[i].asFloat();
    }
    return true;
}

Value WriteFloats(const float* in, size_t count) {
    Value a = Value::MakeArray();
    for (size_t i = 0; i < count; ++i)
        a.PushBack(Value(static_cast<double>(in[i])));
    return a;
}

Value PathValue(const GameObject* o) {
    return o == nullptr ? Value() : Value(o->path());
}

void StartRoutineOn(Component& owner, Routine routine, const std::string& name) {
    Engine::Current().scheduler().StartRoutine(owner, std::move(routine), name);
}

} // namespace detail

bool FieldCodec<Color>::Read(const Value& v, Color& out, LoadContext&, std::string& error) {
    if (v.isString()) {
        if (Color::FromHex(v.asString().c_str(), out))
            return true;
        error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + v.Describe();
        return false;
    }
    // Preset to 1 so that a list of three channels gives an opaque colour.
    float c[4] = {1, 1, 1, 1};
    if (!detail::ReadFloats(v, c, 3, 4, error)) {
        // Replaces the error from ReadFloats, which would not mention the text form.
        error = "expected a colour \"#rrggbb\" or [r, g, b, a], got " + v.Describe();
        return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

Value FieldCodec<Color>::Write(const Color& c) {
    // A colour read from text is also written back as a list of four numbers.
    const float channels[4] = {c.r, c.g, c.b, c.a};
    return detail::WriteFloats(channels, 4);
}

} // namespace wb
