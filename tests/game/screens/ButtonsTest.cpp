/*
 * Drives the on-screen buttons with injected pointer and key input and compares what a recording
 * handler, the sound service and the buttons' child objects show with what is expected. A test
 * makes a button, presses and releases it, then steps frames by hand, because a click may come
 * some frames after the release. The handler adds "pre:" and "click:" entries to one list, so
 * their positions give the order of the calls, and the text returned by an onClick function joins
 * the list after its click. SoundsStarted hands back the sounds since its last reading, so a
 * dropped result serves to empty it.
 */
#include "game/screens/ScreensTestSupport.h"
#include "support/ErrorWatch.h"

#include "engine/Value.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/TextMesh.h"
#include "screens/CloseDialogButton.h"
#include "screens/GenericDialogController.h"
#include "screens/GoButton.h"
#include "screens/InfoButton.h"
#include "screens/KeypadToggleButton.h"
#include "screens/OptionsButton.h"
#include "screens/QvAnimatedButton.h"
#include "screens/RubberButton.h"
#include "screens/SelectableButton.h"
#include "screens/ShareButton.h"
#include "screens/ToggleButton.h"
#include "screens/TwitterShareButton.h"
#include "screens/UIEvents.h"
#include "util/Util.h"

namespace wb::test {
namespace {

using Events = std::vector<std::string>;

class GenericButtonTest : public ScreensTest {};
class RubberButtonTest : public ScreensTest {};
class ToggleButtonTest : public ScreensTest {};
class FixedActionButtonTest : public ScreensTest {};

// --- Tap or drag ------------------------------------------------------------------------------------

TEST_F(RubberButtonTest, ReleaseClicksOnlyForATap) {
    struct Case {
        double heldSeconds;
        float movedPixels; // before the release, still over the button
        bool valid;
    };
    // The rows stand on both sides of each limit: 0.4 and 0.6 s around the quick rule, 15 and 25
    // pixels around the slow distance, 2.9 and 3.0 s around the hold. One button serves them all,
    // so state left over from one row would spoil the next.
    const Case cases[] = {
        {0.4, 0, true},                    // quick tap
        {0.4, 30, true},                   // quick, and still within half a unit of the press
        {0.6, 30, false},                  // too slow for the quick rule, too far for the slow one
        {2.9, 15, true},                   // slow, but within 20 pixels
        {2.9, 25, false}, {3.0, 0, false}, // three seconds is a hold, not a tap
        {3.5, 0, false},
    };
    RubberButton* button = MakeButton<RubberButton>("Play");
    const Vec2 at = ScreenOf(button->transform().position());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heldSeconds) + " s, " + std::to_string(c.movedPixels) + " px");
        handler->events.clear();
        SoundsStarted();
        PressAt(button->transform().position());
        EXPECT_TRUE(ChildActive(button, "DownState"));
        constexpr double LAST_FRAMES = 0.0625; // the move and the release frames
        // The move and release frames add 2 x 0.0625 = 0.125 s, so the 0.4 s row holds for 0.275 s
        // here and the 3.0 s row for 2.875 s. One sixteenth is exact in binary, so this
        // subtraction does not shift the 3.0 s row off its limit.
        Hold(c.heldSeconds - 2 * LAST_FRAMES);
        MoveTo(at + Vec2(c.movedPixels, 0), LAST_FRAMES);
        Release(LAST_FRAMES);
        // Read in the release frame: whether it was a tap is already decided, while the click
        // itself is sent later, at the end of the bounce.
        EXPECT_EQ(button->mIsClicked, c.valid);
        Step(3, STEP);
        // The pre-click goes out for every row, tap or not; the click and its sound depend on the
        // tap rule.
        const Events expected = c.valid ? Events{"pre:Play", "click:Play"} : Events{"pre:Play"};
        EXPECT_EQ(handler->events, expected);
        EXPECT_EQ(SoundsStarted(), c.valid ? std::vector<std::string>{"click"} : std::vector<std::string>{});
        // Whether or not it clicked, the held look ends with the touch.
        EXPECT_FALSE(ChildActive(button, "DownState"));
    }
}

