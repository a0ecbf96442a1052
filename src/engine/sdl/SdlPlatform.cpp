#include "engine/sdl/SdlPlatform.h"

#include "engine/Log.h"
#include "engine/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace wb {

namespace {

// Whether the machine has a graphics device a GL driver could use. Without one SDL's GL renderer runs on
// Mesa's CPU rasteriser, which is slower for these 2D frames than SDL's own software renderer, takes a
// tenth of a second longer to start and maps a hundred MiB more.
bool HasGraphicsDevice() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("render", 0) == 0 || name.rfind("card", 0) == 0) {
            return true;
        }
    }
    return false;
#else
    return true;
#endif
}

// The GL renderer in use is one that rasterises on the CPU (a machine without a driver for its device,
// a virtual X server).
bool RasterisesOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    if (!name) {
        return false;
    }
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (std::strstr(name, cpu)) {
            return true;
        }
    }
    return false;
}

} // namespace

SdlPlatform::~SdlPlatform() {
    Shutdown();
}

bool SdlPlatform::Fail(const std::string& what) {
    error_ = what + ": " + SDL_GetError();
    Debug::LogError("SdlPlatform: ", error_);
    Shutdown();
    return false;
}

bool SdlPlatform::Init(const SdlPlatformOptions& options) {
    Shutdown();
    error_.clear();
    headless_ = options.headless;
    if (headless_) {
        // Override, not default: an SDL_VIDEODRIVER=x11 left in the environment must not put a window
        // on a build machine's screen.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    // Touches are read as touches; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Sprites are rasterised at their drawn size, so linear filtering only ever smooths rotation.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The game keeps running its own frame when the window is behind another one.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SIGINT and SIGTERM are the game's own to handle (it saves before it goes); SDL would only turn them
    // into a quit event, which a run without a window never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The software renderer's frames go to the window as they are (shared memory on X11) rather than
    // through a GL texture, which would bring the GL driver in after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Fail("SDL could not start its video (is there a display? --headless runs without one)");
    }
    videoStarted_ = true;
    return headless_ ? OpenHeadless(options) : OpenWindow(options);
}

bool SdlPlatform::OpenHeadless(const SdlPlatformOptions& options) {
    const int w = std::max(1, options.width);
    const int h = std::max(1, options.height);
    // Zeroed pages from the system that nothing touches until something is drawn: a headless run that
    // takes no screenshot never pays for its screen.
    pixels_ = std::calloc(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 4);
    surface_ = pixels_
                   ? SDL_CreateRGBSurfaceWithFormatFrom(pixels_, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888)
                   : nullptr;
    if (!surface_) {
        return Fail("SDL could not make a " + std::to_string(w) + "x" + std::to_string(h) + " surface");
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        return Fail("SDL could not make a software renderer");
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

bool SdlPlatform::OpenWindow(const SdlPlatformOptions& options) {
    int w = std::max(MIN_WINDOW_WIDTH, options.width);
    int h = std::max(MIN_WINDOW_HEIGHT, options.height);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // A 1280x800 window on a 1366x768 laptop would hang off the bottom of the screen.
        w = std::max(MIN_WINDOW_WIDTH, std::min(w, usable.w));
        h = std::max(MIN_WINDOW_HEIGHT, std::min(h, usable.h));
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        return Fail("SDL could not open a window");
    }
    SDL_SetWindowMinimumSize(window_, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);

    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // A renderer named in SDL_RENDER_DRIVER is used as it is; otherwise a machine without a graphics
    // device draws in software (see HasGraphicsDevice).
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    const bool software = !chosen && !HasGraphicsDevice();
    if (!software) {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
        if (renderer_ && !chosen && RasterisesOnTheCpu(renderer_)) {
            Debug::Log("SdlPlatform: GL rasterises on the CPU here; drawing in software instead");
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        } else if (!renderer_) {
            Debug::LogWarning("SdlPlatform: no accelerated renderer (", SDL_GetError(),
                              "); drawing in software");
        }
    }
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) {
        return Fail("SDL could not make any renderer for the window");
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Debug::Log("SdlPlatform: drawing with SDL's ", rendererName(), " renderer",
               software ? " (no graphics device)" : "");

    float ddpi = 0;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
        dpi_ = ddpi;
    }
    return true;
}

void SdlPlatform::Shutdown() {
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    std::free(pixels_);
    pixels_ = nullptr;
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoStarted_ = false;
    }
    if (headless_) {
        // A windowed start later in the same process gets the real drivers again.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        headless_ = false;
    }
    fullScreen_ = false;
}

std::string SdlPlatform::rendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) {
        return "";
    }
    return info.name;
}

void SdlPlatform::DrawableSize(int& width, int& height) const {
    width = 0;
    height = 0;
    if (surface_) {
        width = surface_->w;
        height = surface_->h;
    } else if (renderer_ && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0) {
        return;
    } else if (window_) {
        SDL_GetWindowSize(window_, &width, &height);
    }
}

void SdlPlatform::PixelScale(float& x, float& y) const {
    x = 1;
    y = 1;
    if (!window_) {
        return;
    }
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    DrawableSize(pw, ph);
    if (ww > 0 && wh > 0 && pw > 0 && ph > 0) {
        x = static_cast<float>(pw) / static_cast<float>(ww);
        y = static_cast<float>(ph) / static_cast<float>(wh);
    }
}

bool SdlPlatform::SetFullScreen(bool on) {
    if (on == fullScreen_) {
        return true;
    }
    if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning("SdlPlatform: full screen ", on ? "on" : "off", " refused: ", SDL_GetError());
        return false;
    }
    fullScreen_ = on;
    return true;
}

void SdlPlatform::SyncScreen(ScreenSystem& screen) const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    if (w > 0 && h > 0 && (w != screen.width || h != screen.height)) {
        screen.SetSize(w, h);
    }
    screen.dpi = dpi_;
    screen.fullScreen = fullScreen_;
    screen.fullScreenRequested = fullScreen_;
}

} // namespace wb
