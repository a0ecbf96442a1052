/*
 * Checks clip playback from JSON text to the values that land on objects: position, rotation,
 * colour, active flags and events. Most tests build an object through Animated, call Play, advance
 * the engine with Step and read the object back. The arithmetic rests on 30 frames a second and on
 * a clip's first frame showing time 0, so after n steps a clip stands at (n - 1) / 30 seconds.
 * Step(16) therefore means 0.5 s throughout. The scene tests at the end go through SceneBuilder
 * and clip files in a scratch folder instead of setting fields directly.
 */
#include "engine/anim/Animation.h"
#include "engine/ColorTarget.h"
#include "engine/SceneBuilder.h"
#include "engine/anim/AnimRegistry.h"
#include "engine/core/Recorder.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace wb;
using wb::test::Recorder;

namespace {

// The smallest thing a clip can colour.
class AnimatedTint : public Component, public ColorTarget {
    WB_COMPONENT(AnimatedTint, Component)
public:
    // Public so that tests can set and read it without going through the interface the animation
    // uses. Starting white lets a test prove that an object was never written to.
    Color color = Color::White();
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

// Fixture for tests that put an Animation together in code. Its base provides the engine and Step,
// and the helpers here only build clips and read results.
class AnimationTest : public test::EngineTest {
protected:
    // Parses a clip and reports the parser's message if that fails. EXPECT is used because ASSERT
    // cannot appear in a function that returns a value, so after a failure the caller still
    // receives the null pointer.
    static std::shared_ptr<const AnimationClip> Clip(const std::string& json) {
        std::string error;
        auto clip = AnimationClip::FromJson(json, "Unnamed", error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }

    // An object whose Animation holds the given clips.
    Animation* Animated(const std::string& name, std::vector<std::shared_ptr<const AnimationClip>> clips) {
        GameObject* o = GameObject::Create(name);
        auto* anim = o->AddComponent<Animation>();
        // Only the clip list is filled in and no default clip is chosen, so nothing moves until a
        // test calls Play with a name or enables a state itself.
        anim->clips = std::move(clips);
        return anim;
    }

    float X(Component* c) const { return c->transform().localPosition().x; }

    // Asks the engine's animation system, not one component, so the number covers whatever a test
    // has running. Zero means that nothing is left to step.
    size_t Playing() { return engine->System<AnimationSystem>().playingCount(); }
};

// Moves 10 units in one second, a third of a unit per frame. Without a "wrap" entry the clip plays
// once and stops.
constexpr const char* SLIDE =
    R"({"name": "Slide", "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}]})";
// Turns 360 degrees in one second, 12 per frame, and starts over at the end.
constexpr const char* SPIN =
    R"({"name": "Spin", "wrap": "loop", "curves": [{"property": "localEulerAngles.z", "keys": [[0, 0], [1, 360]]}]})";