TEST_F(RubberButtonTest, BouncesToOneAndAFiveHundredthsAndClicksWhenTheBounceEnds) {
    RubberButton* button = MakeButton<RubberButton>("Play");
    // A resting scale other than 1 shows that the bounce multiplies it: 2 x 1.05 = 2.1 at the
    // peak, where adding 0.05 would give 2.05.
    button->transform().SetLocalScale({2, 2, 1});
    button->Start(); // takes the new resting scale
    PressAt(button->transform().position());
    in().InjectMouseButton(0, false);
    Step(1, 1.0 / 30);
    EXPECT_EQ(handler->events, Events{"pre:Play"});

    float largest = 0;
    // Stops as soon as the second event arrives. The cap of 40 frames of 0.01 s gives up after 0.4
    // s, so a click that never comes fails the next check and does not hang the test.
    for (int frame = 0; frame < 40 && handler->events.size() < 2; ++frame) {
        Step(1, 0.01);
        largest = std::max(largest, button->transform().localScale().x);
    }
    EXPECT_EQ(handler->events, (Events{"pre:Play", "click:Play"}));
    EXPECT_NEAR(largest, 2.1f, 1e-4f);
    // Compared exactly, because the bounce has to put the resting scale back and not merely come
    // near it; otherwise repeated taps could make the size drift.
    EXPECT_EQ(button->transform().localScale(), Vec3(2, 2, 1));
}

TEST_F(RubberButtonTest, PausedGameStillBouncesAndClicks) {
    RubberButton* button = MakeButton<RubberButton>("Resume");
    // Scaled time stands still from here on, so the bounce and the click after it can finish only
    // if they run on unscaled time.
    Time::SetTimeScale(0);
    Tap(button);
    EXPECT_EQ(handler->events, Events{"pre:Resume"});
    Step(3, STEP);
    EXPECT_EQ(handler->events, (Events{"pre:Resume", "click:Resume"}));
    EXPECT_EQ(button->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(RubberButtonTest, KeyActivationBouncesWithSoundThenClicks) {
    RubberButton* button = MakeButton<RubberButton>("Play");
    SoundsStarted();
    button->HandleKeyDownFromNonTouch();
    // No frame is stepped before this check, so the pre-click has to be sent inside the key call
    // itself. The click still waits for the bounce, as after a tap.
    EXPECT_EQ(handler->events, Events{"pre:Play"});
    Step(3, STEP);
    EXPECT_EQ(handler->events, (Events{"pre:Play", "click:Play"}));
    EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"click"});
}

// --- The plain button -----------------------------------------------------------------------------

TEST_F(GenericButtonTest, ClicksJustAfterTheReleaseAndSwitchesToTouchMode) {
    GenericButton* button = MakeButton<GenericButton>("Plain");
    PressAt(button->transform().position());
    EXPECT_TRUE(button->isMouseDown);
    EXPECT_TRUE(ChildActive(button, "DownState"));
    Hold(5); // the plain button does not ask whether it was a tap
    in().InjectMouseButton(0, false);
    // This frame is half as long as the wait, so the held look is gone but neither the click nor
    // touch mode has come. The next frame of 0.01 s goes past the wait.
    Step(1, 0.005);
    EXPECT_TRUE(handler->events.empty()) << "the click waits 0.01 s";
    EXPECT_FALSE(ChildActive(button, "DownState"));
    EXPECT_FALSE(Util::IsTouchDetected());
    Step(1, 0.01);
    EXPECT_EQ(handler->events, Events{"click:Plain"});
    EXPECT_TRUE(Util::IsTouchDetected());
    EXPECT_FALSE(button->mIsClicked);
    EXPECT_TRUE(SoundsStarted().empty()) << "a plain button makes no sound of its own";
}

