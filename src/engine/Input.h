#pragma once

#include "engine/Engine.h"
#include "engine/Math.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace wb {

// clang-format off
enum class KeyCode {
    None,
    Escape, Return, KeypadEnter, Space, Backspace, Tab, Delete,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Home, Menu, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Count
};
// clang-format on

// "Escape", "Return", "A", "Alpha1", "UpArrow" ... (the enumerator's own name) and back. KeyFromName
// also takes any letter case and a single digit for its AlphaN key; KeyCode::None when unknown.
KeyCode KeyFromName(const std::string& name);
const char* KeyName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;      // screen pixels, origin at the bottom left
    Vec2 deltaPosition; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// The input of the current frame. Back ends and tests feed it between frames through the injection
// calls; the frame reads it; the "down" and "up" edges are cleared when the frame ends. A key pressed
// and released between two frames shows both its down and its up in the next frame. Screen positions
// are pixels with the origin at the bottom left, y up.
//
// Touch works as the mouse does: the first touch is the pointer, and touches press mouse button 0
// (down in the frame the first finger lands, up in the frame the last one lifts), so code written for
// the mouse works on a touch screen. A touch that begins and ends between two frames is seen as Began
// in one frame and Ended in the next, so nobody misses a quick tap.
//
// Axes: "Horizontal" and "Vertical" are -1, 0 or 1 from the arrows and WASD, or the injected pad axis
// when that is larger; GetAxis has no smoothing and equals GetAxisRaw, so a key press moves a
// highlight in the frame it happens. Pad axes inside a small dead zone read 0, so a resting stick
// never counts as navigation. "Mouse X" / "Mouse Y" are the pointer's motion this frame in pixels
// times MOUSE_AXIS_SCALE.
class InputSystem : public EngineSystem {
public:
    static constexpr float MOUSE_AXIS_SCALE = 0.1f;
    static constexpr float PAD_DEAD_ZONE = 0.19f;
    static constexpr int MOUSE_BUTTONS = 3; // 0 left (and touch), 1 right, 2 middle
    static constexpr int PAD_BUTTONS = 4;   // 0 confirm, 1 back, 2, 3

    // --- Injection (back ends, tests, the automation driver) -------------------------------------
    void InjectKey(KeyCode key, bool down);
    void InjectMousePosition(Vec2 screen);
    void InjectMouseButton(int button, bool down);
    // A turn of the mouse wheel, in notches (y > 0 away from the player, x > 0 to the right); turns
    // injected between two frames add up and show in the next frame.
    void InjectMouseScroll(Vec2 notches);
    void InjectTouch(int fingerId, TouchPhase phase, Vec2 screen);
    // A pad or remote axis ("Horizontal", "Vertical"), -1 to 1; combined with the keys' axes.
    void InjectAxis(const std::string& axis, float value);
    void InjectPadButton(int button, bool down); // 0 = confirm, 1 = back
    // Named buttons such as "BButton". "AButton", "BButton", "XButton" and "YButton" also read as
    // held while pad button 0, 1, 2 or 3 is.
    void InjectButton(const std::string& name, bool down);
    // Forget everything held (focus lost, a new automation session): held keys and buttons go up,
    // touches are cancelled, pad axes return to 0.
    void ReleaseAll();

    // --- Queries ---------------------------------------------------------------------------------
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    // Any key, mouse button, pad button or named button went down this frame.
    bool anyKeyDown() const;
    // Anything is held or under way: a key, button or touch down, an edge of this frame, an axis off
    // its rest. While so, code that repeats or drags may act on every frame.
    bool anyActivity() const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // The pointer: the first touch while there is one, else the mouse (which stays where the last
    // touch left it).
    Vec2 mousePosition() const;
    // The pointer's motion since the last frame, in pixels.
    Vec2 pointerDelta() const { return mousePosition() - lastPointer_; }
    // The mouse wheel's turn this frame, in notches: y > 0 away from the player (scroll up).
    Vec2 mouseScrollDelta() const { return scrollDelta_; }
    // Touches of this frame, ended ones included (they go when the frame ends).
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Index out of range: a logged error and a cancelled touch at the pointer.
    Touch GetTouch(int index) const;
    // "Horizontal" / "Vertical": arrows, WASD and pads; "Mouse X" / "Mouse Y": pointer motion this
    // frame. Any other name reads an injected axis of that name, else 0 with a logged error.
    float GetAxis(const std::string& axis) const;
    float GetAxisRaw(const std::string& axis) const;
    bool GetPadButton(int button) const;
    bool GetPadButtonDown(int button) const;
    bool GetPadButtonUp(int button) const;
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;

