/*
 * Feeds raw input into the InputSystem and checks what game code reads through Input during a
 * frame. Injected events change the state at once, and Step() then runs a frame and moves the
 * state on: edges end, motion returns to zero and finished touches go away. Some tests read Input
 * directly before the Step, while others use a probe component that records what its Update saw.
 * The order of inject, read and Step therefore decides the result in each test.
 */
#include "engine/Input.h"
#include "support/EngineFixture.h"

#include <functional>

using namespace wb;

namespace {

// Records what the frame's Update sees of one key and of mouse button 0.
class InputProbe : public Component {
    WB_COMPONENT(InputProbe, Component)
public:
    // The same key that the edge test injects; the other tests look only at the probe's mouse
    // words.
    KeyCode key = KeyCode::A;
    std::vector<std::string> seen;
    // Adds exactly one entry per frame, an empty one when nothing happened, so an index in seen is
    // a frame number. The words keep a fixed order: down, held, up, then the same for the mouse.
    void Update() override {
        std::string s;
        if (Input::GetKeyDown(key))
            s += "down ";
        if (Input::GetKey(key))
            s += "held ";
        if (Input::GetKeyUp(key))
            s += "up ";
        if (Input::GetMouseButtonDown(0))
            s += "mdown ";
        if (Input::GetMouseButton(0))
            s += "mheld ";
        if (Input::GetMouseButtonUp(0))
            s += "mup ";
        // Drops the trailing space. The check is needed because pop_back on an empty string is
        // undefined.
        if (!s.empty())
            s.pop_back();
        seen.push_back(s);
    }
};

class InputTest : public test::EngineTest {
protected:
    InputSystem& in() { return Input::State(); }
    // Created after the EngineTest base has been constructed, so each test starts with a probe
    // already in the scene.
    InputProbe* probe = GameObject::Create("Probe")->AddComponent<InputProbe>();
};

using Inject = std::function<void(InputSystem&)>;

// An edge must be visible in exactly one frame, even when several changes arrive before that frame
// runs.
TEST_F(InputTest, KeyEdgesLastForTheFrameThatReadsThem) {
    struct Case {
        const char* name;
        std::vector<Inject> beforeFrame; // one entry per frame
        std::vector<std::string> seen;
    };
    auto key = [](bool down) { return [down](InputSystem& s) { s.InjectKey(KeyCode::A, down); }; };
    // Two changes of the same key with no frame in between, the second one leaving the final
    // state.
    auto both = [](bool first, bool second) {
        return [first, second](InputSystem& s) {
            s.InjectKey(KeyCode::A, first);
            s.InjectKey(KeyCode::A, second);
        };
    };
    const Inject none = [](InputSystem&) {};
    // Press and release before one frame gives "down up" without "held": both edges are kept,
    // though the key is already up when the frame reads it. With a release and a new press, all
    // three are true at once. A repeated press while the key is held adds no edge.
    const std::vector<Case> cases = {
        {"press, hold, release", {key(true), none, key(false), none}, {"down held", "held", "up", ""}},
        {"press and release between two frames", {both(true, false), none}, {"down up", ""}},
        {"release and press again between two frames",
         {key(true), both(false, true), none},
         {"down held", "down held up", "held"}},
        {"a repeated press is no new edge",
         {key(true), key(true), key(false), key(false)},
         {"down held", "held", "up", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Releasing a key that is still held makes an up edge of its own. The Step uses it up and
        // the clear drops its record, so the next case starts from nothing.
        in().ReleaseAll();
        Step();
        probe->seen.clear();
        for (const Inject& inject : c.beforeFrame) {
            inject(in());
            Step();
        }
        EXPECT_EQ(probe->seen, c.seen);
    }
}

TEST_F(InputTest, KeyNamesRoundTripAndAcceptLooseSpellings) {
    // Starts at 1 to leave out the value 0, and ends before Count, which is a bound and not a key.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    // Case is ignored and a single digit means the Alpha key. The whole name has to match, so both
    // a shortened and a lengthened "Escape" give None.
    const std::vector<std::pair<std::string, KeyCode>> names = {
        {"Escape", KeyCode::Escape},   {"escape", KeyCode::Escape}, {"KeypadEnter", KeyCode::KeypadEnter},
        {"UpArrow", KeyCode::UpArrow}, {"a", KeyCode::A},           {"Alpha1", KeyCode::Alpha1},
        {"7", KeyCode::Alpha7},        {"F1", KeyCode::F1},         {"Home", KeyCode::Home},
        {"Menu", KeyCode::Menu},       {"", KeyCode::None},         {"Nope", KeyCode::None},
        {"Escap", KeyCode::None},      {"EscapeX", KeyCode::None},
    };
    for (const auto& [name, key] : names)
        EXPECT_EQ(KeyFromName(name), key) << '"' << name << '"';
    EXPECT_STREQ(KeyName(KeyCode::None), "None");
    // Count is outside the range of keys and falls back to the same name as None.
    EXPECT_STREQ(KeyName(KeyCode::Count), "None");
}

// Keys give -1, 0 or 1 per axis, and the pad value competes with them by size, each axis apart
// from the other. Left arrow against a pad at 0.5 gives -1, neither the sum -0.5 nor the pad's
// value.
TEST_F(InputTest, MovementAxesCombineKeysAndPads) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        float padH, padV;
        float horizontal, vertical;
    };
    // The dead zone swallows 0.1 and -0.15 but lets -0.3 through unchanged. Larger pad values are
    // cut to the range -1 to 1, so 3 reads as 1.
    const std::vector<Case> cases = {
        {"nothing", {}, 0, 0, 0, 0},
        {"right arrow", {KeyCode::RightArrow}, 0, 0, 1, 0},
        {"A and S", {KeyCode::A, KeyCode::S}, 0, 0, -1, -1},
        {"W", {KeyCode::W}, 0, 0, 0, 1},
        {"left and right cancel", {KeyCode::LeftArrow, KeyCode::RightArrow}, 0, 0, 0, 0},
        {"arrow and its letter count once", {KeyCode::UpArrow, KeyCode::W}, 0, 0, 0, 1},
        {"pad stick alone", {}, 0.6f, -0.8f, 0.6f, -0.8f},
        {"the larger of keys and pad", {KeyCode::LeftArrow}, 0.5f, 0, -1, 0},
        {"keys on one axis, the pad on the other", {KeyCode::DownArrow}, -0.3f, 0.5f, -0.3f, -1},
        {"pad inside the dead zone", {}, 0.1f, -0.15f, 0, 0},
        {"pad beyond the range", {}, 3, -7, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in().ReleaseAll();
        for (KeyCode k : c.keys)
            in().InjectKey(k, true);
        // Both axes are set in each case, zeros included, so no pad value is carried over from the
        // case before.
        in().InjectAxis("Horizontal", c.padH);
        in().InjectAxis("Vertical", c.padV);
        EXPECT_FLOAT_EQ(in().GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(in().GetAxisRaw("Vertical"), c.vertical);
        // No smoothing: the axis is at its value in the frame the key goes down.
        EXPECT_FLOAT_EQ(in().GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(in().GetAxis("Vertical"), c.vertical);
    }
}

// The first Step makes (100, 100) the frame's starting point. The move to (130, 80) is then 30 to
// the right and 20 down, read before the next Step sets the motion back to zero.
TEST_F(InputTest, MouseAxesAreThisFramesPointerMotion) {
    in().InjectMousePosition({100, 100});
    Step();
    in().InjectMousePosition({130, 80});
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30 * InputSystem::MOUSE_AXIS_SCALE);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -20 * InputSystem::MOUSE_AXIS_SCALE);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0);
}

TEST_F(InputTest, UnknownAxisReadsZeroWithOneLoggedError) {
    // Declares the error beforehand, because the fixture's watch fails a test for an error it did
    // not expect.
    wb::test::ExpectError("Input.GetAxis: unknown axis \"Jump\"");
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0);
    int errors = 0;
    // Counts the captured lines to show that the second read stayed silent. A game that reads a
    // missing axis in each frame would otherwise flood the log.
    for (const LogLine& line : Debug::Captured()) {
        if (line.level == LogLevel::Error && line.text.find("\"Jump\"") != std::string::npos)
            ++errors;
    }
    EXPECT_EQ(errors, 1);
    // Injecting a value makes the name known, so the same read now returns it.
    in().InjectAxis("Jump", 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0.5f);
}

