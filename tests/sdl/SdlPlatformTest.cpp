/*
 * Starts SdlPlatform headless, with a window and with a video driver that does not exist, and
 * checks what each start leaves behind. A test sets SDL_VIDEODRIVER first, then calls Init, then
 * reads the sizes, the window, the surface or the error text. The dummy driver stands in for a
 * display, so no real screen is needed.
 */
#include "SdlTestSupport.h"
#include "support/ErrorWatch.h"

#include "engine/Screen.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace wb::test {
namespace {

class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::ClearCapture();
    }
    SdlPlatform platform;
};

TEST_F(SdlPlatformTest, HeadlessDrawsIntoASurfaceOnTheDummyDriver) {
    // Even with a real display named in the environment, headless stays off it.
    ScopedEnv display("SDL_VIDEODRIVER", "x11");
    SdlPlatformOptions options;
    options.headless = true;
    options.width = 320;
    options.height = 200;
    ASSERT_TRUE(platform.Init(options)) << platform.error();
    EXPECT_TRUE(platform.initialized());
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
    EXPECT_EQ(platform.window(), nullptr);
    ASSERT_NE(platform.surface(), nullptr);
    EXPECT_EQ(platform.surface()->w, 320);
    EXPECT_EQ(platform.surface()->h, 200);
    EXPECT_EQ(platform.rendererName(), "software");

    int w = 0, h = 0;
    platform.DrawableSize(w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    ScreenSystem screen;
    platform.SyncScreen(screen);
    EXPECT_EQ(screen.width, 320);
    EXPECT_EQ(screen.height, 200);
    EXPECT_EQ(screen.safeArea, Rect(0, 0, 320, 200));
    EXPECT_FALSE(screen.fullScreen);

    platform.Shutdown();
    EXPECT_FALSE(platform.initialized());
    // The first call has already cleared the initialized state, so this one finds nothing to shut
    // down.
    platform.Shutdown(); // twice is harmless
}

TEST_F(SdlPlatformTest, AWindowIsAtLeastTheMinimumSizeAndFallsBackToSoftware) {
    // The dummy driver has windows but no accelerated renderer: the fall-back path.
    ScopedEnv display("SDL_VIDEODRIVER", "dummy");
    SdlPlatformOptions options;
    options.width = 300;
    options.height = 200;
    ASSERT_TRUE(platform.Init(options)) << platform.error();
    ASSERT_NE(platform.window(), nullptr);
    EXPECT_FALSE(platform.headless());
    int w = 0, h = 0;
    platform.DrawableSize(w, h);
    // The size asked for is only a lower wish: the drawable must reach the platform's minimum
    // whatever the options say.
    EXPECT_GE(w, SdlPlatform::MIN_WINDOW_WIDTH);
    EXPECT_GE(h, SdlPlatform::MIN_WINDOW_HEIGHT);
    EXPECT_STREQ(SDL_GetWindowTitle(platform.window()), "Word Burrow");
    EXPECT_NE(SDL_GetWindowFlags(platform.window()) & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_NE(SDL_GetWindowFlags(platform.window()) & SDL_WINDOW_ALLOW_HIGHDPI, 0u);
    EXPECT_FALSE(platform.rendererName().empty());
}

TEST_F(SdlPlatformTest, WindowScreenshotsRedrawTheLastListOffScreen) {
    ScopedEnv display("SDL_VIDEODRIVER", "dummy");
    ASSERT_TRUE(platform.Init(SdlPlatformOptions{})) << platform.error();
    int w = 0, h = 0;
    platform.DrawableSize(w, h);
    SdlRenderer renderer(platform, nullptr);
    DrawList list;
    list.screenWidth = w;
    list.screenHeight = h;
    const Rect all(0, 0, static_cast<float>(w), static_cast<float>(h));
    // Items are drawn in list order, so the yellow square, covering 0 to 20 both ways, lies over
    // the blue fill.
    list.items = {SolidItem({w / 2.0f, h / 2.0f}, {static_cast<float>(w), static_cast<float>(h)},
                            Color(0, 0, 1, 1), all),
                  SolidItem({10, 10}, {20, 20}, Color(1, 1, 0, 1), all)};
    renderer.Render(list);
    renderer.Present();
    std::vector<std::uint32_t> pixels;
    int cw = 0, ch = 0;
    // SDL does not promise the back buffer's contents after a present, so the capture cannot rely
    // on reading the window back.
    ASSERT_TRUE(renderer.CaptureFrame(pixels, cw, ch));
    ASSERT_EQ(cw, w);
    ASSERT_EQ(ch, h);
    // The pixels are packed row by row, w to a row: this is x 5, y 5, inside the yellow square.
    EXPECT_TRUE(Near(Unpack(pixels[5 * static_cast<size_t>(w) + 5]), 255, 255, 0));
    EXPECT_TRUE(
        Near(Unpack(pixels[static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)]),
             0, 0, 255));
}

TEST_F(SdlPlatformTest, AVideoSystemThatCannotStartIsAClearError) {
    ExpectError("SDL could not start its video");
    ScopedEnv display("SDL_VIDEODRIVER", "no-such-display");
    SdlPlatformOptions options;
    EXPECT_FALSE(platform.Init(options));
    EXPECT_FALSE(platform.initialized());
    EXPECT_NE(platform.error().find("SDL could not start its video"), std::string::npos) << platform.error();
    EXPECT_NE(platform.error().find("--headless"), std::string::npos) << platform.error();
    EXPECT_TRUE(Debug::Contains("SDL could not start its video"));

    // The same process can still start headless afterwards.
    options.headless = true;
    // The variable still names the missing driver here, so this start succeeds only if headless
    // does not use it.
    EXPECT_TRUE(platform.Init(options)) << platform.error();
}

} // namespace
} // namespace wb::test
