#pragma once

#include "engine/FieldCodec.h"

namespace wb {

// Where a block of text sits against its reference point (world text) or inside its rectangle (UI
// text): nine positions, rows from the top.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// How the lines of a block line up with each other.
enum class TextAlignment { Left, Center, Right };

// Horizontal and vertical placement as fractions: 0 = left / top, 0.5 = centre, 1 = right / bottom.
inline float AnchorX(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
inline float AnchorY(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}
inline TextAlignment AlignmentOf(TextAnchor a) {
    return static_cast<TextAlignment>(static_cast<int>(a) % 3);
}

} // namespace wb

WB_ENUM_NAMES(wb::TextAnchor, {wb::TextAnchor::UpperLeft, "UpperLeft"},
              {wb::TextAnchor::UpperCenter, "UpperCenter"}, {wb::TextAnchor::UpperRight, "UpperRight"},
              {wb::TextAnchor::MiddleLeft, "MiddleLeft"}, {wb::TextAnchor::MiddleCenter, "MiddleCenter"},
              {wb::TextAnchor::MiddleRight, "MiddleRight"}, {wb::TextAnchor::LowerLeft, "LowerLeft"},
              {wb::TextAnchor::LowerCenter, "LowerCenter"}, {wb::TextAnchor::LowerRight, "LowerRight"})
WB_ENUM_NAMES(wb::TextAlignment, {wb::TextAlignment::Left, "Left"}, {wb::TextAlignment::Center, "Center"},
              {wb::TextAlignment::Right, "Right"})
