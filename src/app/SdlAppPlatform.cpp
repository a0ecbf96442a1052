/*
 * Implements the platform interface on SDL by owning the window, events, fonts, renderer and frame
 * pacer. Init must succeed before Attach, which uses the SDL and event objects without checking
 * them and creates the renderer that Draw and SaveScreenshot need. Each frame then goes through
 * Pump, Draw and either Pace or Idle. Before set-up or after Shutdown, these per-frame calls
 * return plain fallback values.
 */
#include "app/SdlAppPlatform.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlEvents.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlFramePacer.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <cmath>
#include <filesystem>

namespace wb {

SdlAppPlatform::SdlAppPlatform() = default;

SdlAppPlatform::~SdlAppPlatform() {
    Shutdown();
}

bool SdlAppPlatform::Init(const PlatformConfig& config, std::string& error) {
    headless_ = config.headless;
    sdl_ = std::make_unique<SdlPlatform>();
    SdlPlatformOptions options;
    options.headless = config.headless;
    options.width = config.width;
    options.height = config.height;
    if (!sdl_->Init(options)) {
        error = sdl_->error();
        sdl_.reset();
        return false;
    }
    events_ = std::make_unique<SdlEvents>(*sdl_);
    // The callback is looked up when the event comes, so onPause may be assigned after Init.
    events_->onApplicationPause = [this](bool paused) {
        if (onPause)
            onPause(paused);
    };
    events_->onApplicationFocus = [this](bool hasFocus) {
        if (onFocus)
            onFocus(hasFocus);
    };
    pacer_ = std::make_unique<SdlFramePacer>();
    return true;
}

void SdlAppPlatform::Attach(Engine& engine) {
    sdl_->SyncScreen(engine.System<ScreenSystem>());

    // The fonts come from the asset roots, so they can only be read once the engine knows them.
    fonts_ = std::make_shared<SdlFonts>();
    if (auto map = engine.resources().Locate("fonts.txt")) {
        fonts_->LoadMap(*map);
    } else {
        Debug::LogWarning("wordburrow: no fonts.txt in the asset folders; texts use the built-in font");
    }
    renderer_ = std::make_unique<SdlRenderer>(*sdl_, fonts_);
    engine.System<RenderSystem>().SetTextMeasurer(renderer_->textMeasurer());
    events_->onRenderReset = [this] {
        if (renderer_)
            renderer_->FlushCaches();
    };
    // Remembers that the window needs its picture again, so the next Draw presents even if the
    // scene has not changed.
    events_->onExposed = [this] {
        exposed_ = true;
        if (renderer_)
            renderer_->WindowLost();
    };
    list_ = std::make_unique<DrawList>();

    // The sound card opens while the first frames are drawn: the first picture must not wait for it.
    if (!headless_)
        engine.System<AudioSystem>().SetDevice(
            std::make_unique<SdlAudioDevice>(SdlAudioDevice::Opening::InBackground));
}

void SdlAppPlatform::Shutdown() {
    // The renderer and events were built on a reference to *sdl_, so they go first. Every pointer
    // ends up null, which lets the destructor call this again after an explicit Shutdown.
    renderer_.reset();
    list_.reset();
    fonts_.reset();
    events_.reset();
    pacer_.reset();
    if (sdl_)
        sdl_->Shutdown();
    sdl_.reset();
}

bool SdlAppPlatform::Pump(Engine& engine) {
    if (!events_)
        return false;
    return events_->Pump(engine.System<InputSystem>(), engine.System<ScreenSystem>());
}

bool SdlAppPlatform::closeRequested() const {
    return events_ && events_->quitRequested();
}

bool SdlAppPlatform::Draw() {
    if (!renderer_)
        return false;
    DrawListBuilder::Build(*list_);
    const bool drew = renderer_->Render(*list_);
    // A frame like the last one is neither drawn nor shown: the window still shows it.
    if (!headless_ && (drew || exposed_))
        renderer_->Present();
    exposed_ = false;
    drawn_ = true;
    return drew || renderer_->pending();
}

bool SdlAppPlatform::SaveScreenshot(const std::string& file, int& width, int& height, std::string& error) {
    width = height = 0;
    if (!renderer_) {
        error = "nothing to draw with";
        return false;
    }
    // Makes sure there is a picture to save when a screenshot is asked for before the first frame.
    if (!drawn_)
        Draw();
    // Comparing the log's length before and after tells whether the failed attempt logged a line;
    // if so, the newest line becomes the error instead of the general text.
    const size_t before = Debug::Captured().size();
    if (!renderer_->SaveScreenshot(std::filesystem::path(file))) {
        const auto& lines = Debug::Captured();
        error = lines.size() > before ? lines.back().text : "the frame could not be captured or written";
        return false;
    }
    sdl_->DrawableSize(width, height);
    return true;
}

double SdlAppPlatform::Pace(int targetFps) {
    return pacer_ ? pacer_->Pace(targetFps) : 0.0;
}

double SdlAppPlatform::Idle(double maxSeconds) {
    // Rounds up to whole milliseconds, so a wait of 0.0004 seconds becomes 1 and not 0.
    if (events_)
        events_->WaitForEvent(static_cast<int>(std::ceil(maxSeconds * 1000)));
    return pacer_ ? pacer_->Restart() : maxSeconds;
}

void SdlAppPlatform::ResetPacing() {
    if (pacer_)
        pacer_->Reset();
}

} // namespace wb
