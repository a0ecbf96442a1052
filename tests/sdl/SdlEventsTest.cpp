/*
 * Puts made-up events into SDL's real queue and checks what SdlEvents::Pump makes of them in the
 * game's input and screen state. A test pushes events, pumps, reads the result and then ends the
 * frame, because presses, releases and wheel turns last for one frame. A second fixture plugs in
 * virtual pads and sets their buttons and axes, which SDL itself turns into events during the
 * pump. Pads are read only when SdlEvents is built with them switched on.
 */
#include "SdlTestSupport.h"

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/sdl/SdlEvents.h"

#include <SDL2/SDL.h>

namespace wb::test {
namespace {

// Holds the input and screen state that Pump writes to, and records the calls of the pause hook in
// order.
class SdlEventsTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        events = std::make_unique<SdlEvents>(platform);
        events->onApplicationPause = [this](bool paused) { pauses.push_back(paused); };
        // Takes in what opening the platform left in the queue and fills in the screen, so a test
        // starts from a settled state.
        Pump();
    }
    void TearDown() override {
        // The events object was built on the platform, so it goes before the base class takes its
        // own things down.
        events.reset();
        HeadlessTest::TearDown();
    }

    // Takes the event by value, so a test can change one event and push it again. SDL_PushEvent
    // answers 1 only when the event was queued; 0 means a filter dropped it. The assertion leaves
    // this helper, not the test that called it.
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Pump() { events->Pump(input, screen); }
    // Ends the frame, as the engine does after the game has read the edges.
    void NextFrame() { input.EndFrame(); }

    // The modifiers travel in the event itself: a pushed Alt press does not change SDL's own
    // keyboard state, so a test of Alt+Enter has to pass them along with the Return.
    void Key(SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        e.key.keysym.mod = mod;
        Push(e);
    }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    // The last argument says which mouse it was: 0 is an ordinary one, while SDL_TOUCH_MOUSEID
    // marks the mouse events SDL makes out of touches.
    void MouseButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        Push(e);
    }
    // Positions are fractions of the window from its top left corner, from 0 to 1, not pixels. The
    // device tells real touches from those made out of a mouse.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }

    InputSystem input;
    ScreenSystem screen;
    std::unique_ptr<SdlEvents> events;
    std::vector<bool> pauses;
};

// Nothing is pumped here: the values come from the pump in SetUp.
TEST_F(SdlEventsTest, TheScreenIsTheDrawableSize) {
    EXPECT_EQ(screen.width, W);
    EXPECT_EQ(screen.height, H);
    EXPECT_EQ(screen.safeArea, Rect(0, 0, W, H));
}

TEST_F(SdlEventsTest, MousePositionsAreBottomLeftPixels) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 20;
    Push(e);
    Pump();
    // SDL counts rows down from the top and the game counts up from the bottom, so row 20 becomes
    // H - 1 - 20 and x stays as it is.
    EXPECT_EQ(input.mousePosition(), Vec2(10, H - 1 - 20));

    e.motion.y = 0;
    Push(e);
    Pump();
    EXPECT_EQ(input.mousePosition().y, H - 1) << "the top row is the highest y";
}

