/*
 * Tests a slider whose thumb is dragged along a collider that spans its range, with a bar that
 * stretches, changes colour or is posed by an animation to match. Most tests build it at one fixed
 * spot, then drag the thumb with the pointer or call SetValue, and compare the value with the
 * thumb, the bar and the listener's record. The range is 4 units wide from x = -2, so with a
 * maximum of 100 one unit is worth 25. Several expected numbers rest on that.
 */
#include "game/screens/ScreensTestSupport.h"
#include "support/ErrorWatch.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/SliderBar.h"

namespace wb::test {
namespace {

// Hears the slider's broadcast.
class SliderListener : public Component {
    WB_COMPONENT(SliderListener, Component)
public:
    // Both operation names lead to the same method, so the value is recorded whichever of the two
    // the slider broadcasts.
    static void Describe(ClassInfo<SliderListener>& c) {
        c.Operation("OnSliderValueChanged", &SliderListener::OnValue);
        c.Operation("OnSoundVolumeChanged", &SliderListener::OnValue);
    }
    std::vector<float> values;
    void OnValue(float v) { values.push_back(v); }
};

// A slider whose range runs 4 units from its origin at (-2, -3): a thumb to drag, a bar to stretch.
class SliderBarTest : public ScreensTest {
protected:
    static constexpr Vec3 ORIGIN{-2, -3, 0};
    static constexpr float WIDTH = 4;