TEST_F(GenericButtonTest, PausedGameGetsTheClickInTheReleaseFrame) {
    GenericButton* button = MakeButton<GenericButton>("Plain");
    // A wait in scaled time would not end while the game is paused, so the click has to come in
    // the release frame itself. That is also why mIsClicked is still set here, while in the
    // running game it is down again after the click.
    Time::SetTimeScale(0);
    PressAt(button->transform().position());
    Release();
    EXPECT_EQ(handler->events, Events{"click:Plain"});
    EXPECT_TRUE(button->mIsClicked);
}

TEST_F(GenericButtonTest, KeyActivationClicksAtOnceWithoutSound) {
    GenericButton* button = MakeButton<GenericButton>("Plain");
    button->HandleKeyDownFromNonTouch();
    EXPECT_EQ(handler->events, Events{"click:Plain"});
    EXPECT_FALSE(Util::IsTouchDetected());
    Step(1, STEP);
    EXPECT_TRUE(SoundsStarted().empty());
}

TEST_F(GenericButtonTest, PressesAreIgnoredWhileADialogIsCounted) {
    // The toggle has no "On" and "Off" objects: only its presses matter here.
    ExpectError("ToggleButton Toggle has no \"On\" and \"Off\" objects to show");
    // No dialog is opened in this test: the count on the hub is enough to block the presses.
    UIEvents* hub = GameObject::Create("UIEvents")->AddComponent<UIEvents>();
    GenericButton* plain = MakeButton<GenericButton>("Plain", {-3, 0, 0});
    RubberButton* rubber = MakeButton<RubberButton>("Rubber", {-1.5f, 0, 0});
    ToggleButton* toggle = MakeButton<ToggleButton>("Toggle", {0, 0, 0});
    QvAnimatedButton* animated = MakeButton<QvAnimatedButton>("Animated", {1.5f, 0, 0});
    SelectableButton* selectable = MakeButton<SelectableButton>("Selectable", {3, 0, 0});
    const std::vector<GenericButton*> buttons{plain, rubber, toggle, animated, selectable};

    hub->visibleDialogCount = 1;
    for (GenericButton* b : buttons) {
        SCOPED_TRACE(b->name());
        Tap(b);
        // Twenty frames are enough for the slowest kind, the animated button, to send its click,
        // so a press that wrongly got through would show up here.
        Step(20, STEP);
        EXPECT_TRUE(handler->events.empty());
        EXPECT_FALSE(b->isMouseDown);
        EXPECT_FALSE(ChildActive(b, "DownState"));
    }
    EXPECT_FALSE(toggle->isOn);
    EXPECT_TRUE(SoundsStarted().empty());

    hub->visibleDialogCount = 0;
    for (GenericButton* b : buttons) {
        Tap(b);
        Step(20, STEP);
    }
    // Just the presence of each click is checked, because the kinds differ in what else they send:
    // the rubber button puts a pre-click before it, the selectable one a pre-click after it.
    for (const char* name : {"Plain", "Rubber", "Toggle", "Animated", "Selectable"}) {
        EXPECT_NE(std::find(handler->events.begin(), handler->events.end(), std::string("click:") + name),
                  handler->events.end())
            << name << " clicks once the dialog is gone";
    }
}

TEST_F(GenericButtonTest, FindsTheScreenControllerAsItsHandler) {
    RecordingHandler* screen = GameObject::Create("ScreenController")->AddComponent<RecordingHandler>();
    GenericButton* button = MakeButton<GenericButton>("Plain", {}, nullptr, false);
    // Without a handler of its own the button has to find one during the next frame, and it must
    // take the one on the object named ScreenController.
    button->mButtonHandler = nullptr;
    Step(1, STEP);
    EXPECT_EQ(button->handler(), screen);
}

TEST_F(GenericButtonTest, WithoutHandlerItStillAnimatesAndSounds) {
    RubberButton* button = MakeButton<RubberButton>("Lonely");
    button->mButtonHandler = nullptr;
    Tap(button);
    Step(3, STEP);
    EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"click"});
    EXPECT_FALSE(ChildActive(button, "DownState"));
}