TEST_F(SdlEventsTest, MouseButtonsMapLeftRightMiddle) {
    const struct {
        Uint8 sdl;
        // The numbers do not simply shift by one: SDL has middle as 2 and right as 3, while the
        // game has right as 1 and middle as 2.
        int game;
    } cases[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
    for (const auto& c : cases) {
        MouseButton(c.sdl, true, 30, 40);
        Pump();
        EXPECT_TRUE(input.GetMouseButtonDown(c.game)) << c.game;
        EXPECT_EQ(input.mousePosition(), Vec2(30, H - 1 - 40));
        // Looks at all three buttons, so a press that also reached a wrong one would show.
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(input.GetMouseButton(other), other == c.game) << c.game << " vs " << other;
        }
        NextFrame();
        MouseButton(c.sdl, false, 30, 40);
        Pump();
        EXPECT_TRUE(input.GetMouseButtonUp(c.game));
        NextFrame();
    }
    // SDL's mouse copy of a touch is not a second press.
    MouseButton(SDL_BUTTON_LEFT, true, 5, 5, SDL_TOUCH_MOUSEID);
    Pump();
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(SdlEventsTest, WheelTurnsAddUpForOneFrame) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    Push(e);
    Push(e);
    e.wheel.y = -3;
    e.wheel.x = 2;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED; // "natural" scrolling reports the fingers' way
    Push(e);
    Pump();
    // The two plain turns add up to y = 2. The flipped one is negated, from (2, -3) to (-2, 3),
    // which makes (-2, 5) in all.
    EXPECT_EQ(input.mouseScrollDelta(), Vec2(-2, 5));
    NextFrame();
    EXPECT_EQ(input.mouseScrollDelta(), Vec2()) << "a turn lasts one frame";

    e.wheel.which = SDL_TOUCH_MOUSEID; // SDL's mouse copy of a touch gesture is not a wheel
    Push(e);
    Pump();
    EXPECT_EQ(input.mouseScrollDelta(), Vec2());
}

TEST_F(SdlEventsTest, TouchesBecomePixelsAndTheFirstDrivesThePointer) {
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    Pump();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0) << "fingers are numbered from 0 for the game";
    // Half of the width is 160 pixels. A quarter down from the top is three quarters up from the
    // bottom: 0.75 * 200 = 150.
    EXPECT_EQ(input.GetTouch(0).position, Vec2(160, 150));
    EXPECT_EQ(input.mousePosition(), Vec2(160, 150));
    NextFrame();

    Finger(SDL_FINGERDOWN, 12, 0.1f, 0.5f);
    // The second finger goes down before the first one moves, so the pointer would end up
    // elsewhere if it followed the newest touch.
    Finger(SDL_FINGERMOTION, 77, 0.75f, 0.5f);
    Pump();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.mousePosition(), Vec2(240, 100)) << "still the first finger";
    NextFrame();

    Finger(SDL_FINGERUP, 77, 0.75f, 0.5f);
    Finger(SDL_FINGERUP, 12, 0.1f, 0.5f);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID); // a mouse dressed as a finger
    Pump();
    NextFrame();
    Pump();
    // Read after the frame in which both fingers lifted has ended. The finger made from a mouse
    // never lifts, so taking it for a touch would leave a count of 1.
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlEventsTest, KeysPressAndReleaseOncePerStroke) {
    Key(SDLK_a, true);
    Key(SDLK_a, true); // auto-repeat arrives as more downs
    Pump();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    NextFrame();
    // Built by hand because Key leaves the repeat mark at 0. A repeat must give no new press, yet
    // the key still counts as held.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    repeat.key.keysym.sym = SDLK_a;
    Push(repeat);
    Pump();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(input.GetKey(KeyCode::A));
    Key(SDLK_a, false);
    Pump();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
    EXPECT_FALSE(input.GetKey(KeyCode::A));
}

TEST_F(SdlEventsTest, F11AndAltEnterToggleFullScreen) {
    // Press and release arrive in one pump and must toggle once, not twice.
    Key(SDLK_F11, true);
    Key(SDLK_F11, false);
    Pump();
    EXPECT_TRUE(screen.fullScreen);
    EXPECT_TRUE(platform.fullScreen());

    Key(SDLK_LALT, true);
    Key(SDLK_RETURN, true, KMOD_LALT);
    Pump();
    EXPECT_FALSE(screen.fullScreen);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Return)) << "the Return of Alt+Enter is not the game's";
    // Alt is still down when Return is let go. The game never saw the press, so it must not see a
    // release either.
    Key(SDLK_RETURN, false, KMOD_LALT);
    Key(SDLK_LALT, false);
    Pump();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Return));

    // Plain Return reaches the game.
    Key(SDLK_RETURN, true);
    Pump();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(screen.fullScreen);
}