    SliderBar* MakeSlider(const std::string& name, bool withBar = true) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(ORIGIN);
        auto* range = o->AddComponent<BoxCollider2D>();
        range->size = {WIDTH, 0.5f};
        // The collider is centred on its offset, so half the width puts its left end on the
        // slider's origin: it runs from x = -2 to 2 in the world.
        range->offset = {WIDTH / 2, 0};
        GameObject* knob = GameObject::Create("Thumb", o);
        knob->transform().SetLocalPosition({0, 0, -0.1f}); // in front of the range
        knob->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
        if (withBar) {
            GameObject* fill = GameObject::Create("Bar", o);
            // Set before the slider's first frame, which takes this scale as the size of a full
            // bar; the stretch test counts on the width of 2.
            fill->transform().SetLocalScale({2, 0.5f, 1});
            fill->AddComponent<SpriteRenderer>();
        }
        // Added after its children, so Thumb and Bar are there when it starts in the frame below.
        auto* slider = o->AddComponent<SliderBar>();
        Step(1, STEP);
        return slider;
    }
    Vec3 ThumbWorld(const SliderBar* s) const { return s->thumb->transform().position(); }
    // Presses the thumb, drags it to the world x, and lets go.
    void Drag(SliderBar* s, float toWorldX, bool release = true) {
        PressAt(ThumbWorld(s));
        // Press and move are a frame each. The pointer stays at the slider's height, so only x
        // changes; with release set to false the button is still held on return.
        MoveTo(ScreenOf({toWorldX, ORIGIN.y, 0}));
        if (release)
            Release();
    }
};

TEST_F(SliderBarTest, DraggingTheThumbGivesTheShareOfTheRangeWithinZeroAndMax) {
    auto* listener = GameObject::Create("Listener")->AddComponent<SliderListener>();
    SliderBar* slider = MakeSlider("SoundVolume");
    EXPECT_FLOAT_EQ(slider->value, 0) << "the first redraw raises the unset value";
    struct Case {
        float worldX;
        float value;
    };
    // The share is (x + 2) / 4 * 100: x = 1 gives 75 and x = -1.5 gives 12.5, while -6 and 9 lie
    // outside the range and stop at 0 and 100. Each drag picks the thumb up where the one before
    // left it.
    const Case cases[] = {{0, 50}, {-6, 0}, {1, 75}, {9, 100}, {-1.5f, 12.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldX);
        listener->values.clear();
        Drag(slider, c.worldX);
        EXPECT_NEAR(slider->value, c.value, 1e-3f);
        ASSERT_FALSE(listener->values.empty());
        EXPECT_NEAR(listener->values.back(), c.value, 1e-3f);
        EXPECT_NEAR(slider->thumb->transform().localPosition().x, WIDTH * c.value / 100, 1e-4f);
        // A drag must keep the thumb's depth, or the thumb would no longer lie in front of the
        // range for the next press.
        EXPECT_FLOAT_EQ(slider->thumb->transform().localPosition().z, -0.1f);
        EXPECT_FALSE(slider->isDragged);
    }
}

TEST_F(SliderBarTest, OnlyAPressOnTheThumbStartsADrag) {
    auto* listener = GameObject::Create("Listener")->AddComponent<SliderListener>();
    SliderBar* slider = MakeSlider("SoundVolume");
    // World x is 1 here, while the thumb covers -2.25 to -1.75. A slider that jumped to the
    // pointer would read 75 rather than 0.
    PressAt({ORIGIN.x + 3, ORIGIN.y, 0}); // on the range, away from the thumb
    MoveTo(ScreenOf({ORIGIN.x + 3.5f, ORIGIN.y, 0}));
    Release();
    EXPECT_FLOAT_EQ(slider->value, 0);
    EXPECT_TRUE(listener->values.empty());
    EXPECT_TRUE(Debug::Contains("SliderBar::Update on SoundVolume - SoundVolume is clicked by mouse "));

    slider->isInteractable = false;
    // This press does land on the thumb; with interaction allowed, the drag to x = 0 would give
    // 50.
    Drag(slider, 0);
    EXPECT_FLOAT_EQ(slider->value, 0);
}

TEST_F(SliderBarTest, ReleasingADragClicksForTheEffectsSliderOnly) {
    struct Case {
        const char* name;
        size_t clicks;
    };
    for (const Case& c : {Case{"SoundVolume", 1}, Case{"MusicVolume", 0}, Case{"BackgroundMusicLevel", 0}}) {
        SCOPED_TRACE(c.name);
        SliderBar* slider = MakeSlider(c.name);
        // The result is dropped: the call is there to clear sounds from before, so the counts
        // below belong to this drag.
        SoundsStarted();
        Drag(slider, 0, false);
        Step(3, STEP);
        EXPECT_TRUE(SoundsStarted().empty()) << "no sound while dragging";
        Release();
        Step(3, STEP);
        EXPECT_EQ(SoundsStarted().size(), c.clicks);
        // The next slider stands at the same spot, so this one has to be gone or both would lie
        // under the pointer.
        Destroy(slider->gameObject());
        Step(1, STEP);
    }
}

TEST_F(SliderBarTest, TheBarStretchesAndShadesFromRedThroughYellowToGreen) {
    SliderBar* slider = MakeSlider("Level");
    const Color green{0, 1, 0, 1}, yellow{1, 0.9215686f, 0.0156863f, 1}, red{1, 0, 0, 1};
    struct Case {
        float value;
        Color tint;
    };
    // Above 50 the colour runs from yellow to green and below it from yellow to red. 75 and 25 are
    // each halfway along their part, hence the 0.5.
    const Case cases[] = {{75, Color::Lerp(yellow, green, 0.5f)},
                          {25, Color::Lerp(yellow, red, 0.5f)},
                          {50, yellow},
                          {100, green},
                          {0, red}};
    EXPECT_EQ(slider->scalingFactor, Vec2(2, 0.5f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        slider->SetValue(c.value);
        const Color tint = slider->bar->color;
        EXPECT_NEAR(tint.r, c.tint.r, 1e-5f);
        EXPECT_NEAR(tint.g, c.tint.g, 1e-5f);
        EXPECT_NEAR(tint.b, c.tint.b, 1e-5f);
        EXPECT_FLOAT_EQ(tint.a, 1);
        const Vec3 scale = slider->bar->transform().localScale();
        // The stretch is taken from the stored full width, not from the current scale: after 75
        // (width 1.5) the value 25 gives 2 * 0.25 = 0.5.
        EXPECT_FLOAT_EQ(scale.x, 2 * c.value / 100);
        EXPECT_FLOAT_EQ(scale.y, 0.5f) << "the bar keeps its height";
    }
}

TEST_F(SliderBarTest, ValuesReadAsShareAndWholePercent) {
    // Built without a bar, so setting values must work with the thumb alone.
    SliderBar* slider = MakeSlider("Level", false);
    slider->SetValue(33.4f);
    EXPECT_EQ(slider->GetPercentValue(), 33);
    EXPECT_NEAR(slider->GetNormalizedValue(), 0.334f, 1e-6f);
    // The percent is rounded, not cut off: 33.4 reads as 33 and 33.5 as 34.
    slider->SetValue(33.5f);
    EXPECT_EQ(slider->GetPercentValue(), 34);
    slider->SetMaxValue(50);
    EXPECT_FLOAT_EQ(slider->GetMaxValue(), 50);
    slider->SetValue(10);
    // The percent is the share of the maximum, not the raw value: 10 of 50 is 20.
    EXPECT_EQ(slider->GetPercentValue(), 20);
    slider->SetValue(-4);
    EXPECT_FLOAT_EQ(slider->value, 0);

    slider->SetMaxValue(0);
    slider->SetValue(5);
    EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), 0) << "no division by a zero range";
}