TEST_F(AnimationTest, PlayByNameMovesOverFramesAndEndsOnTheExactLastValue) {
    Animation* anim = Animated("Tile", {Clip(SLIDE), Clip(SPIN)});
    ASSERT_TRUE(anim->Play("Slide"));
    EXPECT_TRUE(anim->IsPlaying("Slide"));
    EXPECT_FALSE(anim->IsPlaying("Spin"));

    Step(1);
    EXPECT_EQ(X(anim), 0) << "the frame it starts in shows its first frame";
    // Frame 16 in total: 15 / 30 = 0.5 s, half of the way to 10.
    Step(15);
    EXPECT_NEAR(X(anim), 5, 1e-3f);
    // Frame 30 stands at 29 / 30 s, just short of the end. The next step reaches 1 s, and the
    // second of the two that follow gives the clip a frame in which it must already be over.
    Step(14);
    EXPECT_TRUE(anim->IsPlaying("Slide")) << "one frame before its end";
    Step(2);
    EXPECT_FALSE(anim->IsPlaying("Slide"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(X(anim), 10) << "a once clip lands exactly on its last key";
    EXPECT_EQ(anim->GetState("Slide")->time, 0) << "and rewinds for the next play";
    EXPECT_EQ(Playing(), 0u) << "an ended clip costs nothing per frame";

    // Moving the object by hand after the end shows whether the finished clip still writes: if it
    // did, x would jump back to 10.
    anim->transform().SetLocalPosition(Vec3(3, 0, 0));
    Step(3);
    EXPECT_EQ(X(anim), 3) << "an ended clip no longer drives the object";
}

TEST_F(AnimationTest, PlayKeepsAPlayingClipsPlaceRewindStartsItOverAndAnotherClipTakesOver) {
    Animation* anim = Animated("Tile", {Clip(SLIDE), Clip(SPIN)});
    anim->Play("Slide");
    Step(16);
    ASSERT_NEAR(X(anim), 5, 1e-3f);

    anim->Play("Slide");
    Step(1);
    EXPECT_NEAR(X(anim), 5 + 10.0f / 30, 1e-3f) << "playing a playing clip goes on from where it is";

    // Play alone would carry on from the current time, as the step above shows, so Rewind has to
    // come first to get back to 0.
    anim->Rewind("Slide");
    anim->Play("Slide");
    Step(1);
    EXPECT_EQ(X(anim), 0) << "rewound and played, it shows its first frame";

    anim->Play("Spin");
    EXPECT_FALSE(anim->IsPlaying("Slide"));
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    // 45 frames after the first is 1.5 s. One whole cycle drops out and the remaining 0.5 s gives
    // 180 degrees.
    Step(46);
    EXPECT_TRUE(anim->IsPlaying("Spin")) << "a loop goes on past its length";
    EXPECT_NEAR(anim->transform().localEulerAngles().z, 180, 0.1f);
    EXPECT_EQ(X(anim), 0) << "the stopped clip no longer moves the tile";

    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    Step(5);
    EXPECT_NEAR(anim->transform().localEulerAngles().z, 180, 0.1f) << "stopping leaves the pose";
}

TEST_F(AnimationTest, ColourAndAlphaReachTheColourTargetsOfTheirObjects) {
    // The first curve has no "path" and so addresses the animated object itself, while the second
    // reaches the child called Face. The colour keys hold three channels, which is what the alpha
    // check below depends on.
    Animation* anim = Animated("Mark", {Clip(R"({"name": "Fade", "curves": [
        {"property": "color", "keys": [[0, [1, 1, 1]], [1, [0, 0.5, 1]]]},
        {"path": "Face", "property": "alpha", "keys": [[0, 1], [1, 0]]} ]})")});
    auto* own = anim->gameObject()->AddComponent<AnimatedTint>();
    // An alpha other than 1 makes it visible if a three-channel colour key were to overwrite it.
    own->color = Color(1, 1, 1, 0.3f);
    auto* face = GameObject::Create("Face", anim->gameObject())->AddComponent<AnimatedTint>();
    auto* other = GameObject::Create("Other", anim->gameObject())->AddComponent<AnimatedTint>();

    anim->Play("Fade");
    // At 0.5 s each channel is halfway between its keys: red from 1 to 0 gives 0.5, green from 1
    // to 0.5 gives 0.75, and blue stays at 1.
    Step(16);
    EXPECT_NEAR(own->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(own->color.g, 0.75f, 1e-3f);
    EXPECT_EQ(own->color.b, 1);
    EXPECT_EQ(own->color.a, 0.3f) << "three channels leave alpha alone";
    EXPECT_NEAR(face->color.a, 0.5f, 1e-3f);
    EXPECT_EQ(face->color.r, 1) << "alpha leaves the colour alone";

    // Frame 32 lies past the clip's one second, so the values are compared exactly with the last
    // keys.
    Step(16);
    EXPECT_EQ(own->color, Color(0, 0.5f, 1, 0.3f));
    EXPECT_EQ(face->color.a, 0);
    EXPECT_EQ(other->color, Color::White()) << "a child the clip does not name is untouched";
}

TEST_F(AnimationTest, ActiveKeysToggleAChildAndAMissingChildIsSkippedWithOneWarning) {
    Animation* anim = Animated("Tile", {Clip(R"({"name": "Glow", "curves": [
        {"path": "Glow", "property": "active", "keys": [[0, false], [0.4, true], [0.8, false]]},
        {"path": "Nope", "property": "alpha", "keys": [[0, 1]]} ]})")});
    GameObject* glow = GameObject::Create("Glow", anim->gameObject());

    anim->Play("Glow");
    // Frames are counted on from the previous row, and the flag is checked after them.
    struct Case {
        int frames;
        bool active;
    };
    // The running totals are 1, 11, 14, 24, 26 and 36 frames. Frame 11 is at 0.333 s and frame 14
    // at 0.433 s, either side of the key at 0.4; frames 24 and 26 are at 0.767 s and 0.833 s,
    // either side of 0.8. No row stops on a key's own frame, where rounding of the time could
    // decide the result. The last row checks that the flag stays off after the clip has ended.
    const Case cases[] = {{1, false}, {10, false}, {3, true}, {10, true}, {2, false}, {10, false}};
    int frame = 0;
    for (const Case& c : cases) {
        Step(c.frames);
        frame += c.frames;
        EXPECT_EQ(glow->activeSelf(), c.active) << "after " << frame << " frames";
    }
    const auto& lines = Debug::Captured();
    // The curve for "Nope" finds no object in any of the 36 frames, yet exactly one line may
    // appear, so the warning must not repeat per frame.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const LogLine& l) { return l.text.find("has no child \"Nope\"") != std::string::npos; }),
              1);
}

TEST_F(AnimationTest, UnscaledAnimationsRunWhileTheGameIsPaused) {
    Animation* paused = Animated("Paused", {Clip(SPIN)});
    Animation* menu = Animated("Menu", {Clip(SPIN)});
    menu->useUnscaledTime = true;
    paused->Play("Spin");
    menu->Play("Spin");
    // With a time scale of 0 scaled time stands still, so only the animation on unscaled time gets
    // its 15 frames of 12 degrees.
    Time::SetTimeScale(0);
    Step(16);
    EXPECT_EQ(paused->transform().localEulerAngles().z, 0);
    EXPECT_NEAR(menu->transform().localEulerAngles().z, 180, 0.1f);
}

TEST_F(AnimationTest, AStateCanBePosedAtATimeWithoutPlaying) {
    // What a slider does to show its value through a clip.
    Animation* anim = Animated("Slider", {Clip(SLIDE)});
    AnimationState* state = anim->GetState("Slide");
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->length(), 1);
    state->time = 0.25f * state->length();
    // Sample is called between enabling and disabling the state. Disabling it before the next Step
    // is what keeps playback from carrying on from 0.25 s, so the pose at x = 2.5 stays.
    state->SetEnabled(true);
    anim->Sample();
    state->SetEnabled(false);
    EXPECT_FLOAT_EQ(X(anim), 2.5f);
    EXPECT_FALSE(anim->isPlaying());
    Step(5);
    EXPECT_FLOAT_EQ(X(anim), 2.5f);
}

TEST_F(AnimationTest, EventsReachTheObjectWhenPlaybackPassesThem) {
    Recorder::Journal().clear();
    // Events sit on the start, the middle and the very end, the two edges being where one could be
    // lost or sent twice. With no curves to take a duration from, the clip states its length
    // itself.
    const std::string events =
        R"("events": [{"time": 0, "function": "Ping"}, {"time": 0.5, "function": "Take", "arg": 2},
                      {"time": 1, "function": "Count", "arg": 3}], "length": 1)";
    Animation* anim = Animated("Tile", {Clip(R"({"name": "Once", )" + events + "}"),
                                        Clip(R"({"name": "Loop", "wrap": "loop", )" + events + "}")});
    auto* rec = anim->gameObject()->AddComponent<Recorder>();
    rec->logUpdates = false;
    Step(1); // past the recorder's Start
    // Clears whatever the recorder wrote while starting, so that the journal holds clip events
    // alone.
    Recorder::Journal().clear();

    anim->Play("Once");
    // 39 frames of playback is 1.3 s, so the event at 1 s is passed and a clip that wrongly
    // restarted would show up as a second Ping.
    Step(40);
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"R.Ping", "R.Take 2", "R.Count 3"}));

    Recorder::Journal().clear();
    anim->Play("Loop");
    Step(67); // 2.2 s of playback after the first frame
    // In 2.2 s the loop passes 0, 0.5, 1, 1.5 and 2 s. At 1 s and at 2 s the closing Count comes
    // before the Ping of the new cycle, which makes seven entries; the next Take would be at 2.5
    // s.
    const std::vector<std::string> expected = {"R.Ping",   "R.Take 2",  "R.Count 3", "R.Ping",
                                               "R.Take 2", "R.Count 3", "R.Ping"};
    EXPECT_EQ(Recorder::Journal(), expected) << "a loop's events come round every cycle";
}

