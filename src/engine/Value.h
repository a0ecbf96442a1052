#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace wb {

// A JSON-shaped value owned by the engine. Scene files, field descriptions and the automation dump
// meet in this type, so no JSON library leaks into headers that game code includes.
class Value {
public:
    enum class Type { Null, Bool, Int, Float, String, Array, Object };
    using Array = std::vector<Value>;
    using Members = std::vector<std::pair<std::string, Value>>; // kept in file order

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b)
        : data_(b) {}
    Value(int i)
        : data_(static_cast<int64_t>(i)) {}
    Value(int64_t i)
        : data_(i) {}
    Value(float f)
        : data_(static_cast<double>(f)) {}
    Value(double d)
        : data_(d) {}
    Value(const char* s)
        : data_(std::string(s)) {}
    Value(std::string s)
        : data_(std::move(s)) {}
    Value(Array a)
        : data_(std::move(a)) {}
    Value(Members m)
        : data_(std::move(m)) {}

    static Value MakeArray() { return Value(Array{}); }
    static Value MakeObject() { return Value(Members{}); }

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Int || type() == Type::Float; }
    bool isInt() const { return type() == Type::Int; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    bool asBool() const { return isBool() && std::get<bool>(data_); }
    int64_t asInt() const;
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    const std::string& asString() const;
    const Array& items() const;
    Array& items();
    const Members& members() const;

    // Object access; Find gives null when the member is missing or this is not an object.
    const Value* Find(std::string_view key) const;
    Value& Set(std::string key, Value v);
    void PushBack(Value v);
    size_t size() const;

    // False, with the first unknown member named in the error, when an object has a member that is
    // not one of these.
    bool OnlyMembers(std::initializer_list<std::string_view> known, std::string& error) const;

    // A short name of the type for error messages ("a number", "a text" ...).
    std::string Describe() const;

    std::string ToJson() const;
    // Parses JSON text. On failure returns false and sets error to "line L, column C: what".
    static bool Parse(std::string_view text, Value& out, std::string& error);
    // Reads and parses a JSON file (a scene, prefab or animation asset). On failure returns false and
    // sets error to "FILE: line L, column C: what" or "FILE: cannot be read", so every asset error
    // names its file.
    static bool ParseFile(const std::string& file, Value& out, std::string& error);

    bool operator==(const Value& o) const { return data_ == o.data_; }

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Members> data_;
};

} // namespace wb