TEST_F(GenericButtonTest, ChildrenShowHighlightDisabledStateAndLabel) {
    GameObject* o = GameObject::Create("Labelled");
    o->transform().SetPosition({2, 1, 0});
    GameObject::Create("Highlighter", o);
    GameObject::Create("DownState", o);
    // Switched off by the test itself. Highlighter and DownState are left on, and it is the button
    // that has to hide them.
    GameObject::Create("DisabledState", o)->SetActive(false);
    auto* text = GameObject::Create("Text", o)->AddComponent<TextMesh>();
    auto* button = o->AddComponent<GenericButton>();
    button->mLabel = "Go!";
    Step(1, STEP);

    EXPECT_FALSE(ChildActive(button, "Highlighter")) << "hidden when created";
    EXPECT_FALSE(ChildActive(button, "DownState"));
    EXPECT_EQ(text->text, "Go!");
    button->Highlight();
    EXPECT_TRUE(ChildActive(button, "Highlighter"));
    button->Enable(false);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_TRUE(ChildActive(button, "DisabledState"));
    button->Enable(true);
    EXPECT_FALSE(ChildActive(button, "DisabledState"));
    button->SetText("Again");
    EXPECT_EQ(text->text, "Again");

    // Hiding moves the object to a fixed position, so the button has to remember where it stood,
    // and code that reads the position of a hidden button gets INVISIBLE_POSITION. The place at
    // (2, 1, 0) lets the last check tell a restored position from one reset to zero.
    button->SetVisible(false);
    EXPECT_EQ(button->transform().position(), GenericButton::INVISIBLE_POSITION);
    button->SetVisible(true);
    EXPECT_EQ(button->transform().position(), Vec3(2, 1, 0)) << "back where the scene put it";
}

TEST_F(GenericButtonTest, MissingChildrenAreSkipped) {
    GameObject* o = GameObject::Create("Bare");
    o->AddComponent<BoxCollider2D>();
    auto* button = o->AddComponent<RubberButton>();
    button->mButtonHandler = handler;
    Step(1, STEP);
    button->Highlight();
    button->Unhighlight();
    button->Enable(false);
    button->SetText("x");
    Tap(button);
    Step(3, STEP);
    EXPECT_EQ(handler->events, (Events{"pre:Bare", "click:Bare"}));
}

// --- Toggles --------------------------------------------------------------------------------------

ToggleButton* MakeToggle(ScreensTest& t, RecordingHandler* h, const std::string& name) {
    // "On" and "Off" are made before the component, so the toggle finds them whenever it looks;
    // without them it logs an error. No frame is stepped here, so a caller has to step one before
    // it reads the look.
    GameObject* o = GameObject::Create(name);
    o->AddComponent<BoxCollider2D>();
    GameObject::Create("On", o);
    GameObject::Create("Off", o);
    auto* toggle = o->AddComponent<ToggleButton>();
    toggle->mButtonHandler = h;
    (void)t;
    return toggle;
}

TEST_F(ToggleButtonTest, HandlerReadsTheNewStateBeforeTheLookChanges) {
    ToggleButton* toggle = MakeToggle(*this, handler, "SoundToggle");
    Step(1, STEP);
    EXPECT_FALSE(ChildActive(toggle, "On"));
    EXPECT_TRUE(ChildActive(toggle, "Off"));
    // Runs during the click and records state and look at that moment. On the first tap isOn has
    // gone from 0 to 1 while "Off" is still the active child, which gives "isOn=1 shows Off"; the
    // look follows once the handler has returned.
    handler->onClick = [](GenericButton& b) {
        auto& t = static_cast<ToggleButton&>(b);
        return std::string("isOn=") + (t.isOn ? "1" : "0") + " shows " +
               (ChildActive(&t, "On") ? "On" : "Off");
    };

    Tap(toggle);
    EXPECT_EQ(handler->events, (Events{"click:SoundToggle", "isOn=1 shows Off"}));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(ChildActive(toggle, "On"));
    EXPECT_FALSE(ChildActive(toggle, "Off"));
    EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"click"});

    // A second tap flips it back: the first release ended its press.
    Tap(toggle);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(handler->events.back(), "isOn=0 shows On");

    toggle->HandleKeyDownFromNonTouch();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(handler->events.back(), "isOn=1 shows Off");
}