TEST_F(AnimationTest, PlayingAnUnknownClipWarnsAndChangesNothing) {
    Animation* anim = Animated("Tile", {Clip(SLIDE)});
    EXPECT_FALSE(anim->Play("LetterSpin"));
    EXPECT_TRUE(Debug::Contains("Animation \"Tile\": no clip \"LetterSpin\""));
    EXPECT_FALSE(anim->Play()) << "no default clip";
    EXPECT_FALSE(anim->isPlaying());
    // Runs frames after the refused calls, with an Animation that has clips but nothing to play.
    Step(2);
}

// Adds what loading from scene data needs: registered component types and a resource root holding
// an "anim" folder. The process id in the folder name keeps test processes that run side by side
// out of each other's files.
class AnimationSceneTest : public AnimationTest {
protected:
    AnimationSceneTest() {
        RegisterAnimComponents(TypeRegistry::Global());
        scratch = std::filesystem::temp_directory_path() / ("wb-anim-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch / "anim");
        engine->resources().SetRoots({scratch});
    }
    ~AnimationSceneTest() override { std::filesystem::remove_all(scratch); }

    void WriteClip(const std::string& name, const std::string& text) {
        // The temporary stream is destroyed at the end of the statement, so the file is closed and
        // complete before the caller builds a scene from it.
        std::ofstream(scratch / "anim" / (name + ".json")) << text;
    }
    // Builds a scene of one object with the given Animation fields; false with the builder's error.
    bool Build(const std::string& fields, std::string& error) {
        Value doc;
        const std::string text =
            R"({"objects": [{"name": "Tile", "components": [{"type": "Animation", )" + fields + "}]}]}";
        if (!Value::Parse(text, doc, error))
            return false;
        SceneBuilder builder(SceneManager::GetActiveScene(), "inline");
        // The comma expression stores the builder's message and then yields false. Activate is
        // reached only by a scene that was built without error.
        if (!builder.BuildScene(doc))
            return (error = builder.error()), false;
        builder.Activate();
        return true;
    }

    std::filesystem::path scratch;
};

TEST_F(AnimationSceneTest, ScenesNameClipFilesOrHoldClipsInline) {
    // The file gives no name of its own, so the clip has to be found under its file name.
    WriteClip("LetterSpawn",
              R"({"curves": [{"property": "localScale", "keys": [[0, 0], [0.5, 1, "OutBack"]]}]})");
    std::string error;
    ASSERT_TRUE(Build(
        R"("clip": "LetterSpawn", "clips": ["LetterSpawn", {"name": "LetterIdle", "curves": []}])", error))
        << error;
    auto* anim = GameObject::Find("Tile")->GetComponent<Animation>();
    EXPECT_EQ(anim->GetClipCount(), 2) << "the default clip listed again is one clip";
    EXPECT_TRUE(anim->IsPlaying("LetterSpawn")) << "the default clip plays automatically";
    EXPECT_NE(anim->GetState("LetterIdle"), nullptr);
    // 19 / 30 = 0.633 s is past the last key at 0.5 s, so the scale is exactly 1 whatever path the
    // easing took to get there.
    Step(20);
    EXPECT_EQ(anim->transform().localScale(), Vec3::One());
    // Compares addresses, not contents: loading the name again has to return the very clip the
    // scene is using.
    EXPECT_EQ(&anim->GetState("LetterSpawn")->clip(), AnimationClip::Load("LetterSpawn", error).get())
        << "a clip file is read once per run";
}

TEST_F(AnimationSceneTest, AMissingOrBrokenClipFailsTheSceneWithWhatWasWrong) {
    WriteClip("Broken", R"({"curves": [{"property": "size", "keys": [[0, 1]]}]})");
    struct Case {
        const char* fields;
        const char* error;
    };
    // An unknown file, a file with a bad property, an inline clip without a name and an entry of
    // the wrong type. The inline clip fails because it has no file name to fall back on.
    const Case cases[] = {
        {R"("clips": ["Missing"])", "no animation clip \"Missing\""},
        {R"("clips": ["Broken"])", "Broken.json: curves[0].property: unknown property \"size\""},
        {R"("clip": {"curves": []})", "an inline clip needs a \"name\""},
        {R"("clips": [3])", "expected a clip name or a clip"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Build(c.fields, error)) << c.fields;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
        // The expected path ends in "clip", which matches a fault under the "clip" field as well
        // as one under "clips".
        EXPECT_NE(error.find("/objects/0/components/0/clip"), std::string::npos) << "and where: " << error;
    }
}

} // namespace
