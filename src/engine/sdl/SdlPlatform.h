#pragma once

#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace wb {

class ScreenSystem;

struct SdlPlatformOptions {
    // No display needed: SDL's dummy video and audio drivers, and a software renderer drawing into a
    // surface of width x height, so screenshots work anywhere.
    bool headless = false;
    // The window's size in window points (clamped to the minimum and to the display); in headless mode
    // the surface's size in pixels.
    int width = 1280;
    int height = 800;
    std::string title = "Word Burrow";
    bool vsync = true;
};

// SDL itself, the window and the SDL_Renderer everything is drawn with. Owns no game state: the event
// pump (SdlEvents), the draw-list renderer (SdlRenderer) and the audio device (SdlAudioDevice) work on
// top of it. One per process.
class SdlPlatform {
public:
    // Windows smaller than this crowd the layout; the window cannot be dragged smaller.
    static constexpr int MIN_WINDOW_WIDTH = 800;
    static constexpr int MIN_WINDOW_HEIGHT = 500;

    SdlPlatform() = default;
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Starts SDL and opens the window (or the headless surface). False with error() set, and logged,
    // when SDL, the window or every renderer fails; the platform is then as if never started.
    bool Init(const SdlPlatformOptions& options);
    // Closes the renderer and window and lets go of SDL's video. Safe to call twice.
    void Shutdown();

    bool initialized() const { return renderer_ != nullptr; }
    bool headless() const { return headless_; }
    // Why the last Init failed, in words for the player's terminal.
    const std::string& error() const { return error_; }
    // The name of the SDL_Renderer driver in use ("software", "opengl" ...).
    std::string rendererName() const;

    // --- Size and full screen ------------------------------------------------------------------------
    // The drawable size in pixels (larger than the window's size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    // Pixels per window point, for turning mouse positions into drawable pixels.
    void PixelScale(float& x, float& y) const;
    float dpi() const { return dpi_; }
    bool fullScreen() const { return fullScreen_; }
    // Desktop full screen on or off. False when the window system refused (the state stays).
    bool SetFullScreen(bool on);
    // Writes width, height (resetting the safe area), dpi and the full-screen state into the screen.
    void SyncScreen(ScreenSystem& screen) const;

    // --- For the other SDL back ends -----------------------------------------------------------------
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The headless target; null with a window.
    SDL_Surface* surface() const { return surface_; }

private:
    bool Fail(const std::string& what);
    bool OpenWindow(const SdlPlatformOptions& options);
    bool OpenHeadless(const SdlPlatformOptions& options);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    void* pixels_ = nullptr; // the headless surface's pixels
    bool headless_ = false;
    bool videoStarted_ = false;
    bool fullScreen_ = false;
    float dpi_ = 96;
    std::string error_;
};

} // namespace wb
