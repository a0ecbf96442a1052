#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace wb {

class InputSystem;
class ScreenSystem;
class SdlPlatform;

// Turns SDL's events into the engine's input and screen state, once per frame before Engine::Frame.
//
// Mouse and touch positions become drawable pixels with the origin at the bottom left. F11 and
// Alt+Enter toggle desktop full screen (the Return of Alt+Enter never reaches the game); a full screen
// the game asked for through Screen::SetFullScreen is carried out here. Focus lost releases everything
// held and calls onApplicationFocus(false); focus gained calls it with true. Minimising the window, or the
// system sending the app to the background, calls onApplicationPause(true); coming back calls it with false,
// once each way.
//
// Game pads (SDL_GameController, plugged in at any time): A is pad button 0 (confirm), B is pad button
// 1 and the named button "BButton", X and Y are pad buttons 2 and 3; the d-pad and the left stick drive
// the axes "Horizontal" and "Vertical" (up is +1; the d-pad wins over the stick). Start presses Return,
// so every menu that confirms on Return confirms on Start; Back and Guide press Escape, the game's back.
class SdlEvents {
public:
    // Stick deflections below this fraction read as 0; above it the value is rescaled to reach 1.
    static constexpr float STICK_DEAD_ZONE = 0.25f;

    // Auto reads pads unless the platform is headless: a pad lying next to a build machine must not
    // steer a test run.
    enum class Pads { Auto, On, Off };

    explicit SdlEvents(SdlPlatform& platform, Pads pads = Pads::Auto);
    ~SdlEvents();
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    // Reads every waiting event, refreshes the pads' axes and the drawable size, and applies a
    // requested full-screen change. True when any event came.
    bool Pump(InputSystem& input, ScreenSystem& screen);
    // Sleeps until an event is waiting or `timeoutMs` have passed. With pads plugged in SDL can only
    // poll them, so the wait is then a plain sleep of at most a frame; the next Pump reads them.
    void WaitForEvent(int timeoutMs);
    // One event (Pump calls it for each).
    void Handle(const SDL_Event& event, InputSystem& input, ScreenSystem& screen);

    // The window was closed or the system asked the app to end.
    bool quitRequested() const { return quit_; }
    void ClearQuit() { quit_ = false; }
    // Minimised or in the background.
    bool paused() const { return paused_; }
    int padCount() const { return static_cast<int>(pads_.size()); }

    // The app hooks Engine::ApplicationPause and Engine::ApplicationFocus here.
    std::function<void(bool paused)> onApplicationPause;
    std::function<void(bool hasFocus)> onApplicationFocus;
    // The renderer's textures were lost (some drivers drop them on a device reset); hook the
    // renderer's cache flush here.
    std::function<void()> onRenderReset;
    // The window's contents were lost (it was uncovered, or resized): what was drawn last must be
    // shown again.
    std::function<void()> onExposed;

    // A raw stick axis (-32768..32767) as -1..1 with the dead zone applied.
    static float StickValue(int raw);

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::set<int> held; // SDL buttons down on this pad
    };

    void HandleKey(const SDL_Event& event, InputSystem& input, ScreenSystem& screen);
    void HandleWindow(const SDL_Event& event, InputSystem& input, ScreenSystem& screen);
    void HandlePadButton(std::int32_t pad, int button, bool down, InputSystem& input);
    void HandleTouch(const SDL_Event& event, InputSystem& input);
    void AddPad(int deviceIndex);
    void RemovePad(std::int32_t instanceId, InputSystem& input);
    void UpdatePadAxes(InputSystem& input);
    void SetPaused(bool paused);
    void ForgetHeld();
    void RefreshSize(ScreenSystem& screen);
    // Window points to drawable pixels, y flipped.
    float PixelX(float x) const;
    float PixelY(float y) const;
    int FingerIndex(std::int64_t fingerId, bool allocate);

    SdlPlatform& platform_;
    bool padsOpen_ = false;
    bool quit_ = false;
    bool paused_ = false;
    std::map<std::int32_t, Pad> pads_; // by joystick instance id
    // How many pads hold each game action, so two pads pressing A release it only when both let go.
    std::map<std::string, int> padActionCount_;
    float lastHorizontal_ = 0, lastVertical_ = 0;
    bool axesStale_ = true;            // re-send the axes after ReleaseAll forgot them
    std::set<int> swallowedScancodes_; // key downs the game never saw, so it sees no up either
    std::vector<std::optional<std::int64_t>> fingers_; // SDL finger ids by the game's finger index
    float scaleX_ = 1, scaleY_ = 1;
    int drawableHeight_ = 0;
};

} // namespace wb