TEST_F(SliderBarTest, ANamedAnimationPosesTheValue) {
    SliderBar* slider = MakeSlider("Level");
    std::string error;
    // The clip shrinks the bar from 1 to 0 over two seconds, so the full value belongs to its
    // start and zero to its end. For 25 the pose lies at 1.5 seconds, where the scale is 0.25.
    auto clip = AnimationClip::FromJson(
        R"({ "curves": [ { "path": "Bar", "property": "localScale.x", "keys": [[0, 1], [2, 0]] } ] })",
        "Drain", error);
    ASSERT_TRUE(clip) << error;
    auto* animation = slider->gameObject()->AddComponent<Animation>();
    // The slider only poses the clip. Left to play by itself, the animation would move the bar
    // away from the value.
    animation->playAutomatically = false;
    animation->AddClip(clip);
    slider->animationName = "Drain";
    for (float v : {25.0f, 0.0f, 100.0f}) {
        SCOPED_TRACE(v);
        slider->SetValue(v);
        // The clip sets the width here: 25 gives 0.25, where plain stretching of the 2-unit bar
        // would give 0.5.
        EXPECT_NEAR(slider->bar->transform().localScale().x, v / 100, 1e-4f);
        EXPECT_NEAR(slider->thumb->transform().localPosition().x, WIDTH * v / 100, 1e-4f);
        EXPECT_FALSE(animation->isPlaying());
    }
}

TEST_F(SliderBarTest, ASliderWithoutARangeCannotBeDraggedButDoesNotBreak) {
    ExpectError("SliderBar Broken needs a collider spanning its range");
    GameObject* o = GameObject::Create("Broken");
    o->transform().SetPosition(ORIGIN);
    GameObject* knob = GameObject::Create("Thumb", o);
    // The thumb can be pressed, so the drag below reaches the slider; what it lacks is the
    // collider to measure the share on.
    knob->AddComponent<BoxCollider2D>();
    auto* slider = o->AddComponent<SliderBar>();
    Step(1, STEP);
    Drag(slider, 0);
    EXPECT_FLOAT_EQ(slider->value, 0);
    EXPECT_TRUE(Debug::Contains("SliderBar Broken needs a collider spanning its range"));
}

TEST_F(SliderBarTest, SliderOnAScaledParentStillPutsTheThumbUnderThePointer) {
    GameObject* board = GameObject::Create("Board");
    board->transform().SetLocalScale({0.5f, 0.5f, 1});
    SliderBar* slider = MakeSlider("SoundVolume");
    // False keeps the local numbers instead of the world place, so scale and position are set
    // again afterwards to put the range's left end back at ORIGIN.
    slider->transform().SetParent(&board->transform(), false);
    slider->transform().SetLocalScale({1, 1, 1});
    slider->transform().SetPosition(ORIGIN); // the range is now 2 units wide
    // The range now runs from -2 to 0, so x = -1 is its middle and gives 50. Measured by the
    // unscaled width of 4 it would be 25.
    Drag(slider, -1);
    EXPECT_NEAR(slider->value, 50, 1e-3f);
    EXPECT_NEAR(ThumbWorld(slider).x, -1, 1e-3f);
}

TEST_F(SliderBarTest, ASliderShrunkToNothingStillPlacesItsThumbForTheValue) {
    GameObject* dialog = GameObject::Create("Dialog");
    SliderBar* slider = MakeSlider("SoundVolume");
    slider->transform().SetParent(&dialog->transform(), false);
    dialog->transform().SetLocalScale({0, 0, 0}); // a dialog about to pop up
    // With the parent at scale zero the range has no width in the world, so the thumb's place has
    // to come from local sizes: 4 * 0.75 = 3. It is checked once the scale is back.
    slider->SetValue(75);
    dialog->transform().SetLocalScale({1, 1, 1});
    EXPECT_NEAR(slider->thumb->transform().localPosition().x, 3, 1e-4f);
}

} // namespace
} // namespace wb::test
