/*
 * Loads the DemoButtons prefab and works it as a user would, with taps, arrow keys, Enter and
 * slider drags. The tests check the layout, the moving highlight, the change between touch and key
 * mode, and the volumes that the sliders pass on to the sound and music services. Results are read
 * from the prefab's DemoButtonHandler, which counts and logs clicks, and from the services and
 * stored preferences. Objects are looked up by their path below the prefab's root, so renaming or
 * moving one in the prefab breaks these tests.
 */
#include "game/screens/ScreensTestSupport.h"

#include "audio/MusicManager.h"
#include "screens/ButtonController.h"
#include "screens/DemoButtonHandler.h"
#include "screens/SliderBar.h"
#include "util/Util.h"
#include "util/UtilRegistry.h"

namespace wb::test {
namespace {

// The developers' showcase as the demo scene holds it: the prefab under a 14 x 10 camera, with the
// sound and music services of the scene.
class DemoButtonsPrefabTest : public ScreensTest {
protected:
    // The order matters: the component types are registered before the prefab that uses them is
    // made, and the music service exists before the sliders start, since they take their first
    // value from the services. A failed load leaves demo null, and each test asserts on it first,
    // because a fatal GoogleTest assertion cannot be used in a constructor.
    DemoButtonsPrefabTest() {
        RegisterUtilComponents(TypeRegistry::Global());
        GameObject* musicObject = GameObject::Create("MusicManager");
        musicObject->AddComponent<AudioSource>();
        music = musicObject->AddComponent<MusicManager>();
        demo = SceneManager::Instantiate("prefabs/DemoButtons");
        Step(1, STEP);
    }

    // Gives null both for an unknown path and for an object without a T, so a caller has to check
    // before using the result.
    template <class T> T* At(const std::string& path) const {
        Transform* t = demo->transform().Find(path);
        return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    std::vector<std::string> Highlighted() const {
        std::vector<std::string> lit;
        for (GenericButton* b : demo->GetComponentsInChildren<GenericButton>()) {
            // The qualifier is needed: inside this class the plain name finds the member without
            // parameters, which hides the one in ScreensTest.
            if (ScreensTest::Highlighted(b))
                lit.push_back(b->name());
        }
        return lit;
    }
    // The drag ends at a world x on the slider's own height, so only the horizontal movement sets
    // the value.
    void DragThumb(SliderBar* slider, float toWorldX) {
        PressAt(slider->thumb->transform().position());
        MoveTo(ScreenOf({toWorldX, slider->transform().position().y, 0}));
        Release();
    }

    MusicManager* music = nullptr;
    GameObject* demo = nullptr;
};

TEST_F(DemoButtonsPrefabTest, EveryKindOfButtonSitsInsideTheViewWithoutOverlapping) {
    ASSERT_NE(demo, nullptr) << Debug::Captured().back().text;
    for (const LogLine& line : Debug::Captured())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    const std::vector<std::string> kinds = {"GenericButton",      "RubberButton",  "QvAnimatedButton",
                                            "SelectableButton",   "ToggleButton",  "KeypadToggleButton",
                                            "InfoButton",         "OptionsButton", "ShareButton",
                                            "TwitterShareButton", "GoButton",      "CloseDialogButton"};
    std::vector<std::string> found;
    for (GenericButton* b : demo->GetComponentsInChildren<GenericButton>())
        found.push_back(b->GetType().name);
    // The exact type name is compared, so a derived button does not count as an example of its
    // base kind.
    for (const std::string& kind : kinds) {
        EXPECT_NE(std::find(found.begin(), found.end(), kind), found.end()) << kind;
    }

    const auto colliders = demo->GetComponentsInChildren<Collider>();
    constexpr float MARGIN = 0.4f;
    // The camera shows x from -7 to 7 and y from -5 to 5, so with the margin each collider has to
    // lie within 6.6 and 4.6 units of the centre.
    for (Collider* c : colliders) {
        const Bounds b = c->bounds();
        EXPECT_GE(b.min().x, -7 + MARGIN) << c->gameObject()->path();
        EXPECT_LE(b.max().x, 7 - MARGIN) << c->gameObject()->path();
        EXPECT_GE(b.min().y, -5 + MARGIN) << c->gameObject()->path();
        EXPECT_LE(b.max().y, 5 - MARGIN) << c->gameObject()->path();
    }
    for (GenericButton* a : demo->GetComponentsInChildren<GenericButton>()) {
        for (GenericButton* b : demo->GetComponentsInChildren<GenericButton>()) {
            if (a == b)
                continue;
            const Bounds x = a->GetComponent<Collider>()->bounds(), y = b->GetComponent<Collider>()->bounds();
            // Two boxes overlap when their ranges cross on both axes. The comparisons are strict,
            // so boxes that merely touch pass: an edge at 1 against an edge at 1 gives 1 < 1,
            // which is false.
            const bool overlap = x.min().x < y.max().x && y.min().x < x.max().x && x.min().y < y.max().y &&
                                 y.min().y < x.max().y;
            EXPECT_FALSE(overlap) << a->name() << " and " << b->name();
        }
    }
    // Every neighbour list names a button of the showcase.
    for (GenericButton* b : demo->GetComponentsInChildren<GenericButton>()) {
        for (const auto* list : {&b->tabbingLeft, &b->tabbingRight, &b->tabbingUp, &b->tabbingDown}) {
            for (const Ref<GenericButton>& n : *list)
                EXPECT_TRUE(n) << b->name();
        }
    }
}

TEST_F(DemoButtonsPrefabTest, ArrowsMoveTheHighlightAndEnterPressesTheButton) {
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(Highlighted(), std::vector<std::string>{"PlainButton"});
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Highlighted(), std::vector<std::string>{"BounceButton"});
    // Down and then Up has to lead back to the same button, so the neighbour lists must agree in
    // both directions here.
    Key(KeyCode::DownArrow);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Highlighted(), std::vector<std::string>{"BounceButton"});
    Key(KeyCode::Return);
    Step(3, STEP);
    EXPECT_TRUE(Debug::Contains("DemoButtonHandler click BounceButton"));

