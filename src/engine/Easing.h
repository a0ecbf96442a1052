#pragma once

#include "engine/FieldCodec.h"

#include <string_view>

namespace wb {

// How near its end a tween's clock counts as at its end. Clock readings are summed in doubles, yet a
// 0.5 s tween at 30 frames a second must still end on its 15th frame and not on the 16th (and a
// 300 ms slide on its 9th).
inline constexpr double TWEEN_TIME_TOLERANCE = 1e-5;

// The easing curves of the tweens. Each maps the share of a tween's time that has passed (0 to 1) to
// the share of the way from its start value to its end value; Back and Elastic overshoot that range
// on the way. Punch is not a path from start to end: it is an offset that swings and dies away,
// 0 at both ends, used by the punch tweens.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    Punch
};

namespace Easing {

// The curve's value at t. Every curve except Punch gives exactly 0 at t = 0 and exactly 1 at t = 1;
// t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

// from + (to - from) * Evaluate(ease, t), without clamping the result, so overshooting curves carry
// the value past its ends.
float Interpolate(Ease ease, float from, float to, float t);

// The curve's name as scene files write it ("OutElastic").
std::string_view Name(Ease ease);

// Reads a curve's name: "OutElastic", or the long form "easeOutElastic", in any letter case.
// False (and `out` untouched) for an unknown name.
bool Parse(std::string_view name, Ease& out);

} // namespace Easing

} // namespace wb

WB_ENUM_NAMES(wb::Ease, {wb::Ease::Linear, "Linear"}, {wb::Ease::InSine, "InSine"},
              {wb::Ease::OutSine, "OutSine"}, {wb::Ease::InOutSine, "InOutSine"},
              {wb::Ease::InQuad, "InQuad"}, {wb::Ease::OutQuad, "OutQuad"},
              {wb::Ease::InOutQuad, "InOutQuad"}, {wb::Ease::InCubic, "InCubic"},
              {wb::Ease::OutCubic, "OutCubic"}, {wb::Ease::InOutCubic, "InOutCubic"},
              {wb::Ease::InExpo, "InExpo"}, {wb::Ease::OutExpo, "OutExpo"},
              {wb::Ease::InOutExpo, "InOutExpo"}, {wb::Ease::InBack, "InBack"},
              {wb::Ease::OutBack, "OutBack"}, {wb::Ease::InOutBack, "InOutBack"},
              {wb::Ease::InBounce, "InBounce"}, {wb::Ease::OutBounce, "OutBounce"},
              {wb::Ease::InOutBounce, "InOutBounce"}, {wb::Ease::InElastic, "InElastic"},
              {wb::Ease::OutElastic, "OutElastic"}, {wb::Ease::InOutElastic, "InOutElastic"},
              {wb::Ease::Punch, "Punch"})