// A toggle that switches the sound effects, as the sound toggle does.
class EffectsToggle : public ToggleButton {
    WB_COMPONENT(EffectsToggle, ToggleButton)
public:
    // The click sound starts after this call, so the service's new setting decides whether it is
    // heard: switching off silences the click of that same tap, and switching on lets it through.
    void SetIsOn(bool on) override {
        ToggleButton::SetIsOn(on);
        if (SoundFxManager* s = SoundFxManager::GetInstance())
            s->TurnOn(on);
    }
};

TEST_F(ToggleButtonTest, SwitchingSoundOnIsHeardAndSwitchingItOffIsNot) {
    GameObject* o = GameObject::Create("SoundToggle");
    o->AddComponent<BoxCollider2D>();
    GameObject::Create("On", o);
    GameObject::Create("Off", o);
    auto* toggle = o->AddComponent<EffectsToggle>();
    toggle->isOn = true;
    Step(1, STEP);

    Tap(toggle); // off
    EXPECT_FALSE(sound->mIsOn);
    EXPECT_TRUE(SoundsStarted().empty());
    Tap(toggle); // on
    EXPECT_TRUE(sound->mIsOn);
    EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"click"});
}

TEST_F(ToggleButtonTest, WithoutOnAndOffObjectsItLogsAndStillFlips) {
    ExpectError("ToggleButton Bare has no \"On\" and \"Off\" objects to show");
    ToggleButton* toggle = MakeButton<ToggleButton>("Bare");
    EXPECT_TRUE(Debug::Contains("ToggleButton Bare has no \"On\" and \"Off\""));
    Tap(toggle);
    EXPECT_TRUE(toggle->isOn);
}

TEST_F(ToggleButtonTest, KeypadToggleShowsTheKeypadWheneverItStarts) {
    // Whatever the stored value, the toggle starts switched on, shows the keypad and writes 1
    // back. With 0 stored the keypad begins inactive, so the toggle has to find an inactive object
    // too.
    for (int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        Preferences::SetInt("keypadVisible", stored);
        GameObject* keypad = GameObject::Create("KeypadButtons");
        keypad->SetActive(stored == 1);
        GameObject* o = GameObject::Create("KeypadToggle");
        o->AddComponent<BoxCollider2D>();
        GameObject::Create("On", o);
        GameObject::Create("Off", o);
        auto* toggle = o->AddComponent<KeypadToggleButton>();
        toggle->mButtonHandler = handler;
        Step(1, STEP);
        EXPECT_TRUE(toggle->isOn);
        EXPECT_TRUE(keypad->activeSelf());
        EXPECT_EQ(Preferences::GetInt("keypadVisible", -1), 1);

        Tap(toggle);
        EXPECT_FALSE(toggle->isOn);
        EXPECT_FALSE(keypad->activeSelf());
        EXPECT_EQ(Preferences::GetInt("keypadVisible", -1), 0);
        // The next round makes objects with the same names, so these must be gone first; the step
        // lets the destruction take effect.
        Destroy(o);
        Destroy(keypad);
        Step(1, STEP);
    }
}

// --- Animated button ------------------------------------------------------------------------------