TEST_F(SdlEventsTest, TheGameCanAskForFullScreen) {
    // The game only states its wish; Pump carries it out on the platform and writes the result
    // back to the screen state. No event is needed.
    screen.fullScreenRequested = true;
    Pump();
    EXPECT_TRUE(platform.fullScreen());
    EXPECT_TRUE(screen.fullScreen);
    screen.fullScreenRequested = false;
    Pump();
    EXPECT_FALSE(screen.fullScreen);
}

TEST_F(SdlEventsTest, LosingFocusReleasesEverythingHeld) {
    Key(SDLK_LEFT, true);
    MouseButton(SDL_BUTTON_LEFT, true, 10, 10);
    Pump();
    NextFrame();
    // The releases themselves may go to another window, so without this anything held would stay
    // held. The game still gets a proper key-up edge.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Pump();
    EXPECT_FALSE(input.GetKey(KeyCode::LeftArrow));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftArrow));
}

// Minimising and going to the background both mean paused, so four events must lead to just two
// calls, one each way.
TEST_F(SdlEventsTest, BackgroundAndMinimiseCallThePauseHookOnceEachWay) {
    Window(SDL_WINDOWEVENT_MINIMIZED);
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    Push(e);
    Pump();
    EXPECT_TRUE(events->paused());
    Window(SDL_WINDOWEVENT_RESTORED);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    Push(e);
    Pump();
    EXPECT_FALSE(events->paused());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(SdlEventsTest, QuitIsAFlag) {
    EXPECT_FALSE(events->quitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    Pump();
    EXPECT_TRUE(events->quitRequested());
    events->ClearQuit();
    EXPECT_FALSE(events->quitRequested());
}

// The table fits a dead zone of a quarter of the travel, with the rest stretched back to the full
// range. Half travel, 16384, gives (0.5 - 0.25) / (1 - 0.25), about 0.333, and 8000, about 0.24 of
// the travel, still gives 0.
TEST(SdlEventsStickTest, DeadZoneAndRescaling) {
    const struct {
        int raw;
        float value;
    } cases[] = {{0, 0},       {8000, 0},        {-8000, 0},        {32767, 1},
                 {-32768, -1}, {16384, 0.3334f}, {-16384, -0.3334f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(SdlEvents::StickValue(c.raw), c.value, 0.01f) << c.raw;
    }
}

// Pads through SDL's virtual joystick, which SDL maps as a standard game controller.
class SdlPadTest : public SdlEventsTest {
protected:
    void SetUp() override {
        // Calls the base of the base on purpose: SdlEventsTest would build an events object that
        // reads no pads. The pause hook is therefore not set here.
        HeadlessTest::SetUp();
        events = std::make_unique<SdlEvents>(platform, SdlEvents::Pads::On);
        Pump();
    }
    void TearDown() override {
        for (int index : attached) {
            SDL_JoystickDetachVirtual(index);
        }
        SdlEventsTest::TearDown();
    }

    // Plugs in a pad and lets the pump see it.
    SDL_Joystick* Plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // As many axes and buttons as a standard controller has, so SDL's controller constants
        // serve directly as indexes in the tests.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) {
            // The fatal assertions of GoogleTest need a void function, so this records the failure
            // and returns null for the caller to check.
            ADD_FAILURE() << SDL_GetError();
            return nullptr;
        }
        attached.push_back(index);
        // Must come before the lookup below, which finds only joysticks that are already open, and
        // it is the pump that opens the pad.
        Pump();
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }
    // Setting the button changes only the virtual pad's state; the pump lets SDL turn that into an
    // event and take it to the input.
    void Press(SDL_Joystick* pad, SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(pad, button, down ? 1 : 0);
        Pump();
    }

    std::vector<int> attached;
};

TEST_F(SdlPadTest, ButtonsBecomePadButtonsAndKeys) {
    SDL_Joystick* pad = Plug();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(events->padCount(), 1);

    Press(pad, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(input.GetPadButtonDown(0));
    Press(pad, SDL_CONTROLLER_BUTTON_A, false);
    // Press and release fall in the same frame here, and the release edge is still seen.
    EXPECT_TRUE(input.GetPadButtonUp(0));
    NextFrame();

    Press(pad, SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_TRUE(input.GetPadButton(1));
    EXPECT_TRUE(input.GetButton("BButton"));
    Press(pad, SDL_CONTROLLER_BUTTON_B, false);
    NextFrame();

    // Start and Back reach the game as the keys Return and Escape.
    const struct {
        SDL_GameControllerButton button;
        KeyCode key;
    } keys[] = {{SDL_CONTROLLER_BUTTON_START, KeyCode::Return},
                {SDL_CONTROLLER_BUTTON_BACK, KeyCode::Escape}};
    for (const auto& k : keys) {
        Press(pad, k.button, true);
        EXPECT_TRUE(input.GetKeyDown(k.key)) << KeyName(k.key);
        Press(pad, k.button, false);
        EXPECT_FALSE(input.GetKey(k.key));
        NextFrame();
    }
    Press(pad, SDL_CONTROLLER_BUTTON_X, true);
    Press(pad, SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_TRUE(input.GetPadButton(2));
    EXPECT_TRUE(input.GetPadButton(3));
}

TEST_F(SdlPadTest, StickAndDpadDriveTheAxes) {
    SDL_Joystick* pad = Plug();
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768); // pushed up
    Pump();
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), 1, 0.01f);
    // SDL's vertical axis grows downwards and the game's grows upwards, so -32768 reads as 1.
    EXPECT_NEAR(input.GetAxisRaw("Vertical"), 1, 0.01f);

    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 5000); // resting a thumb
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    Pump();
    // 5000 is about 0.15 of the travel and lies in the dead zone, so the value is exactly 0 and
    // not merely small.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0);

    // The stick rests at this point, so the full -1 on both axes comes from the d-pad alone.
    Press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), -1);
}

