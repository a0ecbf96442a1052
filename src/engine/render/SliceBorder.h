#pragma once

#include "engine/FieldCodec.h"
#include "engine/Value.h"

namespace wb {

// The bands of a picture, in the sprite's own pixels, that a nine-slice draw keeps at their size
// while the middle stretches. Scene data: [left, bottom, right, top].
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;

    constexpr bool operator==(const SliceBorder&) const = default;
    constexpr bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

template <> struct FieldCodec<SliceBorder> {
    static bool Read(const Value& v, SliceBorder& out, LoadContext&, std::string& error) {
        return detail::ReadFloats(v, &out.left, 4, 4, error);
    }
    static Value Write(const SliceBorder& b) { return detail::WriteFloats(&b.left, 4); }
};

} // namespace wb
