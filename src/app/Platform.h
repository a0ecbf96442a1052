#pragma once

#include <functional>
#include <string>

namespace wb {

class Engine;

struct PlatformConfig {
    bool headless = false;
    int width = 1280, height = 800; // window points, or headless pixels
};

// What the run loop needs from the machine: a screen to draw on, events, frame pacing, screenshots
// and sound. The desktop build puts SDL behind it; the loop itself never sees SDL.
class Platform {
public:
    virtual ~Platform() = default;

    // False with `error` set (one line for the player) when there is no screen to run on.
    virtual bool Init(const PlatformConfig& config, std::string& error) = 0;
    // Hooks the engine up: screen size, text measuring with the real fonts, the sound device (only
    // with a window: headless runs keep the silent device that follows the game clock).
    virtual void Attach(Engine& engine) = 0;
    virtual void Shutdown() = 0;

    // Hands the waiting events to the engine's input and screen. Call between frames. True when any
    // came (input, or the window changing).
    virtual bool Pump(Engine& engine) = 0;
    // The window was closed or the system asked the game to end.
    virtual bool closeRequested() const = 0;
    // Draws the scene as it is now (builds the draw list and renders what changed in it); shows it with
    // a window. True while the picture is changing: this frame drew something new, or a picture is
    // still being made and will change the screen by itself.
    virtual bool Draw() = 0;
    // Writes what Draw drew last as a PNG.
    virtual bool SaveScreenshot(const std::string& file, int& width, int& height, std::string& error) = 0;
    // Sleeps out the rest of the frame at the rate; returns the real seconds since the last call.
    virtual double Pace(int targetFps) = 0;
    // Sleeps until an event comes or `maxSeconds` pass, whichever is first (for when nothing moves);
    // returns the real seconds since the last Pace or Idle, and pacing starts afresh from now.
    virtual double Idle(double maxSeconds) = 0;
    // Forget the time spent away (after the app comes back from the background).
    virtual void ResetPacing() = 0;

    // Going to the background (true) and back (false).
    std::function<void(bool paused)> onPause;
    // The window losing (false) and getting back (true) the focus.
    std::function<void(bool hasFocus)> onFocus;
};

} // namespace wb
