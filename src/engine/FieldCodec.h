#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb {

class LoadContext;
class Value;

// How a field of a given C++ type is read from scene data and shown in a dump:
//   static bool Read(const Value& v, F& out, LoadContext& ctx, std::string& error);
//   static Value Write(const F& value);
// Read returns false with an error text; reference fields defer their resolution to the context.
// engine/ClassInfo.h has the codecs of numbers, texts, vectors, colours, enums, references and
// lists; a header that brings its own field type declares its codec next to it.
template <class F, class Enable = void> struct FieldCodec; // no codec: the field type is not supported

namespace detail {
// Lists of numbers, for the codecs of small vector-like field types (defined in ClassInfo.cpp).
bool ReadFloats(const Value& v, float* out, size_t minCount, size_t maxCount, std::string& error);
Value WriteFloats(const float* in, size_t count);
} // namespace detail

// Names of an enum's values, for scene files and dumps. Specialise with WB_ENUM_NAMES.
template <class E> struct EnumNames;

#define WB_ENUM_NAMES(E, ...)                                                                                \
    template <> struct wb::EnumNames<E> {                                                                    \
        static const std::vector<std::pair<E, std::string_view>>& Table() {                                  \
            static const std::vector<std::pair<E, std::string_view>> table = {__VA_ARGS__};                  \
            return table;                                                                                    \
        }                                                                                                    \
    };

} // namespace wb
