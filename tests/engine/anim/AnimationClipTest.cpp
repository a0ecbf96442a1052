/*
 * Parses animation clips from JSON text and checks what they do to an object at given times. Good
 * descriptions go through a shared Parse helper, then are sampled onto a GameObject or asked to
 * map a playback time; broken ones go straight to FromJson so that the message can be examined.
 * Sampling is a direct call with an explicit time, so no test here steps the engine.
 */
#include "engine/anim/AnimationClip.h"
#include "support/EngineFixture.h"

using namespace wb;

namespace {

class AnimationClipTest : public test::EngineTest {
protected:
    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. A
    // failed parse therefore comes back as null with its message already reported, and callers
    // assert on the clip before using it.
    static std::shared_ptr<const AnimationClip> Parse(const std::string& json) {
        std::string error;
        auto clip = AnimationClip::FromJson(json, "Probe", error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }
};

// x is linear, y eases in (quadratic), the scale holds its first key until the second.
constexpr const char* PROBE = R"({
    "curves": [
        { "property": "localPosition.x", "keys": [[0, 0], [1, 10], [2, 10]] },
        { "property": "localPosition.y", "keys": [{"time": 0, "value": 0, "ease": "InQuad"}, {"time": 1, "value": 4}] },
        { "property": "localScale", "keys": [[0, 1, "Constant"], [1, 2]] } ] })";

TEST_F(AnimationClipTest, SamplesLinearEasedAndConstantKeysAndClampsAtTheEnds) {
    auto clip = Parse(PROBE);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 2) << "the length defaults to the last key";
    EXPECT_EQ(clip->wrapMode, WrapMode::Once);

    struct Case {
        float time;
        float x, y, scale;
    };
    // With InQuad, y is 4 * t * t: 0.25 at t = 0.25 and 3.992004 at t = 0.999. The y and scale
    // curves end at 1 while the clip lasts until 2, so at 1.5 they hold their last keys.
    const Case cases[] = {
        {-1, 0, 0, 1}, // before the start: the first keys
        {0, 0, 0, 1},
        {0.25f, 2.5f, 0.25f, 1},
        {0.5f, 5, 1, 1}, // in-quad: a quarter of the way at half the time
        {0.999f, 9.99f, 3.992004f, 1},
        {1, 10, 4, 2}, // the constant key gives way exactly on the next key
        {1.5f, 10, 4, 2},
        {7, 10, 4, 2}, // past the end of a once clip: the last keys
    };
    // One object serves every case, so each sample has to overwrite the pose left by the one
    // before it.
    GameObject* o = GameObject::Create("O");
    for (const Case& c : cases) {
        clip->SampleAnimation(*o, c.time);
        const Vec3 p = o->transform().localPosition();
        EXPECT_NEAR(p.x, c.x, 1e-4f) << "t=" << c.time;
        EXPECT_NEAR(p.y, c.y, 1e-4f) << "t=" << c.time;
        EXPECT_EQ(o->transform().localScale(), Vec3(c.scale, c.scale, c.scale)) << "t=" << c.time;
        EXPECT_EQ(p.z, 0) << "a clip leaves the properties it has no curve for alone";
    }
}

TEST_F(AnimationClipTest, WrapModesMapPlaybackTimeIntoTheClip) {
    struct Case {
        const char* wrap;
        float time, expected;
    };
    // The length is 2. Loop wraps into that range, so 4 gives 0 and -0.5 gives 1.5. PingPong
    // repeats every 4 and runs backwards in the second half: 2.5 gives 4 - 2.5 = 1.5, and 4.5
    // begins the next round at 0.5.
    const Case cases[] = {
        {"once", 3, 2},           {"clampForever", 9, 2},     {"loop", 2.5f, 0.5f},
        {"loop", 4, 0},           {"loop", -0.5f, 1.5f},      {"pingPong", 0.5f, 0.5f},
        {"pingPong", 2.5f, 1.5f}, {"pingPong", 3.75f, 0.25f}, {"pingPong", 4.5f, 0.5f},
        {"pingPong", 2, 2},
    };
    for (const Case& c : cases) {
        auto clip = Parse(std::string(R"({"length": 2, "wrap": ")") + c.wrap + R"("})");
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->WrapTime(c.time), c.expected, 1e-5f) << c.wrap << " at " << c.time;
    }
    // The pose follows the wrapped time.
    auto loop = Parse(
        R"({"wrap": "loop", "curves": [{"property": "localEulerAngles.z", "keys": [[0, 0], [1, 360]]}]})");
    GameObject* o = GameObject::Create("O");
    // No length is given, so the last key makes it 1. Time 2.25 wraps to 0.25, a quarter of 360
    // degrees.
    loop->SampleAnimation(*o, 2.25f);
    EXPECT_NEAR(o->transform().localEulerAngles().z, 90, 1e-3f);
}

TEST_F(AnimationClipTest, VectorValuesDriveTheAxesTheyName) {
    auto clip = Parse(R"({ "curves": [
        { "property": "localPosition", "keys": [[0, [1, 2]], [1, [3, 4]]] },
        { "property": "localScale", "keys": [[0, 2]] } ] })");
    ASSERT_TRUE(clip);
    GameObject* o = GameObject::Create("O");
    // Gives z a value that the curve does not mention, so a two-value key that reset z to 0 would
    // be noticed.
    o->transform().SetLocalPosition(Vec3(0, 0, 7));
    // Halfway between [1, 2] and [3, 4] is (2, 3). The scale curve has a single key, which holds
    // at any time.
    clip->SampleAnimation(*o, 0.5f);
    EXPECT_EQ(o->transform().localPosition(), Vec3(2, 3, 7)) << "two values leave z alone";
    EXPECT_EQ(o->transform().localScale(), Vec3(2, 2, 2)) << "one number scales every axis";
}

TEST_F(AnimationClipTest, BrokenDescriptionsNameWhereAndWhat) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each description has one mistake, and the expected text gives its place, with indexes
    // counted from 0, or the offending word. Out-of-order times, uneven value counts and misspelt
    // keys are refused rather than repaired or ignored.
    const Case cases[] = {
        {R"({"curves": [{"property": "position", "keys": [[0, 1]]}]})",
         "curves[0].property: unknown property \"position\""},
        {R"({"curves": [{"property": "alpha", "keys": [[1, 0], [0.5, 1]]}]})",
         "curves[0].keys[1]: keys must be in time order"},
        {R"({"curves": [{"property": "localPosition", "keys": [[0, [1, 2]], [1, [1, 2, 3]]]}]})",
         "curves[0].keys[1]: has a different number of values"},
        {R"({"curves": [{"property": "alpha", "keys": [[0, 1, "Wobble"], [1, 0]]}]})",
         "unknown interpolation \"Wobble\""},
        {R"({"curves": [{"property": "alpha", "keys": [[0, "x"]]}]})",
         "curves[0].keys[0]: expected a number"},
        {R"({"curves": [{"property": "alpha", "keys": []}]})", "curves[0].keys: expected a list of keys"},
        {R"({"curvs": []})", "unknown key \"curvs\""},
        {R"({"wrap": "bounce"})", "wrap: expected once, loop, pingPong or clampForever"},
        {R"({"events": [{"time": 1}]})", "events[0].function: expected an operation name"},
        {R"({"curves": [)", "line 1"},
    };
    for (const Case& c : cases) {
        // Declared afresh for each case, so a message left by an earlier one cannot satisfy the
        // search. Only part of the message is compared, which leaves the wording around it free to
        // change.
        std::string error;
        EXPECT_FALSE(AnimationClip::FromJson(c.json, "Broken", error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

} // namespace
