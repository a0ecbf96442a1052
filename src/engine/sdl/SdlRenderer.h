#pragma once

#include "engine/render/DrawList.h"
#include "engine/sdl/SdlTextureCache.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace wb {

class SdlFonts;
class SdlPlatform;
class TextMeasurer;

// How much the renderer keeps between frames. The counts bound the number of textures, the bytes their
// pixels (4 per pixel); a frame that draws more than that keeps what it draws until the frame ends.
struct SdlRendererLimits {
    std::size_t spriteTextures = 768;
    std::size_t spriteBytes = std::size_t{192} << 20;
    std::size_t textTextures = 1024;
    std::size_t textBytes = std::size_t{64} << 20;
};

// Draws the frame's DrawList with the platform's SDL_Renderer.
//
// Sprites: SVG pictures are rasterised by SDL_image at the size they are drawn. A picture drawn at the
// same size two frames running gets a texture of exactly that size (crisp, and the software renderer's
// fast unscaled copy); a size that keeps changing (a pop, a zoom) borrows the texture of the next
// multiple of SIZE_BUCKET pixels up, so an animation rasterises a handful of sizes, not one a frame.
// Other pictures (PNG ...) load once at their own size. Textures are cached per (file, size). Tint and
// alpha are texture colour and alpha modulation; nine-slices keep their corners at the slice's scale.
//
// Texts: each line of an item is one glyph run, rendered white by SDL_ttf once per (font, size,
// outline, text) and tinted when drawn, so a colour pulse costs no rendering. Outlines are a second run
// of the outlined font behind the text; shadows the same run again, offset.
//
// Every item is clipped to its `clip` rectangle (an empty one draws nothing). A picture or font that
// cannot be loaded is logged once and skipped.
class SdlRenderer {
public:
    static constexpr int SIZE_BUCKET = 16;
    // Above this, sizes go up in steps of LARGE_SIZE_BUCKET: a full-screen picture need not be
    // rasterised anew for every 16 pixels of a zoom.
    static constexpr int LARGE_SIZE = 512;
    static constexpr int LARGE_SIZE_BUCKET = 64;
    // Pictures are never rasterised larger than this on a side; bigger draws stretch the largest.
    static constexpr int MAX_RASTER_SIZE = 4096;

    // `fonts` may be shared with whoever measures text for layout; null makes a font set of the built-in
    // font only.
    SdlRenderer(SdlPlatform& platform, std::shared_ptr<SdlFonts> fonts, SdlRendererLimits limits = {});
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // --- Each frame ------------------------------------------------------------------------------------
    // Clears to black and draws the list. The list is kept for screenshots.
    void Render(const DrawList& list);
    // Shows what Render drew.
    void Present();

    // --- Screenshots -----------------------------------------------------------------------------------
    // The last frame drawn, as ARGB8888 pixels row by row from the top. Headless this reads the target
    // surface; with a window the last list is drawn again off screen (the window's buffer is undefined
    // once presented). False, logged, when the renderer cannot read back.
    bool CaptureFrame(std::vector<std::uint32_t>& pixels, int& width, int& height);
    // CaptureFrame written as a PNG. False, logged, when it cannot be captured or written.
    bool SaveScreenshot(const std::filesystem::path& file);

    // --- Fonts and caches ------------------------------------------------------------------------------
    // The measurer to install in the run's RenderSystem, so layout measures with the fonts drawn.
    std::shared_ptr<const TextMeasurer> textMeasurer() const;
    SdlFonts& fonts() { return *fonts_; }
    // Drops every texture (a render-device reset lost them); they come back as they are drawn.
    void FlushCaches();

    struct Stats {
        std::size_t spriteTextures = 0, spriteBytes = 0;
        std::size_t textTextures = 0, textBytes = 0;
        std::uint64_t rasterisations = 0; // SVG rasterisations and picture loads since the start
        std::uint64_t textRenders = 0;    // glyph runs rendered since the start
        int itemsDrawn = 0;               // in the last Render
    };
    Stats stats() const;

    // The raster size a drawn size falls into when it is not stable: the next bucket up.
    static int BucketSize(float pixels);

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    void Draw(const DrawList& list);
    bool ApplyClip(const Rect& clip);
    void DrawSolid(const DrawItem& item);
    void DrawSprite(const DrawItem& item);
    void DrawSliced(const DrawItem& item, const Texture& tex);
    void DrawText(const DrawItem& item);
    void DrawRun(SDL_Texture* texture, float x, float y, float w, float h, const DrawItem& item, Color color);
    Texture SpriteTexture(const Sprite& sprite, float drawnWidth, float drawnHeight);
    Texture GlyphRun(const std::string& font, int pixelSize, int outline, const std::string& text);
    SDL_Texture* Upload(void* surface);
    const std::vector<char>* FileBytes(const std::string& file);
    bool StableSize(const std::string& key);
    int MaxRasterSize();
    void LogOnce(const std::string& key, const std::string& message);

    SdlPlatform& platform_;
    SDL_Renderer* renderer_;
    bool software_;
    std::shared_ptr<SdlFonts> fonts_;
    SdlTextureCache sprites_;
    SdlTextureCache texts_;
    SDL_Texture* white_ = nullptr; // a white pixel for rotated solid rectangles
    DrawList last_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
    std::uint64_t textRenders_ = 0;
    int itemsDrawn_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;
    int maxRasterSize_ = 0;
    bool clipSet_ = false;
    Rect lastClip_;

    struct SizeSeen {
        std::uint64_t frame = 0;
        bool stable = false;
    };
    std::unordered_map<std::string, SizeSeen> sizesSeen_;
    std::map<std::string, std::vector<char>> fileBytes_; // picture files, read once
    std::map<std::string, bool> logged_;
    std::vector<std::string> lines_; // scratch for splitting texts
};

} // namespace wb
