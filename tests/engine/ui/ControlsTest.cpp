/*
 * Drives buttons, toggles, sliders and keyboard selection through injected pointer, key and pad
 * input and checks what they report and show. A test builds controls on a canvas, runs a Step() so
 * that they start, then feeds input; clicks and value changes end up in UiReceiver's journal,
 * which is read for count and order. That journal is one shared list, so it is cleared in the
 * constructor and again between parts. Canvas positions count from the centre with y up, screen
 * points from a corner with y down, and one canvas unit is one pixel: (0, 0) is (640, 400) on
 * screen.
 */
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiReceiver.h"

#include "engine/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"

using namespace wb;
using test::PressProbe;
using test::UiReceiver;
using Journal = std::vector<std::string>;

namespace {

// Puts a receiver and a camera in the scene and offers builders for controls wired to the journal.
// Tests about selection add an EventSystem themselves through MakeEventSystem().
class ControlsTest : public test::UiTest {
protected:
    ControlsTest() {
        // The journal is static and outlives the fixture, so entries of an earlier test would be
        // counted here.
        UiReceiver::Journal().clear();
        receiver = Named("Receiver")->AddComponent<UiReceiver>();
        MakeCamera("cam", {0, 0, -10})->clearBackground = false;
    }

    // The call names its target twice, by path and by pointer; the path matches the receiver's
    // object name. Each click then adds one journal entry.
    Button* MakeButton(const std::string& name, Vec2 position, Vec2 size = {200, 80}) {
        RectTransform* rt = Box(name, position, size);
        rt->gameObject()->AddComponent<Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        UiCall call;
        call.targetPath = "Receiver";
        call.target = receiver->gameObject();
        call.operation = "OnPlay";
        b->onClick.calls.push_back(call);
        return b;
    }
    // The mark is a child image that the toggle shows while it is on. The group is joined before
    // the listener is added, so only what happens afterwards reaches the journal.
    Toggle* MakeToggle(const std::string& name, Vec2 position, ToggleGroup* group) {
        RectTransform* rt = Box(name, position, {60, 60});
        rt->gameObject()->AddComponent<Image>();
        RectTransform* mark = Box(name + "Mark", {0, 0}, {40, 40}, rt->gameObject());
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        t->graphic = mark->gameObject()->AddComponent<Image>();
        t->SetGroup(group);
        t->onValueChanged.AddListener([name](const Arg& a) {
            UiReceiver::Journal().push_back(name + (std::get<bool>(a) ? " on" : " off"));
        });
        return t;
    }
    EventSystem* MakeEventSystem() { return Named("EventSystem")->AddComponent<EventSystem>(); }

    UiReceiver* receiver = nullptr;
};

TEST_F(ControlsTest, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
    Button* button = MakeButton("Play", {0, 0});
    Step();
    // The button covers x 540 to 740 and y 360 to 440 on screen, so (100, 100) is well outside it.
    const Vec2 on = CenterOf(button->GetComponent<RectTransform>()), off{100, 100};
    struct Case {
        std::string what;
        std::vector<Vec2> path; // press at the first point, move through the others, release at the last
        size_t clicks;
    };
    const std::vector<Case> cases = {
        {"press and release on it", {on, on}, 1},
        {"press on it, release elsewhere", {on, off}, 0},
        {"press elsewhere, release on it", {off, on}, 0},
        {"press on it, wander off and come back", {on, off, on}, 1},
    };
    for (const Case& c : cases) {
        UiReceiver::Journal().clear();
        Press(c.path.front());
        // Only the points between first and last are moves. A path of two points has none; on,
        // off, on has one, at index 1.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) {
            PointerTo(c.path[i]);
            Step();
        }
        Release(c.path.back());
        EXPECT_EQ(UiReceiver::Journal().size(), c.clicks) << c.what;
    }

    UiReceiver::Journal().clear();
    button->interactable = false;
    Tap(on);
    EXPECT_TRUE(UiReceiver::Journal().empty()) << "a disabled button does nothing";
}

