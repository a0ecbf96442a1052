#pragma once

#include "app/Platform.h"

#include <memory>

namespace wb {

struct DrawList;
class SdlEvents;
class SdlFonts;
class SdlFramePacer;
class SdlPlatform;
class SdlRenderer;

// The desktop platform: SDL's window (or its dummy drivers headless), events, the draw-list renderer
// with the game's fonts, the sound card and the frame pacer.
class SdlAppPlatform : public Platform {
public:
    SdlAppPlatform();
    ~SdlAppPlatform() override;

    bool Init(const PlatformConfig& config, std::string& error) override;
    void Attach(Engine& engine) override;
    void Shutdown() override;

    bool Pump(Engine& engine) override;
    bool closeRequested() const override;
    bool Draw() override;
    bool SaveScreenshot(const std::string& file, int& width, int& height, std::string& error) override;
    double Pace(int targetFps) override;
    double Idle(double maxSeconds) override;
    void ResetPacing() override;

private:
    bool headless_ = false;
    std::unique_ptr<SdlPlatform> sdl_;
    std::unique_ptr<SdlEvents> events_;
    std::shared_ptr<SdlFonts> fonts_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlFramePacer> pacer_;
    std::unique_ptr<DrawList> list_; // kept from frame to frame, so building it reuses its storage
    bool drawn_ = false;
    bool exposed_ = false; // the window lost what it showed
};

} // namespace wb