    void EndFrame() override;

private:
    struct Edge {
        bool held = false, down = false, up = false;
    };
    struct TouchSlot {
        Touch touch;
        bool endQueued = false; // began and ended before one frame: the end shows in the next frame
        TouchPhase queuedPhase = TouchPhase::Ended;
    };
    static void Press(Edge& e, bool down);
    static bool Finished(const TouchSlot& s) {
        return s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled;
    }
    TouchSlot* FindLive(int fingerId);
    bool OtherLiveTouch(const TouchSlot* except) const;
    void FollowFirstTouch();
    const Edge* NamedButton(const std::string& name) const;
    const Edge* PadFor(const std::string& name) const;
    float KeyAxis(KeyCode negative, KeyCode negative2, KeyCode positive, KeyCode positive2) const;
    float PadAxis(const std::string& axis) const;
    const Edge& KeyEdge(KeyCode key) const;
    const Edge* MouseEdge(int button) const;
    const Edge* PadEdge(int button) const;

    std::array<Edge, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::array<Edge, MOUSE_BUTTONS> mouse_{};
    std::array<Edge, PAD_BUTTONS> pad_{};
    std::map<std::string, Edge> buttons_;
    std::map<std::string, float> padAxes_;
    Vec2 mousePosition_;
    Vec2 lastPointer_;
    Vec2 scrollDelta_;
    std::vector<TouchSlot> touches_;
    mutable std::set<std::string> reportedAxes_;
    mutable bool reportedTouchIndex_ = false;
};

// The current run's input, as the game reads it. While a modal canvas is up (a dialog, a full-screen
// ad) the game sees nothing pressed, touched or pushed; the pointer's position stays readable. The UI
// toolkit reads the InputSystem itself and so still works.
class Input {
public:
    static InputSystem& State() { return Engine::Current().System<InputSystem>(); }
    static bool GetKey(KeyCode k) { return Free() && State().GetKey(k); }
    static bool GetKeyDown(KeyCode k) { return FreeForPresses() && State().GetKeyDown(k); }
    static bool GetKeyUp(KeyCode k) { return FreeForPresses() && State().GetKeyUp(k); }
    static bool anyKeyDown() { return FreeForPresses() && State().anyKeyDown(); }
    static bool GetMouseButton(int b) { return Free() && State().GetMouseButton(b); }
    static bool GetMouseButtonDown(int b) { return FreeForPresses() && State().GetMouseButtonDown(b); }
    static bool GetMouseButtonUp(int b) { return FreeForPresses() && State().GetMouseButtonUp(b); }
    static Vec3 mousePosition() { return Vec3(State().mousePosition()); }
    static Vec2 mouseScrollDelta() { return Free() ? State().mouseScrollDelta() : Vec2(); }
    static int touchCount() { return Free() ? State().touchCount() : 0; }
    static Touch GetTouch(int i) { return State().GetTouch(i); }
    static float GetAxis(const std::string& a) { return Free() ? State().GetAxis(a) : 0.0f; }
    static float GetAxisRaw(const std::string& a) { return Free() ? State().GetAxisRaw(a) : 0.0f; }
    static bool GetPadButton(int b) { return Free() && State().GetPadButton(b); }
    static bool GetPadButtonDown(int b) { return FreeForPresses() && State().GetPadButtonDown(b); }
    static bool GetPadButtonUp(int b) { return FreeForPresses() && State().GetPadButtonUp(b); }
    static bool GetButton(const std::string& n) { return Free() && State().GetButton(n); }
    static bool GetButtonDown(const std::string& n) { return FreeForPresses() && State().GetButtonDown(n); }
    static bool GetButtonUp(const std::string& n) { return FreeForPresses() && State().GetButtonUp(n); }

private:
    static bool Free();
    // Presses and releases also wait out the frame in which a modal canvas closed: it took them.
    static bool FreeForPresses();
};

} // namespace wb
