/*
 * Checks the easing curves as plain functions from time to progress, and the conversion between
 * curves and their names. A shared table of sample values drives the main check, a mirror rule
 * ties the In curves to the Out curves, and Punch has its own test because it ends at 0 rather
 * than 1. Interpolate is checked on top of Evaluate with real start and end values. The name tests
 * rely on the enum running without gaps from 0 up to Punch.
 */
#include "engine/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace wb;

namespace {

// One row of the table: a curve and its values at the three inner sample points. The ends are not
// stored, since they are 0 and 1 for each curve listed.
struct CurveCase {
    Ease ease;
    float at[3]; // values at t = 0.25, 0.5, 0.75, worked out by hand from the textbook formulas
};

// The table is a local static, built on the first call and then shared by reference.
const std::vector<CurveCase>& Curves() {
    static const std::vector<CurveCase> cases = {
        {Ease::Linear, {0.25f, 0.5f, 0.75f}},
        {Ease::InSine, {0.0761204675f, 0.292893219f, 0.617316568f}},
        {Ease::OutSine, {0.382683432f, 0.707106781f, 0.923879533f}},
        {Ease::InOutSine, {0.146446609f, 0.5f, 0.853553391f}},
        {Ease::InQuad, {0.0625f, 0.25f, 0.5625f}},
        {Ease::OutQuad, {0.4375f, 0.75f, 0.9375f}},
        {Ease::InOutQuad, {0.125f, 0.5f, 0.875f}},
        {Ease::InCubic, {0.015625f, 0.125f, 0.421875f}},
        {Ease::OutCubic, {0.578125f, 0.875f, 0.984375f}},
        {Ease::InOutCubic, {0.0625f, 0.5f, 0.9375f}},
        {Ease::InExpo, {0.00552427173f, 0.03125f, 0.176776695f}},
        {Ease::OutExpo, {0.823223305f, 0.96875f, 0.994475728f}},
        {Ease::InOutExpo, {0.015625f, 0.5f, 0.984375f}},
        {Ease::InBack, {-0.0641365625f, -0.0876975f, 0.182590312f}},
        {Ease::OutBack, {0.817409688f, 1.0876975f, 1.06413656f}},
        {Ease::InOutBack, {-0.0996818437f, 0.5f, 1.09968184f}},
        {Ease::InBounce, {0.02734375f, 0.234375f, 0.52734375f}},
        {Ease::OutBounce, {0.47265625f, 0.765625f, 0.97265625f}},
        {Ease::InOutBounce, {0.1171875f, 0.5f, 0.8828125f}},
        {Ease::InElastic, {-0.00552427173f, -0.015625f, 0.0883883476f}},
        {Ease::OutElastic, {0.911611652f, 1.015625f, 1.00552427f}},
        {Ease::InOutElastic, {0.0119694444f, 0.5f, 0.988030556f}},
    };
    return cases;
}

TEST(EaseCurves, MatchTheStandardFormulasAtSamplePoints) {
    for (const CurveCase& c : Curves()) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)));
        // The ends are exact: a finished tween must sit on its end value, not a hair away from it.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
        // The ends are compared exactly, with no tolerance. The plain formula for InExpo,
        // 2^(10(t-1)), gives about 0.001 at t = 0, so a curve like that needs its ends handled
        // apart.
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.at[0], 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.at[1], 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.75f), c.at[2], 1e-5f);
        // Out of range times are held at the ends.
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f);
    }
    // Punch's value equals the number of curves declared before it, 22 here. A new curve added
    // ahead of Punch makes this fail until it has a row in the table.
    EXPECT_EQ(Curves().size(), static_cast<size_t>(Ease::Punch)) << "every curve but Punch is in the table";
}

