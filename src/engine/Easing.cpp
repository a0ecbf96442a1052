/*
 * Computes the tween easing curves and converts between curves and their names. Evaluate clamps
 * the time, pins both ends and then picks a formula, and Interpolate scales its result onto a
 * value range. Name and Parse both walk the enum's name table, so a new curve needs an entry there
 * as well as a case in Evaluate.
 */
#include "engine/Easing.h"

#include "engine/Math.h"

#include <cctype>
#include <cmath>

namespace wb::Easing {

namespace {

constexpr float PI = Mathf::PI;
constexpr float BACK = 1.70158f;             // the classic overshoot of about 10 %
constexpr float BACK_IN_OUT = BACK * 1.525f; // each half of an in-out back overshoots as much
constexpr float ELASTIC = 2 * PI / 3;        // a period of 0.3 of the tween
constexpr float ELASTIC_IN_OUT = 2 * PI / 4.5f;
// The square of BOUNCE_STEP, so the first arc of OutBounce climbs to 1 just at t = 1 /
// BOUNCE_STEP.
constexpr float BOUNCE = 7.5625f;
constexpr float BOUNCE_STEP = 2.75f;

// Four parabolas that meet at 1, with low points at 0.75, 0.9375 and 0.984375 between the hits.
// Each later branch shifts t to the middle of its arc: t = 0.5 falls in the second, becomes about
// -0.045 and gives 0.765625.
float OutBounce(float t) {
    if (t < 1 / BOUNCE_STEP)
        return BOUNCE * t * t;
    if (t < 2 / BOUNCE_STEP) {
        t -= 1.5f / BOUNCE_STEP;
        return BOUNCE * t * t + 0.75f;
    }
    if (t < 2.5f / BOUNCE_STEP) {
        t -= 2.25f / BOUNCE_STEP;
        return BOUNCE * t * t + 0.9375f;
    }
    t -= 2.625f / BOUNCE_STEP;
    return BOUNCE * t * t + 0.984375f;
}

float Pow3(float x) {
    return x * x * x;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Passing a negative char to tolower is undefined, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    // The curves that do not reach their ends exactly by formula are pinned there, so a finished
    // tween sits exactly on its end value.
    if (t == 0)
        return 0;
    if (t == 1)
        return ease == Ease::Punch ? 0 : 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * PI / 2);
    case Ease::OutSine:
        return std::sin(t * PI / 2);
    case Ease::InOutSine:
        return -(std::cos(PI * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The in-out curves run the in-curve at double speed over the first half and its mirror
        // image over the second: 0.25 gives 0.125 and 0.75 gives 0.875.
        return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::InCubic:
        return Pow3(t);
    case Ease::OutCubic:
        return 1 - Pow3(1 - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * Pow3(t) : 1 - Pow3(2 - 2 * t) / 2;
    case Ease::InExpo:
        // Starts near 0.001 by formula, one of the reasons for the pinned ends above.
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack:
        // Dips below 0 before rising: t = 0.5 gives about -0.088.
        return (BACK + 1) * Pow3(t) - BACK * t * t;
    case Ease::OutBack:
        return 1 + (BACK + 1) * Pow3(t - 1) + BACK * (t - 1) * (t - 1);
    case Ease::InOutBack:
        if (t < 0.5f)
            return (2 * t) * (2 * t) * ((BACK_IN_OUT + 1) * 2 * t - BACK_IN_OUT) / 2;
        return ((2 * t - 2) * (2 * t - 2) * ((BACK_IN_OUT + 1) * (2 * t - 2) + BACK_IN_OUT) + 2) / 2;
    // OutBounce turned round in both time and value; InOutBounce fits one of each into its halves.
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InElastic:
        return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * ELASTIC);
    case Ease::OutElastic:
        // The 0.75 shift starts the sine at -1, so the curve leaves from 0. At t = 1 the formula
        // alone would give about 1.0005.
        return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * ELASTIC) + 1;
    case Ease::InOutElastic:
        if (t < 0.5f)
            return -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * ELASTIC_IN_OUT)) / 2;
        return std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * ELASTIC_IN_OUT) / 2 + 1;
    case Ease::Punch:
        // Without the + 1 of OutElastic the swing settles around 0. Its first peak is about 0.59,
        // near t = 0.075.
        return std::pow(2.0f, -10 * t) * std::sin(t * 10 * ELASTIC);
    }
    // Reached only by a value that matches no case, which then runs as Linear. Name falls back the
    // same way.
    return t;
}

float Interpolate(Ease ease, float from, float to, float t) {
    return from + (to - from) * Evaluate(ease, t);
}

std::string_view Name(Ease ease) {
    for (const auto& [value, name] : EnumNames<Ease>::Table()) {
        if (value == ease)
            return name;
    }
    return "Linear";
}

bool Parse(std::string_view name, Ease& out) {
    // The length check leaves a bare "ease" whole, so it fails as unknown. No curve name in the
    // table starts with "ease", so stripping cannot damage a short name.
    if (name.size() > 4 && EqualsIgnoreCase(name.substr(0, 4), "ease"))
        name.remove_prefix(4);
    for (const auto& [value, known] : EnumNames<Ease>::Table()) {
        if (EqualsIgnoreCase(name, known)) {
            out = value;
            return true;
        }
    }
    return false;
}

} // namespace wb::Easing