TEST_F(InputTest, TouchDrivesThePointerAndMouseButtonZero) {
    // Puts the mouse somewhere else first, so the last check can tell the finger's final place
    // from the mouse's old one.
    in().InjectMousePosition({5, 5});
    in().InjectTouch(3, TouchPhase::Began, {200, 300});
    EXPECT_EQ(Input::mousePosition(), Vec3(200, 300, 0));
    Step();
    ASSERT_EQ(probe->seen.back(), "mdown mheld");
    ASSERT_EQ(Input::touchCount(), 1);

    in().InjectTouch(3, TouchPhase::Moved, {210, 290});
    // Two moves within one frame merge. The position is the latest one, and the delta runs from
    // where the frame began: (220, 295) - (200, 300) = (20, -5).
    in().InjectTouch(3, TouchPhase::Moved, {220, 295});
    const Touch moved = Input::GetTouch(0);
    EXPECT_EQ(moved.fingerId, 3);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.position, Vec2(220, 295));
    EXPECT_EQ(moved.deltaPosition, Vec2(20, -5));
    EXPECT_EQ(in().pointerDelta(), Vec2(20, -5));
    Step();
    EXPECT_EQ(probe->seen.back(), "mheld");
    // A frame without news from a finger that is still down turns its phase to Stationary and its
    // delta to zero.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2());

    in().InjectTouch(3, TouchPhase::Ended, {220, 295});
    EXPECT_EQ(Input::touchCount(), 1); // the frame still sees the ended touch
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(probe->seen.back(), "mup");
    EXPECT_EQ(Input::touchCount(), 0);
    // The pointer stays where the finger left, not at the mouse's old place or the origin.
    EXPECT_EQ(Input::mousePosition(), Vec3(220, 295, 0));
}

