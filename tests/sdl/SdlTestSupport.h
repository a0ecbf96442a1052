/*
 * Lets a test describe a frame as draw items, render it on a headless platform and check the
 * pixels that come back. The item builders fill in a DrawItem, ListOf packs items into a W x H
 * list, and Draw renders the list and keeps the captured pixels for At and LitBox. A test calls
 * MakeRenderer before its first Draw, because SetUp starts just the platform.
 */
#pragma once

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace wb::test {

// 128 x 64: the left half red, the right half blue, so placement, cropping, turning and mirroring show.
inline constexpr const char* TWO_HALVES_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="64" viewBox="0 0 128 64">
<rect x="0" y="0" width="64" height="64" fill="#ff0000"/><rect x="64" y="0" width="64" height="64" fill="#0000ff"/></svg>)";

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Alpha sits in the top byte, then red, green and blue: 0xff0000ff gives r 0, g 0, b 255, a 255.
inline Rgba Unpack(std::uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff), static_cast<int>(argb >> 24)};
}

// Each colour channel may be off by the tolerance: with 3, a red of 252 passes for 255 and 251
// does not. Alpha is not compared.
inline bool Near(Rgba got, int r, int g, int b, int tolerance = 3) {
    return std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance &&
           std::abs(got.b - b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& out, Rgba c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : name_(name) {
        // The value is copied, because setenv may invalidate what getenv returned. had_ tells an
        // unset variable from an empty one.
        if (const char* old = std::getenv(name)) {
            old_ = old;
            had_ = true;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// A folder of its own for each test binary run, removed at the end.
class TempFolder {
public:
    TempFolder() {
        // The process id keeps test binaries running side by side apart, and the counter keeps the
        // folders of one process apart.
        path_ = std::filesystem::temp_directory_path() /
                ("wb_sdl_tests_" + std::to_string(getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code remove_all reports a failure instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Write(const std::string& name, const std::string& content) const {
        const auto file = path_ / name;
        // The stream is a temporary, so the file is flushed and closed before its path is
        // returned.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

constexpr int W = 320, H = 200;

// A headless W x H platform with a renderer using the game's font map.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::ClearCapture();
        SdlPlatformOptions options;
        options.headless = true;
        options.width = W;
        options.height = H;
        ASSERT_TRUE(platform.Init(options)) << platform.error();
    }

    void MakeRenderer(SdlRendererLimits limits = {}) {
        fonts = std::make_shared<SdlFonts>();
        fonts->LoadMap(std::filesystem::path(WB_ASSET_DIR) / "fonts.txt");
        renderer = std::make_unique<SdlRenderer>(platform, fonts, limits);
    }

    // The renderer was built on the platform and shares the fonts, so it goes first and the
    // platform last. The resets do nothing when no renderer was made.
    void TearDown() override {
        renderer.reset();
        fonts.reset();
        platform.Shutdown();
    }

    // Draws the list and reads the frame back.
    void Draw(const DrawList& list) {
        renderer->Render(list);
        renderer->Present();
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->CaptureFrame(pixels, w, h));
        ASSERT_EQ(w, W);
        ASSERT_EQ(h, H);
    }

    // Rows of W pixels follow one another, so At(10, 2) reads index 650. It needs an earlier Draw
    // and a point inside the frame.
    Rgba At(int x, int y) const {
        return Unpack(pixels[static_cast<size_t>(y) * W + static_cast<size_t>(x)]);
    }

    // The bounding box of pixels that differ from black inside a region; false when there are none.
    bool LitBox(int x0, int y0, int x1, int y1, int& minX, int& minY, int& maxX, int& maxY) const {
        // These values lie beyond every pixel, so the first lit one replaces all four. With none
        // lit, maxX stays -1 and the result is false.
        minX = minY = 1 << 30;
        maxX = maxY = -1;
        for (int y = std::max(0, y0); y < std::min(H, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(W, x1); ++x) {
                const Rgba c = At(x, y);
                // A sum above 60 counts as lit: 20, 20, 20 is still black and 21, 20, 20 is not.
                // x1 and y1 are outside the region, while maxX and maxY are lit pixels themselves.
                if (c.r + c.g + c.b > 60) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        return maxX >= 0;
    }

    SdlPlatform platform;
    std::shared_ptr<SdlFonts> fonts;
    std::unique_ptr<SdlRenderer> renderer;
    std::vector<std::uint32_t> pixels;
};

inline Rect FullScreenClip() {
    return Rect(0, 0, W, H);
}

inline DrawItem SolidItem(Vec2 center, Vec2 size, Color color, Rect clip = FullScreenClip()) {
    DrawItem item;
    item.kind = DrawKind::SolidRect;
    item.center = center;
    item.size = size;
    item.color = color;
    item.clip = clip;
    return item;
}

inline DrawItem SpriteItem(std::shared_ptr<Sprite> sprite, Vec2 center, Vec2 size,
                           Color color = Color::White()) {
    DrawItem item;
    item.kind = DrawKind::Sprite;
    item.sprite = std::move(sprite);
    item.center = center;
    item.size = size;
    item.color = color;
    item.clip = FullScreenClip();
    return item;
}

inline DrawItem TextItem(const std::string& text, Vec2 center, Vec2 size, float pixelSize,
                         Color color = Color::White()) {
    DrawItem item;
    item.kind = DrawKind::Text;
    item.text = text;
    item.font = "UI";
    item.pixelSize = pixelSize;
    item.center = center;
    item.size = size;
    item.color = color;
    item.clip = FullScreenClip();
    return item;
}

// The name is the file name without folder and extension: halves for art/halves.svg. The size
// comes from the caller.
inline std::shared_ptr<Sprite> SpriteOf(const std::filesystem::path& file, float w, float h) {
    auto s = std::make_shared<Sprite>();
    s->name = file.stem().string();
    s->file = file;
    s->widthPx = w;
    s->heightPx = h;
    return s;
}

inline DrawList ListOf(std::vector<DrawItem> items) {
    DrawList list;
    list.screenWidth = W;
    list.screenHeight = H;
    list.items = std::move(items);
    return list;
}

} // namespace wb::test