TEST_F(ControlsTest, ButtonTintFollowsPressHoverAndDisabled) {
    Button* button = MakeButton("Play", {0, 0});
    auto* image = button->GetComponent<Image>();
    Step();
    const Vec2 on = CenterOf(button->GetComponent<RectTransform>());
    PointerTo(on);
    Step();
    EXPECT_EQ(image->stateTint, button->highlightedColor);
    Press(on);
    EXPECT_EQ(image->stateTint, button->pressedColor);
    const DrawList list = Build();
    const DrawItem* item = Find(list, "Play");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->color, image->color * button->pressedColor) << "the draw colour carries the tint";
    // Released off the button, so the pointer no longer hovers and the tint is the normal one, not
    // the highlighted one.
    Release({10, 10});
    EXPECT_EQ(image->stateTint, button->normalColor);
    button->interactable = false;
    Step();
    EXPECT_EQ(image->stateTint, button->disabledColor);
    EXPECT_EQ(image->color, Color::White()) << "the graphic's own colour is left alone";
}

TEST_F(ControlsTest, PressOnTheUiNeverReachesTheWorldUnderIt) {
    GameObject* world = Named("WorldButton");
    world->AddComponent<BoxCollider2D>()->size = Vec2(14, 10); // the whole view
    auto* probe = world->AddComponent<PressProbe>();
    Button* button = MakeButton("Play", {0, 0});
    RectTransform* label = Box("Label", {0, -200}, {300, 60});
    label->gameObject()->AddComponent<Text>()->text = "not a control";
    RectTransform* panel = Box("Panel", {0, 200}, {300, 60});
    panel->gameObject()->AddComponent<Image>();
    Step();

    Tap(CenterOf(button->GetComponent<RectTransform>()));
    // downs is a running total that is not reset between taps. Each expected value therefore tells
    // whether the tap just made got through: 0 here means the button kept it, and every later step
    // up by one is a press that reached the world.
    EXPECT_EQ(probe->downs, 0);
    EXPECT_EQ(UiReceiver::Journal().size(), 1u);
    Tap(CenterOf(label));
    EXPECT_EQ(probe->downs, 1) << "a text is not a raycast target";
    Tap(CenterOf(panel));
    EXPECT_EQ(probe->downs, 2) << "an image that belongs to no control lets the press through";
    button->interactable = false;
    Tap(CenterOf(button->GetComponent<RectTransform>()));
    EXPECT_EQ(probe->downs, 3) << "a disabled control lets the press through";
    // Nothing of the UI lies here: label and panel both begin at x 490.
    Tap({200, 200});
    EXPECT_EQ(probe->downs, 4);
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
    auto* group = Named("Group")->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {-100, 0}, group);
    Toggle* b = MakeToggle("B", {0, 0}, group);
    Toggle* c = MakeToggle("C", {100, 0}, group);
    Step();
    EXPECT_TRUE(a->isOn()) << "with none on, the group turns its first on when it starts";
    // The group's own choice at the start is reported like any other change, so a listener hears
    // of the initial state.
    EXPECT_EQ(UiReceiver::Journal(), (Journal{"A on"}));
    EXPECT_TRUE(a->graphic->enabled());
    EXPECT_FALSE(b->graphic->enabled());

    UiReceiver::Journal().clear();
    Tap(CenterOf(b->GetComponent<RectTransform>()));
    EXPECT_EQ(UiReceiver::Journal(), (Journal{"A off", "B on"}));
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_TRUE(b->graphic->enabled());
    EXPECT_FALSE(a->graphic->enabled());

    UiReceiver::Journal().clear();
    Tap(CenterOf(b->GetComponent<RectTransform>()));
    EXPECT_TRUE(b->isOn()) << "the one that is on stays on";
    EXPECT_TRUE(UiReceiver::Journal().empty());

    // Silent for the whole group: B goes off as well, and its listener is not told either.
    c->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(UiReceiver::Journal().empty());
    EXPECT_FALSE(b->isOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{c});

    // Their panel hidden and shown again: the one that was on is still the one on, and nobody hears of
    // a change (an options panel would otherwise store the first choice on every opening).
    GameObject* panel = Box("Panel", {0, 0}, {600, 200})->gameObject();
    for (Toggle* t : {a, b, c})
        t->transform().SetParent(&panel->transform());
    panel->SetActive(false);
    Step();
    panel->SetActive(true);
    Step();
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{c});
    EXPECT_TRUE(UiReceiver::Journal().empty());

    // Only with this set does a tap on the one that is on turn it off; the same tap on B above
    // changed nothing.
    group->allowSwitchOff = true;
    Tap(CenterOf(c->GetComponent<RectTransform>()));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(UiReceiver::Journal(), (Journal{"C off"}));
}

