/*
 * Converts a message argument to the type an operation takes and words an argument for messages.
 * In ConvertArg the wanted kind picks the branch, and the type held decides whether it can serve;
 * on false, out keeps its old value.
 */
#include "engine/Arg.h"

#include "engine/GameObject.h"

namespace wb {

bool ConvertArg(const Arg& in, ArgKind kind, Arg& out) {
    const bool none = std::holds_alternative<std::monostate>(in);
    switch (kind) {
    case ArgKind::None:
        // An operation without a parameter accepts whatever was sent and drops it.
        out = std::monostate{};
        return true;
    case ArgKind::Float:
        if (none)
            out = 0.0f;
        else if (auto* f = std::get_if<float>(&in))
            out = *f;
        else if (auto* i = std::get_if<int>(&in))
            out = static_cast<float>(*i);
        else
            return false;
        return true;
    // A float loses its fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    case ArgKind::Int:
        if (none)
            out = 0;
        else if (auto* i = std::get_if<int>(&in))
            out = *i;
        else if (auto* f = std::get_if<float>(&in))
            out = static_cast<int>(*f);
        else
            return false;
        return true;
    // Numbers do not serve as truth values, so the int 1 is refused here.
    case ArgKind::Bool:
        if (none)
            out = false;
        else if (auto* b = std::get_if<bool>(&in))
            out = *b;
        else
            return false;
        return true;
    case ArgKind::String:
        if (none)
            out = std::string();
        else if (auto* s = std::get_if<std::string>(&in))
            out = *s;
        else
            return false;
        return true;
    case ArgKind::Object:
        // The cast makes the variant hold a null GameObject* instead of another alternative.
        if (none)
            out = static_cast<GameObject*>(nullptr);
        else if (auto* o = std::get_if<GameObject*>(&in))
            out = *o;
        else
            return false;
        return true;
    }
    return false;
}

std::string DescribeArg(const Arg& arg) {
    // A type added to Arg needs its own overload, or a pointer could convert silently to bool.
    struct Visitor {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(float f) const { return "the number " + std::to_string(f); }
        std::string operator()(int i) const { return "the number " + std::to_string(i); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return "the text \"" + s + "\""; }
        std::string operator()(GameObject* o) const { return o ? "the object " + o->path() : "no object"; }
    };
    return std::visit(Visitor{}, arg);
}

} // namespace wb
