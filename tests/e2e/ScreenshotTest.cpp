/*
 * Takes pictures of the probe scene and judges them by the colours at known points. The first
 * three tests drive a live session with the screenshot command, the last two start a headless run
 * that writes its last frame and exits. In both, the successful picture is loaded back from disk
 * and must decode before its pixels are read. Points are compared within CLOSE, and the failed
 * writes must be reported as errors.
 */
#include "e2e/AutomationSession.h"
#include "e2e/PngImage.h"

#include <set>

namespace wb::e2e {
namespace {

// Colours of the probe scene.
constexpr uint32_t BACKGROUND = 0x2e7d32ff;
constexpr uint32_t RED_PANEL = 0xff0000ff;
constexpr uint32_t CHECK_YELLOW = 0xffeb3bff;
constexpr uint32_t BUTTON_BLUE = 0x1565c0ff;
// Room for the renderer's rounding and the controls' state tints.
constexpr int CLOSE = 16;

// Writes a colour as # and eight digits for the failure messages; the padding keeps leading zeros,
// so 0x00ff00ff reads #00ff00ff.
std::string Hex(uint32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "#%08x", c);
    return text;
}

// Checks the picture shows the probe scene: each thing in its place, seen the right way up.
void ExpectProbeScene(const PngImage& image, float scaleX, float scaleY) {
    struct Spot {
        const char* what;
        int x, y; // in the 640x400 layout
        uint32_t color;
    };
    // Points in different corners catch a picture that is flipped: upside down, the red panel's
    // point at 70,50 would show what belongs near the bottom left.
    const Spot spots[] = {
        {"red panel (top left)", 70, 50, RED_PANEL},
        {"toggle (bottom left)", 40, 360, CHECK_YELLOW},
        {"button corner (bottom right)", 505, 375, BUTTON_BLUE},
        {"background (middle)", 320, 160, BACKGROUND},
        {"background (top right)", 630, 10, BACKGROUND},
    };
    for (const Spot& s : spots) {
        // The scales turn layout points into picture pixels, cut to whole numbers: at 0.5 the
        // button's 505,375 becomes 252,187.
        const int x = static_cast<int>(s.x * scaleX), y = static_cast<int>(s.y * scaleY);
        const uint32_t got = image.At(x, y);
        // EXPECT rather than ASSERT, so one run reports every spot that is off.
        EXPECT_LE(ColorDistance(got, s.color), CLOSE)
            << s.what << " at " << x << "," << y << ": " << Hex(got);
    }
}

TEST_F(AutomationSession, ScreenshotWritesTheScreenAsAPngOfItsSize) {
    const std::string file = prefs / "shot.png";
    const auto r = Ok("screenshot " + file);
    EXPECT_EQ(r["width"], WIDTH);
    EXPECT_EQ(r["height"], HEIGHT);
    EXPECT_EQ(r["file"], file);

    std::string error;
    const auto image = PngImage::Load(file, error);
    ASSERT_TRUE(image.has_value()) << error;
    // The size must hold before the probe points are read, as they are fixed places in the layout.
    ASSERT_EQ(image->width, WIDTH);
    ASSERT_EQ(image->height, HEIGHT);
    ExpectProbeScene(*image, 1, 1);

    // The text is drawn: the caption's box holds white-ish pixels over the blue.
    bool lettering = false;
    // Both loop conditions test the flag, so the search ends at the first near-white pixel.
    for (int y = 330; y < 380 && !lettering; ++y) {
        for (int x = 500; x < 620 && !lettering; ++x)
            lettering = ColorDistance(image->At(x, y), 0xffffffff) < 40;
    }
    EXPECT_TRUE(lettering) << "no caption drawn on the button";
}

TEST_F(AutomationSession, ScreenshotShowsTheGameAsItIsNow) {
    const std::string before = prefs / "before.png", after = prefs / "after.png";
    // The shot before the tap proves the panel was there; without it, background at 70,50
    // afterwards would not show that anything changed.
    Ok("screenshot " + before);
    Ok("tap @Canvas/PlayButton"); // the button also hides the red panel
    Ok("screenshot " + after);
    std::string error;
    const auto a = PngImage::Load(before, error);
    ASSERT_TRUE(a.has_value()) << error;
    const auto b = PngImage::Load(after, error);
    ASSERT_TRUE(b.has_value()) << error;
    EXPECT_LE(ColorDistance(a->At(70, 50), RED_PANEL), CLOSE) << Hex(a->At(70, 50));
    EXPECT_LE(ColorDistance(b->At(70, 50), BACKGROUND), CLOSE) << Hex(b->At(70, 50));
}

TEST_F(AutomationSession, ScreenshotToAFolderThatIsNotThereIsAnError) {
    wb::test::ExpectError("cannot write screenshot /no/such/folder/shot.png");
    const auto r = Ask("screenshot /no/such/folder/shot.png");
    ASSERT_TRUE(r.contains("error")) << r.dump();
    // The failed screenshot must not end the session: it still answers, with the same scene
    // loaded.
    EXPECT_EQ(Ok("scene")["scene"], "AutomationProbe");
}

TEST(HeadlessScreenshot, LastFrameIsWrittenAtTheRequestedSize) {
    TempDir dir;
    const std::string file = dir / "frame.png";
    // Half the probe's layout size: the world scales with the screen, the canvas keeps its pixels.
    const auto r = GameProcess::Run({"--headless", "--frames", "3", "--size", "320x200", "--scene",
                                     "AutomationProbe", "--assets", WB_TEST_FIXTURES, "--prefs-dir",
                                     dir.path().string(), "--screenshot", file});
    ASSERT_TRUE(r.status.has_value());
    ASSERT_EQ(*r.status, 0) << r.err;

    int w = 0, h = 0;
    ASSERT_TRUE(PngImage::ReadSize(file, w, h));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);

    std::string error;
    const auto image = PngImage::Load(file, error);
    ASSERT_TRUE(image.has_value()) << error;
    // Not one flat colour: the background, the red panel and the toggle are all there.
    std::set<uint32_t> colours(image->pixels.begin(), image->pixels.end());
    // Three distinct colours rule out a blank frame; the points below then say which colour
    // belongs where.
    EXPECT_GE(colours.size(), 3u);
    EXPECT_LE(ColorDistance(image->At(70, 50), RED_PANEL), CLOSE) << Hex(image->At(70, 50));
    // The toggle keeps its 40 pixels from the bottom edge: y 360 of 400 in the full layout, 160 of
    // 200 here. The panel's point, measured from the top left, stays 70,50.
    EXPECT_LE(ColorDistance(image->At(40, 160), CHECK_YELLOW), CLOSE) << Hex(image->At(40, 160));
    EXPECT_LE(ColorDistance(image->At(200, 100), BACKGROUND), CLOSE) << Hex(image->At(200, 100));
}

TEST(HeadlessScreenshot, UnwritableFileFailsWithOneLineAndStatusOne) {
    TempDir dir;
    const auto r = GameProcess::Run({"--headless", "--frames", "1", "--scene", "AutomationProbe", "--assets",
                                     WB_TEST_FIXTURES, "--prefs-dir", dir.path().string(), "--screenshot",
                                     "/no/such/folder/frame.png"});
    ASSERT_TRUE(r.status.has_value());
    // The run must end by itself with status 1, and its error output must name the file it could
    // not write.
    EXPECT_EQ(*r.status, 1);
    EXPECT_NE(r.err.find("wordburrow: screenshot \"/no/such/folder/frame.png\" not written"),
              std::string::npos)
        << r.err;
}

} // namespace
} // namespace wb::e2e