TEST_F(FixedActionButtonTest, AnimatedButtonPlaysPressedThenClicksAndActivatesItsNestedButton) {
    Value description;
    std::string error;
    ASSERT_TRUE(Value::Parse(R"({ "triggers": ["Pressed"], "states": { "Idle": {} } })", description, error))
        << error;
    auto controller = AnimatorController::FromValue(description, "Pressable", error);
    ASSERT_TRUE(controller) << error;

    QvAnimatedButton* button = MakeButton<QvAnimatedButton>("Animated", {}, nullptr, false);
    GameObject* art = GameObject::Create("Art", button->gameObject());
    Animator* animator = art->AddComponent<Animator>();
    animator->controller = controller;
    GameObject* container = GameObject::Create("Container", button->gameObject());
    auto* nested = container->AddComponent<GenericButton>();
    nested->mButtonHandler = handler;
    // The button was made before it had an animator to find, so the reference is cleared and Awake
    // is called again now that "Art" is a child.
    button->m_animator = nullptr;
    button->Awake(); // finds the animator among its children
    Step(1, STEP);
    ASSERT_EQ(button->m_animator.get(), animator);

    PressAt(button->transform().position(), 0.05);
    Release(0.05);
    EXPECT_EQ(handler->events, Events{"pre:Animated"});
    EXPECT_TRUE(animator->IsTriggerSet("Pressed"));
    EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"click"});
    art->transform().SetLocalScale({1.3f, 1.3f, 1});

    // Times after the release: at 0.05 s there is no click yet, at 0.15 s the button and then its
    // nested button have clicked, and at 0.55 s the trigger is reset and the art, scaled to 1.3 by
    // hand above, is back at 1. The nested click carries its object's name, "Container".
    StepSeconds(0.05, 0.05);
    EXPECT_EQ(handler->events, Events{"pre:Animated"}) << "the click waits for the animation";
    StepSeconds(0.1, 0.05);
    EXPECT_EQ(handler->events, (Events{"pre:Animated", "click:Animated", "click:Container"}));
    EXPECT_TRUE(animator->IsTriggerSet("Pressed"));
    StepSeconds(0.4, 0.05);
    EXPECT_FALSE(animator->IsTriggerSet("Pressed")) << "reset half a second after the release";
    EXPECT_EQ(art->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(FixedActionButtonTest, AnimatedButtonWithoutAnimatorStillClicks) {
    QvAnimatedButton* button = MakeButton<QvAnimatedButton>("Animated");
    button->HandleKeyDownFromNonTouch();
    StepSeconds(0.6, 0.05);
    EXPECT_EQ(handler->events, (Events{"pre:Animated", "click:Animated"}));
}

// --- Fixed-action buttons ---------------------------------------------------------------------------

TEST_F(FixedActionButtonTest, SelectableClicksAtThePressAndNeverAgainAtTheRelease) {
    // At the world origin in the first frames of the run, where unset press records would pass for
    // a tap.
    SelectableButton* button = MakeButton<SelectableButton>("Choice", {0, 0, 0}, nullptr, false);
    GameObject::Create("SelectedState", button->gameObject());
    // The SelectedState child was added after the button was made, so Awake runs again and has to
    // hide it.
    button->Awake();
    EXPECT_FALSE(ChildActive(button, "SelectedState"));
    Step(1, 0.01);
    PressAt({0, 0, 0}, 0.01);
    EXPECT_EQ(handler->events, Events{"click:Choice"});
    EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"click"});
    Release(0.01);
    Step(10, STEP);
    // The release still sends the pre-click, which here follows the click instead of leading it.
    // The ten frames give a wrong second click time to appear.
    EXPECT_EQ(handler->events, (Events{"click:Choice", "pre:Choice"}));
    button->ShowSelectedState();
    EXPECT_TRUE(ChildActive(button, "SelectedState"));
}