TEST_F(SdlPadTest, UnpluggingAPadLetsGoOfWhatItHeld) {
    SDL_Joystick* pad = Plug();
    ASSERT_NE(pad, nullptr);
    Press(pad, SDL_CONTROLLER_BUTTON_A, true);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Pump();
    ASSERT_TRUE(input.GetPadButton(0));
    ASSERT_NEAR(input.GetAxisRaw("Horizontal"), -1, 0.01f);

    SDL_JoystickDetachVirtual(attached.back());
    // Forgotten here so that TearDown does not detach it a second time.
    attached.pop_back();
    Pump();
    EXPECT_EQ(events->padCount(), 0);
    // The test never let go of the button or centred the stick, so the removal alone has to clear
    // both.
    EXPECT_FALSE(input.GetPadButton(0));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
}

TEST_F(SdlPadTest, TwoPadsHoldingOneButtonReleaseItWhenBothLetGo) {
    SDL_Joystick* first = Plug();
    SDL_Joystick* second = Plug();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(events->padCount(), 2);
    Press(first, SDL_CONTROLLER_BUTTON_A, true);
    Press(second, SDL_CONTROLLER_BUTTON_A, true);
    // The second pad still holds the button, so the first one's release must not end the press.
    Press(first, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(input.GetPadButton(0));
    Press(second, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_FALSE(input.GetPadButton(0));
}

TEST_F(SdlEventsTest, HeadlessRunsReadNoPads) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // The virtual pad needs this subsystem running. SDL counts such calls, so the matching quit
    // below undoes only this one.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    Pump();
    // A pad is attached and the pump has run, yet it is not opened, because the base fixture
    // builds SdlEvents without switching pads on.
    EXPECT_EQ(events->padCount(), 0);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

} // namespace
} // namespace wb::test