// Unlike a key, a touch that begins and ends between two frames is spread over two of them. The
// first shows Began with the button held, and the end is kept back for the second.
TEST_F(InputTest, QuickTapBetweenFramesIsSeenBeganThenEnded) {
    in().InjectTouch(0, TouchPhase::Began, {50, 60});
    in().InjectTouch(0, TouchPhase::Ended, {52, 61});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    EXPECT_EQ(probe->seen.back(), "mdown mheld");
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(52, 61));
    Step();
    EXPECT_EQ(probe->seen.back(), "mup");
    Step();
    EXPECT_EQ(probe->seen.back(), "");
    EXPECT_EQ(Input::touchCount(), 0);
}

// Button 0 stands for any finger being down, so the second finger makes no new press and lifting
// the first makes no release.
TEST_F(InputTest, SecondFingerKeepsTheButtonDownUntilTheLastLifts) {
    in().InjectTouch(1, TouchPhase::Began, {10, 10});
    Step();
    in().InjectTouch(2, TouchPhase::Began, {90, 90});
    Step();
    EXPECT_EQ(probe->seen.back(), "mheld");
    EXPECT_EQ(Input::mousePosition(), Vec3(10, 10, 0)); // the first touch is the pointer
    in().InjectTouch(1, TouchPhase::Ended, {10, 10});
    Step();
    EXPECT_EQ(probe->seen.back(), "mheld");
    // When the first finger lifts, the pointer jumps to the one that remains.
    EXPECT_EQ(Input::mousePosition(), Vec3(90, 90, 0));
    in().InjectTouch(2, TouchPhase::Ended, {90, 90});
    Step();
    EXPECT_EQ(probe->seen.back(), "mup");
}

TEST_F(InputTest, BadTouchInputIsHarmless) {
    wb::test::ExpectError("Input.GetTouch: no touch at index 0");
    // An end for an unknown finger must not create a touch, so the count stays 0.
    in().InjectTouch(9, TouchPhase::Ended, {1, 1}); // never began
    EXPECT_EQ(Input::touchCount(), 0);
    const Touch none = Input::GetTouch(0);
    // A bad index returns a touch that cannot be mistaken for a real one: phase Canceled and
    // finger -1.
    EXPECT_EQ(none.phase, TouchPhase::Canceled);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_TRUE(Debug::Contains("Input.GetTouch: no touch at index 0"));
    in().InjectTouch(4, TouchPhase::Moved, {7, 8}); // a move without its begin starts the touch
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

// Letting go counts as a real release, so the up edges of the key, the pad button and the mouse
// button can be read in the same frame. The touch stays in the list as Canceled until the next
// Step removes it.
TEST_F(InputTest, ReleaseAllLetsGoOfEverything) {
    in().InjectKey(KeyCode::Space, true);
    in().InjectPadButton(0, true);
    in().InjectAxis("Horizontal", 1);
    in().InjectTouch(0, TouchPhase::Began, {4, 4});
    Step();
    in().ReleaseAll();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetPadButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Pad button 1 can be read by number and by name. Like a key, it counts for anyKeyDown() in the
// frame it goes down and no longer while it is held.
TEST_F(InputTest, PadAndNamedButtons) {
    in().InjectPadButton(1, true);
    EXPECT_TRUE(Input::GetPadButtonDown(1));
    EXPECT_TRUE(Input::GetButtonDown("BButton")); // the back button is also "BButton"
    EXPECT_FALSE(Input::GetButton("AButton"));
    EXPECT_TRUE(Input::anyKeyDown());
    Step();
    EXPECT_TRUE(Input::GetButton("BButton"));
    EXPECT_FALSE(Input::anyKeyDown());
    in().InjectButton("Submit", true);
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetButton("Nothing"));
    // Out of range buttons are ignored, not a crash.
    in().InjectPadButton(99, true);
    // An index past the end and a negative one are both dropped on injection, and reading them
    // back gives false.
    in().InjectMouseButton(-1, true);
    EXPECT_FALSE(Input::GetPadButton(99));
    EXPECT_FALSE(Input::GetMouseButton(-1));
}

// A held mouse button still reads as down in the next frame but no longer counts as a new press.
TEST_F(InputTest, MouseClickCountsForAnyKeyDown) {
    in().InjectMouseButton(0, true);
    EXPECT_TRUE(Input::anyKeyDown());
    Step();
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::GetMouseButton(0));
}

} // namespace