    Key(KeyCode::RightArrow);
    Key(KeyCode::Return);
    // The animated button clicks later than the bouncing one, so it gets 0.6 s instead of three
    // frames.
    StepSeconds(0.6, STEP);
    EXPECT_TRUE(Debug::Contains("DemoButtonHandler click AnimatedButton"));
}

TEST_F(DemoButtonsPrefabTest, AfterAMouseClickKeysWaitForAnArrowThatWakesNavigationUp) {
    ASSERT_NE(demo, nullptr);
    auto* showcase = demo->GetComponent<DemoButtonHandler>();
    Tap(At<GenericButton>("Navigation/PlainButton"));
    Step(1, STEP);
    EXPECT_TRUE(Util::IsTouchDetected());
    const int clicks = showcase->clickCount;
    Key(KeyCode::Return);
    Step(3, STEP);
    EXPECT_EQ(showcase->clickCount, clicks) << "Enter does nothing in touch mode";

    // The arrow that ends touch mode also moves: the highlight goes from PlainButton to
    // BounceButton with this one key.
    Key(KeyCode::RightArrow);
    EXPECT_FALSE(Util::IsTouchDetected());
    EXPECT_EQ(Highlighted(), std::vector<std::string>{"BounceButton"})
        << "the old highlight is cleared first";
}

TEST_F(DemoButtonsPrefabTest, EveryButtonClicksOrActsWhenTapped) {
    ASSERT_NE(demo, nullptr);
    auto* showcase = demo->GetComponent<DemoButtonHandler>();
    for (const char* name : {"PlainButton", "BounceButton", "SelectButton", "ToggleButton", "KeypadToggle",
                             "AnimatedButton", "DemoDialog/CloseButton"}) {
        SCOPED_TRACE(name);
        // Most names are below "Navigation"; the close button is not, so a failed search is tried
        // again from the prefab's root.
        Transform* t = demo->transform().Find(std::string("Navigation/") + name);
        if (t == nullptr)
            t = demo->transform().Find(name);
        ASSERT_NE(t, nullptr);
        const int before = showcase->clickCount;
        Tap(t->gameObject()->GetComponent<GenericButton>());
        StepSeconds(0.6, STEP);
        EXPECT_GT(showcase->clickCount, before);
    }
    // The close button comes last in the list above and has shut its dialog by now. The reset
    // button below must bring back both this dialog and the hidden GoButton.
    EXPECT_FALSE(demo->transform().Find("DemoDialog")->gameObject()->activeSelf());

    Tap(At<GenericButton>("Navigation/GoButton"));
    Step(3, STEP);
    EXPECT_FALSE(demo->transform().Find("Navigation/GoButton")->gameObject()->activeSelf());
    Tap(At<GenericButton>("Navigation/ResetButton"));
    Step(3, STEP);
    EXPECT_TRUE(demo->transform().Find("Navigation/GoButton")->gameObject()->activeSelf());
    EXPECT_TRUE(demo->transform().Find("DemoDialog")->gameObject()->activeSelf());
}

TEST_F(DemoButtonsPrefabTest, DraggingTheVolumeSlidersSetsTheServicesVolumes) {
    ASSERT_NE(demo, nullptr);
    auto* soundSlider = At<SliderBar>("SoundVolume");
    auto* musicSlider = At<SliderBar>("MusicVolume");
    ASSERT_TRUE(soundSlider && musicSlider);
    EXPECT_FLOAT_EQ(soundSlider->value, 100) << "set to the service's volume";
    SoundsStarted();

    // The slider's own position is the zero end of its track, so 1.5 of 6 units gives 0.25. The
    // service and the preference hold this as a fraction, while the slider's value runs up to 100.
    DragThumb(soundSlider, soundSlider->transform().position().x + 1.5f); // a quarter of its 6 units
    EXPECT_NEAR(sound->globalVolume, 0.25f, 1e-3f);
    EXPECT_NEAR(Preferences::GetFloat("soundVolume", -1), 0.25f, 1e-3f);
    Step(1, STEP);
    EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"click"}) << "a sample at the new volume";

    DragThumb(musicSlider, musicSlider->transform().position().x + 3);
    EXPECT_NEAR(music->globalVolume, 0.5f, 1e-3f);
    EXPECT_NEAR(Preferences::GetFloat("musicVolume", -1), 0.5f, 1e-3f);
    // Checked again after the music drag, to show that the two sliders do not write to each
    // other's service.
    EXPECT_NEAR(sound->globalVolume, 0.25f, 1e-3f);
}

} // namespace
} // namespace wb::test