// Checks in(t) = 1 - out(1 - t). For the quadratic pair at t = 0.25, InQuad gives 0.0625 and
// OutQuad(0.75) gives 0.9375, and 1 - 0.9375 is 0.0625 again.
TEST(EaseCurves, InIsOutRunBackwards) {
    const Ease families[][2] = {{Ease::InSine, Ease::OutSine},      {Ease::InQuad, Ease::OutQuad},
                                {Ease::InCubic, Ease::OutCubic},    {Ease::InExpo, Ease::OutExpo},
                                {Ease::InBack, Ease::OutBack},      {Ease::InBounce, Ease::OutBounce},
                                {Ease::InElastic, Ease::OutElastic}};
    for (const auto& f : families) {
        SCOPED_TRACE(std::string(Easing::Name(f[0])));
        // Steps of 0.05 strictly between the ends, which the table test already covers.
        for (int i = 1; i < 20; ++i) {
            const float t = static_cast<float>(i) / 20;
            EXPECT_NEAR(Easing::Evaluate(f[0], t), 1 - Easing::Evaluate(f[1], 1 - t), 1e-5f) << "t=" << t;
        }
    }
}

// Punch starts and ends at 0, so a value driven by it returns to where it was.
TEST(EaseCurves, PunchSwingsAndDiesAwayToNothing) {
    EXPECT_EQ(Easing::Evaluate(Ease::Punch, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::Punch, 1.0f), 0.0f);
    float early = 0, late = 0;
    bool negative = false;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100;
        const float v = Easing::Evaluate(Ease::Punch, t);
        // Splits the swing at t = 0.3 and keeps the largest size on each side, so the limits below
        // describe a strong start and a weak tail without fixing the exact wave.
        if (t < 0.3f)
            early = std::max(early, std::fabs(v));
        else
            late = std::max(late, std::fabs(v));
        negative = negative || v < 0;
    }
    EXPECT_GT(early, 0.5f);
    EXPECT_LT(late, 0.15f);
    EXPECT_TRUE(negative) << "a punch swings to both sides";
}

TEST(EaseCurves, InterpolateCarriesOvershootPastTheEnds) {
    // InBack is -0.0876975 at the middle, and over a span of 10 that lands at 9.123, below the
    // start. Clamping the result to the range would break this.
    EXPECT_NEAR(Easing::Interpolate(Ease::InBack, 10, 20, 0.5f), 10 - 0.876975f, 1e-4f);
    EXPECT_NEAR(Easing::Interpolate(Ease::OutBack, 10, 20, 0.5f), 20 + 0.876975f, 1e-4f);
    EXPECT_EQ(Easing::Interpolate(Ease::OutElastic, -3, 7, 1), 7);
    // The end may be smaller than the start: 4 + (2 - 4) * 0.5 = 3.
    EXPECT_EQ(Easing::Interpolate(Ease::Linear, 4, 2, 0.5f), 3);
}

// Parse ignores case and accepts a name with or without the "ease" prefix, but the prefix alone is
// not a name.
TEST(EaseCurves, NamesReadInBothForms) {
    struct NameCase {
        const char* text;
        bool known;
        Ease ease;
    };
    const NameCase cases[] = {
        {"OutElastic", true, Ease::OutElastic},   {"easeOutElastic", true, Ease::OutElastic},
        {"easeinoutsine", true, Ease::InOutSine}, {"linear", true, Ease::Linear},
        {"easeInOutBack", true, Ease::InOutBack}, {"ease", false, Ease::Linear},
        {"easeSideways", false, Ease::Linear},    {"", false, Ease::Linear},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Punch is not the answer of any case in the table, so finding it afterwards proves that a
        // failed Parse wrote nothing.
        Ease e = Ease::Punch;
        EXPECT_EQ(Easing::Parse(c.text, e), c.known);
        EXPECT_EQ(e, c.known ? c.ease : Ease::Punch) << "an unknown name leaves the value alone";
    }
    // The bound includes Punch, so each enum value must have a name that parses back to it.
    for (int i = 0; i <= static_cast<int>(Ease::Punch); ++i) {
        Ease back = Ease::Linear;
        ASSERT_TRUE(Easing::Parse(Easing::Name(static_cast<Ease>(i)), back));
        EXPECT_EQ(back, static_cast<Ease>(i));
    }
}

} // namespace