TEST_F(FixedActionButtonTest, InfoButtonOnlyShowsItselfChosen) {
    InfoButton* button = MakeButton<InfoButton>("Info");
    PressAt(button->transform().position());
    EXPECT_FALSE(ChildActive(button, "DownState")) << "its press shows nothing";
    Release();
    Step(4, STEP);
    // The release sends the pre-click alone and leaves the button lit and held down: these two
    // children are its chosen state, not a press in progress.
    EXPECT_EQ(handler->events, Events{"pre:Info"});
    EXPECT_TRUE(ChildActive(button, "DownState"));
    EXPECT_TRUE(ChildActive(button, "Highlighter"));
    EXPECT_EQ(button->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(FixedActionButtonTest, InfoButtonIgnoresTouchWhileARewardedVideoPlays) {
    bool playing = true;
    // The query is static but refers to a local variable, so it has to be taken back at the end of
    // the test. The EXPECT checks in between do not leave the test early, so that line is reached.
    InfoButton::SetVideoPlayingQuery([&playing] { return playing; });
    InfoButton* button = MakeButton<InfoButton>("Info");
    Tap(button);
    Step(4, STEP);
    EXPECT_TRUE(handler->events.empty());
    playing = false;
    Tap(button);
    EXPECT_EQ(handler->events, Events{"pre:Info"});
    InfoButton::SetVideoPlayingQuery(nullptr);
}

TEST_F(FixedActionButtonTest, OptionsButtonTakesEveryReleaseAndSendsOnlyThePreClick) {
    GameObject::Create("OptionsDialog");
    OptionsButton* button = MakeButton<OptionsButton>("OptionsButton");
    EXPECT_TRUE(button->optionsDialog);
    PressAt(button->transform().position());
    // Twice the three seconds at which a rubber button stops taking a release for a tap; this
    // button must still react.
    Hold(6);
    Release();
    Step(4, STEP);
    EXPECT_EQ(handler->events, Events{"pre:OptionsButton"});
    EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"click"});
}

TEST_F(FixedActionButtonTest, GoButtonGoesAwayAfterItsBounceWithoutClicking) {
    GoButton* button = MakeButton<GoButton>("GoButton");
    Tap(button);
    EXPECT_TRUE(button->gameObject()->activeSelf()) << "still bouncing";
    // By the end of the bounce the object is switched off, and no click is sent.
    Step(3, STEP);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_EQ(handler->events, Events{"pre:GoButton"});
}

TEST_F(FixedActionButtonTest, CloseDialogButtonClosesItsDialogBeforeTheHandlerHearsTheClick) {
    GameObject* dialogObject = GameObject::Create("Dialog");
    auto* dialog = dialogObject->AddComponent<GenericDialogController>();
    auto* art = GameObject::Create("Panel", dialogObject)->AddComponent<TextMesh>();
    dialog->SetDialogVisibleFlags(true);
    CloseDialogButton* button = MakeButton<CloseDialogButton>("CloseButton", {}, dialogObject);
    button->dialog = dialogObject;
    // Evaluated during the click, so the returned text shows that the dialog was already closed by
    // then: object inactive, visible flag down and no current dialog.
    handler->onClick = [&](GenericButton&) {
        return std::string(dialogObject->activeSelf() ? "dialog open" : "dialog closed") +
               (GenericDialogController::isDialogVisible.get() ? ", visible" : ", not visible") +
               (GenericDialogController::CurrentlyVisibleDialog() == nullptr ? ", none current"
                                                                             : ", current");
    };

    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "tap");
        handler->events.clear();
        // Closing switches off the object, the panel's text and the visible flags, so all three
        // are put back before the second round; otherwise the key press would meet a dialog that
        // is already closed.
        dialogObject->SetActive(true);
        art->SetEnabled(true);
        dialog->SetDialogVisibleFlags(true);
        if (byKey) {
            button->HandleKeyDownFromNonTouch();
        } else {
            Tap(button);
        }
        Step(3, STEP);
        EXPECT_EQ(handler->events, (Events{"pre:CloseButton", "click:CloseButton",
                                           "dialog closed, not visible, none current"}));
        EXPECT_FALSE(art->enabled());
    }
}

TEST_F(FixedActionButtonTest, ShareButtonsSendNoClick) {
    ShareButton* share = MakeButton<ShareButton>("Share", {-2, 0, 0});
    TwitterShareButton* tweet = MakeButton<TwitterShareButton>("Tweet", {2, 0, 0});
    Tap(share);
    Tap(tweet);
    Step(3, STEP);
    EXPECT_TRUE(handler->events.empty());
    EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"click"}) << "only the tweet button sounds";
}

} // namespace
} // namespace wb::test
