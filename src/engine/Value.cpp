/*
 * Converts between JSON text and the engine's own Value, and gives typed access to what a Value
 * holds. Parse lets nlohmann read the text and FromJson copies the result into Values; ToJson goes
 * the other way through ToNlohmann. The readers never fail on a wrong type: they give zero, an
 * empty string or an empty list, so callers can chain them without checks. The non-const items,
 * Set and PushBack instead turn the Value into the list or object they need, dropping what it
 * held.
 */
#include "engine/Value.h"

#include "engine/FileBytes.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace wb {

namespace {
// The const accessors return references, so a value of the wrong type needs something lasting to
// refer to.
const std::string EMPTY_STRING;
const Value::Array EMPTY_ARRAY;
const Value::Members EMPTY_MEMBERS;

// Deeper documents are refused: the conversion recurses once per level.
constexpr int MAX_DEPTH = 256;

// Thrown by FromJson at any level and caught in Parse, which turns it into an error text.
struct TooDeep {};

// The outermost value has depth 0, so a value inside 256 nested lists still passes and one inside
// 257 throws.
Value FromJson(const nlohmann::ordered_json& j, int depth = 0) {
    if (depth > MAX_DEPTH)
        throw TooDeep{};
    switch (j.type()) {
    case nlohmann::ordered_json::value_t::boolean:
        return Value(j.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer:
        return Value(j.get<int64_t>());
    // The parser types whole numbers without a minus sign as unsigned: 5 comes here, -5 takes the
    // case above.
    case nlohmann::ordered_json::value_t::number_unsigned:
        return Value(static_cast<int64_t>(j.get<uint64_t>()));
    case nlohmann::ordered_json::value_t::number_float:
        return Value(j.get<double>());
    case nlohmann::ordered_json::value_t::string:
        return Value(j.get<std::string>());
    case nlohmann::ordered_json::value_t::array: {
        Value::Array a;
        a.reserve(j.size());
        for (const auto& item : j) {
            a.push_back(FromJson(item, depth + 1));
        }
        return Value(std::move(a));
    }
    case nlohmann::ordered_json::value_t::object: {
        Value::Members m;
        m.reserve(j.size());
        for (auto it = j.begin(); it != j.end(); ++it) {
            m.emplace_back(it.key(), FromJson(it.value(), depth + 1));
        }
        return Value(std::move(m));
    }
    // JSON null ends here and becomes a Null value.
    default:
        return Value();
    }
}

nlohmann::ordered_json ToNlohmann(const Value& v) {
    switch (v.type()) {
    case Value::Type::Bool:
        return v.asBool();
    case Value::Type::Int:
        return v.asInt();
    case Value::Type::Float:
        return v.asDouble();
    case Value::Type::String:
        return v.asString();
    case Value::Type::Array: {
        auto a = nlohmann::ordered_json::array();
        for (const Value& item : v.items()) {
            a.push_back(ToNlohmann(item));
        }
        return a;
    }
    case Value::Type::Object: {
        auto o = nlohmann::ordered_json::object();
        for (const auto& [key, item] : v.members()) {
            // Assigning by key means that a key listed twice in the members comes out once, in its
            // first place with its last value.
            o[key] = ToNlohmann(item);
        }
        return o;
    }
    default:
        return nullptr;
    }
}
} // namespace

// Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2. A bool or a numeric string is not
// converted and gives 0.
int64_t Value::asInt() const {
    if (type() == Type::Int)
        return std::get<int64_t>(data_);
    if (type() == Type::Float)
        return static_cast<int64_t>(std::get<double>(data_));
    return 0;
}

double Value::asDouble() const {
    if (type() == Type::Float)
        return std::get<double>(data_);
    if (type() == Type::Int)
        return static_cast<double>(std::get<int64_t>(data_));
    return 0;
}

const std::string& Value::asString() const {
    return isString() ? std::get<std::string>(data_) : EMPTY_STRING;
}
const Value::Array& Value::items() const {
    return isArray() ? std::get<Array>(data_) : EMPTY_ARRAY;
}

// Unlike the const overload, this one replaces any other content with an empty list, so merely
// calling it on a non-const object loses the members.
Value::Array& Value::items() {
    if (!isArray()) {
        data_ = Array{};
    }
    return std::get<Array>(data_);
}

const Value::Members& Value::members() const {
    return isObject() ? std::get<Members>(data_) : EMPTY_MEMBERS;
}

// A linear search in file order. The pointer leads into the member list, so it is good only until
// a member is added or the value is replaced.
const Value* Value::Find(std::string_view key) const {
    for (const auto& [k, v] : members()) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

// A known key keeps its place and gets the new value; a new key goes to the end. Adding another
// member may move the list, so don't hold the returned reference across a further Set.
Value& Value::Set(std::string key, Value v) {
    if (!isObject()) {
        data_ = Members{};
    }
    auto& m = std::get<Members>(data_);
    for (auto& [k, existing] : m) {
        if (k == key) {
            existing = std::move(v);
            return existing;
        }
    }
    m.emplace_back(std::move(key), std::move(v));
    return m.back().second;
}

void Value::PushBack(Value v) {
    items().push_back(std::move(v));
}

// Counts list items or object members; a string gives 0 whatever its length.
size_t Value::size() const {
    if (isArray())
        return items().size();
    if (isObject())
        return members().size();
    return 0;
}

// A value that is not an object has no members to object to and passes, so callers check isObject
// first.
bool Value::OnlyMembers(std::initializer_list<std::string_view> known, std::string& error) const {
    for (const auto& [key, item] : members()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            std::string names;
            for (std::string_view k : known)
                names += (names.empty() ? "" : ", ") + std::string(k);
            return (error = "unknown key \"" + key + "\" (expected " + names + ")"), false;
        }
    }
    return true;
}

std::string Value::Describe() const {
    switch (type()) {
    case Type::Null:
        return "null";
    case Type::Bool:
        return asBool() ? "true" : "false";
    case Type::Int:
    case Type::Float:
        return "the number " + ToJson();
    case Type::String:
        return "the text " + ToJson();
    case Type::Array:
        return "a list";
    default:
        return "an object";
    }
}

std::string Value::ToJson() const {
    // Writes everything on one line. Bytes that are not valid UTF-8 are replaced; the library's
    // default handler would throw.
    return ToNlohmann(*this).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool Value::Parse(std::string_view text, Value& out, std::string& error) {
    try {
        // The assignment comes after the whole conversion, so out keeps its old value when
        // anything throws.
        out = FromJson(nlohmann::ordered_json::parse(text.begin(), text.end()));
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // Turn the byte offset into a line and column a person can find in an editor.
        size_t line = 1, column = 1;
        const size_t end = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        const size_t colon = what.rfind(": ");
        error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                (colon == std::string::npos ? what : what.substr(colon + 2));
        return false;
    } catch (const nlohmann::json::exception& e) {
        // Numbers out of range and the like: the text parsed, but cannot be held.
        error = e.what();
        return false;
    } catch (const TooDeep&) {
        error = "nested more than " + std::to_string(MAX_DEPTH) + " levels deep";
        return false;
    }
}

bool Value::ParseFile(const std::string& file, Value& out, std::string& error) {
    const std::optional<std::string> text = ReadFileBytes(file);
    if (!text) {
        error = file + ": cannot be read";
        return false;
    }
    // Parse knows only the text, so the file name is put in front of its message here.
    if (!Parse(*text, out, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

} // namespace wb