TEST_F(ControlsTest, SliderFollowsTheDragAndReportsEachChange) {
    RectTransform* rt = Box("Volume", {0, 0}, {200, 20});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    rt->gameObject()->AddComponent<Image>();
    slider->targetGraphic = rt->GetComponent<Image>();
    // Both parts start with no anchor width at the left edge, and the slider places them through
    // their anchors. The fill has no size of its own, so its width is the value's share of the
    // track; the handle adds 20 px around that point.
    RectTransform* fill = Rt("Fill", rt->gameObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* handle = Rt("Handle", rt->gameObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
    slider->fillRect = fill;
    slider->handleRect = handle;
    UiCall call;
    call.targetPath = "Receiver";
    call.target = receiver->gameObject();
    call.operation = "OnVolume";
    slider->onValueChanged.calls.push_back(call);
    Step();

    // The track runs from x 540 to 740.
    Press({590, 400});
    // (590 - 540) / 200 = 0.25; the receiver writes it to the journal as 25.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    PointerTo({690, 405});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // The pointer is off the control here, but the drag began on it and goes on. The raw share
    // (900 - 540) / 200 = 1.8 is held to 1.
    PointerTo({900, 300});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 1) << "the value stays in range past the end";
    Release({900, 300});
    EXPECT_EQ(UiReceiver::Journal(),
              (Journal{"Receiver.OnVolume 25", "Receiver.OnVolume 75", "Receiver.OnVolume 100"}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
    // The handle is centred on the track's end at 740, so half of it stands out: it begins at 740
    // - 10 = 730.
    ExpectRect(handle->GetScreenRect(), {730, 390, 20, 20}, "handle at the end");

    slider->minValue = 0;
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    UiReceiver::Journal().clear();
    Press({552, 400});
    // 12 of 200 px is 0.06 of the track, times the range of 100.
    EXPECT_FLOAT_EQ(slider->value(), 6) << "whole numbers round";
    Release({552, 400});
    slider->SetValueWithoutNotify(40);
    // The one entry is from the press; setting 40 added none but still moved the fill to 0.4 × 200
    // = 80 px.
    EXPECT_EQ(UiReceiver::Journal().size(), 1u);
    ExpectRect(fill->GetScreenRect(), {540, 390, 80, 20}, "fill to 40 %");
}

TEST_F(ControlsTest, ArrowsMoveTheSelectionAndReturnPressesIt) {
    //  A   B          T (far up right)
    //  C   D
    //    S    (a slider)
    Button* a = MakeButton("A", {-150, 100});
    Button* b = MakeButton("B", {150, 100});
    MakeButton("C", {-150, -50});
    Button* d = MakeButton("D", {150, -50});
    RectTransform* srt = Box("S", {0, -250}, {400, 20});
    auto* slider = srt->gameObject()->AddComponent<Slider>();
    slider->SetValue(0.5f);
    RectTransform* trt = Box("T", {500, 300}, {60, 60});
    auto* toggle = trt->gameObject()->AddComponent<Toggle>();
    EventSystem* es = MakeEventSystem();
    // Set before the first Step, in which the event system takes it as its selection.
    es->firstSelectedGameObject = a->gameObject();
    Step();
    ASSERT_EQ(EventSystem::current(), es);
    EXPECT_EQ(es->currentSelectedGameObject(), a->gameObject());
    EXPECT_EQ(a->GetComponent<Image>()->stateTint, a->selectedColor);

    struct Move {
        KeyCode key;
        std::string expected;
    };
    // One chain: each move starts where the last one ended, so a wrong step can fail those after
    // it too.
    const std::vector<Move> moves = {
        {KeyCode::RightArrow, "B"}, {KeyCode::DownArrow, "D"},  {KeyCode::LeftArrow, "C"},
        {KeyCode::UpArrow, "A"},    {KeyCode::DownArrow, "C"},  {KeyCode::DownArrow, "S"},
        {KeyCode::LeftArrow, "S"},  {KeyCode::RightArrow, "S"}, // the slider takes left and right
        {KeyCode::RightArrow, "S"},
    };
    for (const Move& m : moves) {
        Key(m.key);
        // With nothing selected the name reads none, so a failure is reported instead of a null
        // pointer being followed.
        GameObject* selected = es->currentSelectedGameObject();
        EXPECT_EQ(selected != nullptr ? selected->name() : "none", m.expected) << KeyName(m.key);
    }
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f) << "one step down and two up, a tenth each";

    d->interactable = false;
    es->SetSelectedGameObject(b->gameObject());
    Key(KeyCode::DownArrow);
    EXPECT_EQ(es->currentSelectedGameObject(), srt->gameObject()) << "a disabled control is passed over";

    es->SetSelectedGameObject(b->gameObject());
    UiReceiver::Journal().clear();
    Key(KeyCode::Return);
    Key(KeyCode::KeypadEnter);
    // Press and release are injected in separate frames, so the button is seen going down and then
    // up. With the two keys that makes three clicks; the release adds none.
    in().InjectPadButton(0, true);
    Step();
    in().InjectPadButton(0, false);
    Step();
    EXPECT_EQ(UiReceiver::Journal().size(), 3u);

    es->SetSelectedGameObject(trt->gameObject());
    Key(KeyCode::Return);
    EXPECT_TRUE(toggle->isOn()) << "submit flips a toggle";

    es->SetSelectedGameObject(d->gameObject());
    UiReceiver::Journal().clear();
    Key(KeyCode::Return);
    EXPECT_TRUE(UiReceiver::Journal().empty()) << "a disabled button ignores submit";
}

// A bar of buttons with a wide gap: a neighbour set on a control leads there before the nearest one
// that way, and a neighbour that cannot be used gives way to the nearest.
TEST_F(ControlsTest, ASetNeighbourComesBeforeTheNearestControl) {
    //  P                       L  S
    //                    H
    Button* pause = MakeButton("P", {-500, 300}, {60, 60});
    Button* look = MakeButton("L", {400, 300}, {60, 60});
    MakeButton("S", {500, 300}, {60, 60});
    MakeButton("H", {300, 150}, {60, 60});
    look->selectOnLeft = pause;
    pause->selectOnRight = look;
    EventSystem* es = MakeEventSystem();
    es->firstSelectedGameObject = look->gameObject();
    Step();
    // H lies 100 left and 150 down from L, P 900 to the left; by distance alone H would win.
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(es->currentSelectedGameObject(), pause->gameObject()) << "not the nearer H";
    Key(KeyCode::RightArrow);
    EXPECT_EQ(es->currentSelectedGameObject(), look->gameObject());

    pause->gameObject()->SetActive(false);
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(es->currentSelectedGameObject()->name(), "H") << "a hidden neighbour gives way";
}

// A panel on a canvas above the others, its backdrop over the whole screen: arrows keep to the
// panel's buttons and Return never presses a button under it, as a tap could not either.
TEST_F(ControlsTest, AnOpenPanelKeepsTheKeyboardOnItsOwnButtons) {
    Button* a = MakeButton("A", {-450, 0});
    Button* b = MakeButton("B", {450, 0});
    GameObject* top = Named("TopCanvas");
    top->AddComponent<Canvas>()->sortingOrder = 10;
    top->AddComponent<RectTransform>();
    // Anchored to all four corners with no extra size, so it covers the whole canvas and with it
    // the buttons on the one below.
    RectTransform* backdrop = Rt("Backdrop", top, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backdrop->gameObject()->AddComponent<Image>();
    Button* p = MakeButton("P", {-120, 0});
    Button* q = MakeButton("Q", {120, 0});
    // MakeButton puts the buttons on the common canvas first, so they are moved over here. false
    // keeps their local positions, which then count from the centre of the backdrop.
    p->transform().SetParent(&backdrop->transform(), false);
    q->transform().SetParent(&backdrop->transform(), false);
    EventSystem* es = MakeEventSystem();
    es->SetSelectedGameObject(p->gameObject());
    Step();

    // The second press at either end must change nothing: B lies further right than Q and A
    // further left than P, but both are under the backdrop.
    const std::vector<std::pair<KeyCode, std::string>> moves = {{KeyCode::RightArrow, "Q"},
                                                                {KeyCode::RightArrow, "Q"},
                                                                {KeyCode::LeftArrow, "P"},
                                                                {KeyCode::LeftArrow, "P"}};
    for (const auto& [key, expected] : moves) {
        Key(key);
        GameObject* selected = es->currentSelectedGameObject();
        EXPECT_EQ(selected != nullptr ? selected->name() : "none", expected) << KeyName(key);
    }

    // Selected before the panel opened: Return does nothing, an arrow goes into the panel.
    es->SetSelectedGameObject(a->gameObject());
    UiReceiver::Journal().clear();
    Key(KeyCode::Return);
    EXPECT_TRUE(UiReceiver::Journal().empty()) << "a button under the panel was pressed";
    Key(KeyCode::RightArrow);
    EXPECT_EQ(es->currentSelectedGameObject(), p->gameObject());

    // Hiding the canvas takes the backdrop and its buttons out together, so the way right from A
    // no longer stops at P.
    top->SetActive(false);
    es->SetSelectedGameObject(a->gameObject());
    Key(KeyCode::RightArrow);
    EXPECT_EQ(es->currentSelectedGameObject(), b->gameObject()) << "with the panel gone, all are reachable";
}

// The focus shows for a player using keys, pads or remotes, and not after a tap.
TEST_F(ControlsTest, TheSelectionMarkShowsTheKeyboardFocusOnly) {
    Button* a = MakeButton("A", {-150, 0});
    Button* b = MakeButton("B", {150, 0});
    GameObject* markA = Box("MarkA", {0, 0}, {220, 100}, a->gameObject())->gameObject();
    GameObject* markB = Box("MarkB", {0, 0}, {220, 100}, b->gameObject())->gameObject();
    a->selectionMark = markA;
    b->selectionMark = markB;
    EventSystem* es = MakeEventSystem();
    Step();
    EXPECT_FALSE(markA->activeSelf());
    EXPECT_FALSE(markB->activeSelf());

    Tap(CenterOf(a->GetComponent<RectTransform>()));
    EXPECT_EQ(es->currentSelectedGameObject(), a->gameObject());
    EXPECT_FALSE(markA->activeSelf()) << "a tap selects without a mark";
    Key(KeyCode::RightArrow);
    EXPECT_FALSE(markA->activeSelf());
    EXPECT_TRUE(markB->activeSelf()) << "the arrow's move shows";
    es->SetSelectedGameObject(a->gameObject());
    // No Step in between: the marks change within the call itself.
    EXPECT_TRUE(markA->activeSelf()) << "a selection made in code shows, as the focus of a new panel";
    EXPECT_FALSE(markB->activeSelf());
    a->interactable = false;
    Step();
    EXPECT_FALSE(markA->activeSelf()) << "a disabled control shows no focus";
}

TEST_F(ControlsTest, PointerPressSelectsTheControl) {
    Button* a = MakeButton("A", {-150, 0});
    EventSystem* es = MakeEventSystem();
    Step();
    // No first selection is given, so the press itself must be what selects A.
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    Tap(CenterOf(a->GetComponent<RectTransform>()));
    EXPECT_EQ(es->currentSelectedGameObject(), a->gameObject());
    PointerTo(CenterOf(a->GetComponent<RectTransform>()));
    // Asked outside a press: it is enough that the pointer rests on the control.
    EXPECT_TRUE(es->IsPointerOverGameObject());
}

} // namespace
