#pragma once

#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace wb {

// The progress record's writer: a string-keyed map as "{", the members joined by "," (each the key in
// double quotes, ":" and the rendered value) and "}"; a list as "[", the rendered items joined by ","
// and "]"; a text between double quotes; anything else in its default text form. Nothing is escaped
// and no blank is written, so the texts must hold no double quote or backslash.
inline std::string ConvertToJsonString(const std::string& text) {
    return "\"" + text + "\"";
}

template <class T>
requires std::is_arithmetic_v<T> std::string ConvertToJsonString(const T& value) {
    std::ostringstream out;
    if constexpr (std::is_same_v<T, bool>)
        out << (value ? "true" : "false");
    else
        out << value;
    return out.str();
}

template <class T> std::string ConvertToJsonString(const std::vector<T>& list);
template <class T> std::string ConvertToJsonString(const std::map<std::string, T>& map);

template <class T> std::string ConvertToJsonString(const std::vector<T>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i)
        out += (i == 0 ? "" : ",") + ConvertToJsonString(list[i]);
    return out + "]";
}

template <class T> std::string ConvertToJsonString(const std::map<std::string, T>& map) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : map) {
        out += (first ? "\"" : ",\"") + key + "\":" + ConvertToJsonString(value);
        first = false;
    }
    return out + "}";
}

} // namespace wb
