/*
 * Holds four side widths and converts them from and to scene values. Reading accepts an array or
 * an object and reports a bad shape, side or number through the error text; writing goes through
 * the four floats as a list.
 */
#pragma once

#include "engine/FieldCodec.h"
#include "engine/Value.h"

namespace wb {

// Padding inside a layout group's rectangle, in canvas units. Scene data: [left, right, top, bottom]
// or {"left": .., "right": .., "top": .., "bottom": ..}.
struct RectOffset {
    // The order matters: the codec reads and writes four floats in a row starting at left, so it
    // has to match the array form.
    float left = 0, right = 0, top = 0, bottom = 0;

    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

template <> struct FieldCodec<RectOffset> {
    static bool Read(const Value& v, RectOffset& out, LoadContext&, std::string& error) {
        if (v.isArray())
            return detail::ReadFloats(v, &out.left, 4, 4, error);
        if (!v.isObject())
            return (error = "expected [left, right, top, bottom], got " + v.Describe()), false;
        // Sides the object does not name keep the value already in out.
        for (const auto& [key, item] : v.members()) {
            float* slot = key == "left"     ? &out.left
                          : key == "right"  ? &out.right
                          : key == "top"    ? &out.top
                          : key == "bottom" ? &out.bottom
                                            : nullptr;
            if (slot == nullptr)
                return (error = "unknown side \"" + key + "\""), false;
            if (!item.isNumber())
                return (error = key + ": expected a number, got " + item.Describe()), false;
            *slot = item.asFloat();
        }
        return true;
    }
    static Value Write(const RectOffset& o) { return detail::WriteFloats(&o.left, 4); }
};

} // namespace wb
