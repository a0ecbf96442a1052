#pragma once

#include "SdlTestSupport.h"

#include "engine/Screen.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace wb::test {

// An engine whose frames the SDL renderer draws headless, W x H, with the game's fonts measuring the
// texts for layout as they draw them.
class EngineDrawTest : public EngineTest {
protected:
    void SetUp() override {
        SdlPlatformOptions options;
        options.headless = true;
        options.width = W;
        options.height = H;
        ASSERT_TRUE(platform.Init(options)) << platform.error();
        platform.SyncScreen(engine->System<ScreenSystem>());
        fonts = std::make_shared<SdlFonts>();
        fonts->LoadMap(std::filesystem::path(WB_ASSET_DIR) / "fonts.txt");
        renderer = std::make_unique<SdlRenderer>(platform, fonts);
        engine->System<RenderSystem>().SetTextMeasurer(renderer->textMeasurer());
    }
    void TearDown() override {
        renderer.reset();
        platform.Shutdown();
    }

    Rgba At(int x, int y) const {
        return Unpack(pixels[static_cast<size_t>(y) * W + static_cast<size_t>(x)]);
    }

    SdlPlatform platform;
    std::shared_ptr<SdlFonts> fonts;
    std::unique_ptr<SdlRenderer> renderer;
    std::vector<std::uint32_t> pixels; // the last frame read back
};

} // namespace wb::test
