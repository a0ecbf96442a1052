#pragma once

#include <string>
#include <variant>

namespace wb {

class GameObject;

// The one optional argument of a message, a delayed call or a routine started by name.
using Arg = std::variant<std::monostate, float, int, bool, std::string, GameObject*>;

enum class ArgKind { None, Float, Int, Bool, String, Object };

// Converts an argument to what an operation takes. Numbers convert between int and float; a missing
// argument gives the type's default. False when the argument cannot serve (a text for a number).
bool ConvertArg(const Arg& in, ArgKind kind, Arg& out);
std::string DescribeArg(const Arg& arg);

} // namespace wb
