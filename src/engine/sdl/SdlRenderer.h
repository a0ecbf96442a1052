#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "engine/sdl/SdlTextureCache.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_FPoint;

namespace wb {

class SdlFonts;
class SdlPlatform;
class SdlRasterWorker;
class TextMeasurer;

// How much the renderer keeps between frames. The counts bound the number of textures, the bytes their
// pixels (4 per pixel); a frame that draws more than that keeps what it draws until the frame ends.
// A texture that no drawn frame has shown for `idleFrames` frames is let go however far below the
// bounds the caches are (0 keeps them until the bounds push them out): what a screen left behind,
// a score long past or a size gone by drew costs nothing once it is off the screen. Whatever stays on
// the screen keeps its textures, drawn again or not.
struct SdlRendererLimits {
    std::size_t spriteTextures = 768;
    std::size_t spriteBytes = std::size_t{192} << 20;
    std::size_t textTextures = 1024;
    std::size_t textBytes = std::size_t{64} << 20;
    std::uint64_t idleFrames = 60;
};

// Draws the frame's DrawList with the platform's SDL_Renderer.
//
// Only what changed is drawn. A list equal to the last one draws nothing (and needs no present); else
// the items that differ from the last list mark the screen areas they covered and now cover, and only
// those areas are drawn again, each starting from the topmost opaque item that covers it (a background)
// rather than from a clear. An accelerated renderer keeps the frame in a texture of the screen's size,
// copied to the window to be shown; the software renderer's window surface and the headless surface
// keep it themselves. (The software renderer's stretched copies may land a texel apart at the edge of
// an area drawn again; unstretched ones, texts and fills come out exactly as drawn whole.)
//
// Sprites: SVG pictures are rasterised by SDL_image at the size they are drawn. A picture drawn at the
// same size two frames running gets a texture of exactly that size (crisp, and the software renderer's
// fast unscaled copy); a size that keeps changing (a pop, a zoom, a window being resized) borrows a
// raster already made of a size close to it, or else the texture of the next multiple of SIZE_BUCKET
// pixels up, so an animation rasterises a handful of sizes, not one a frame. With a window, large
// pictures, and any picture once a frame has spent RASTER_BUDGET_MS rasterising, are rasterised on a
// worker thread: the frame draws the nearest raster of the picture meanwhile (or a small one made at
// once), and the exact one shows a frame or two later. Headless everything is rasterised at once, so
// runs stay the same from one to the next. Other pictures (PNG ...) load once at their own size.
// Textures are cached per (file, size). Tint and alpha are texture colour and alpha modulation;
// nine-slices keep their corners at the slice's scale.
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
    // With a window, pictures of at least this many pixels are rasterised on the worker.
    static constexpr int LARGE_RASTER_PIXELS = 256 * 256;
    // With a window, once a frame has spent this long rasterising, the rest waits for the worker.
    static constexpr double RASTER_BUDGET_MS = 6.0;
    // A raster this close in size (each side within the factor) stands in for a size still moving.
    static constexpr float NEAR_SIZE = 1.25f;
    // The side of the small raster drawn while a picture's first raster is being made.
    static constexpr int PLACEHOLDER_SIZE = 48;

    // `fonts` may be shared with whoever measures text for layout; null makes a font set of the built-in
    // font only.
    SdlRenderer(SdlPlatform& platform, std::shared_ptr<SdlFonts> fonts, SdlRendererLimits limits = {});
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // --- Each frame ------------------------------------------------------------------------------------
    // Draws the list as far as it differs from the last one (see above); false when nothing needed
    // drawing. The list is kept for the next frame and for screenshots.
    bool Render(const DrawList& list);
    // Shows the last frame drawn (again, after the window was uncovered).
    void Present();
    // The next Render draws the whole screen: the picture on it can no longer be trusted.
    void Invalidate() { invalid_ = true; }
    // The window was uncovered or its surface made anew: what it shows must be drawn (or, from a kept
    // frame, shown) again.
    void WindowLost();
    // Large pictures rasterised on a worker thread (see above): on with a window, off headless.
    void RasteriseInBackground(bool on);
    // Pictures are still being rasterised, or sizes drawn with stand-ins may have settled: a later
    // Render will change the screen with the same list.
    bool pending() const;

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
        int itemsDrawn = 0;               // in the last Render that drew
        long long pixelsRedrawn = 0;      // the area of the screen the last Render that drew went over
        std::uint64_t framesDrawn = 0;    // Renders that drew something
        std::uint64_t framesSkipped = 0;  // Renders whose list was the last one again
    };
    Stats stats() const;

    // The raster size a drawn size falls into when it is not stable: the next bucket up.
    static int BucketSize(float pixels);

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // Where an item put pixels, and the part of that it covers with opaque ones.
    struct Painted {
        PixelRect bounds, cover;
        std::uint64_t measured = 0; // the frame that found these, which marked the item's textures used
        bool provisional = false;   // drawn with a raster of another size than asked for
    };

    // Draws the items of `list` that reach into `region`, from the topmost one that covers it.
    void DrawRegion(const DrawList& list, std::vector<Painted>& painted, const PixelRect& region);
    void DrawOne(const DrawItem& item);
    // Works out where an item paints by running its drawing without drawing.
    Painted Measure(const DrawItem& item);
    bool EnsureFrameTarget();
    void TakeFinishedRasters();
    // Every pixel the drawing code puts on the screen goes through these, so Measure sees them all.
    void Fill(const SDL_Rect& rect);
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst);
    void CopyEx(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                const SDL_FPoint* pivot, int flip);
    void NoteCover(const SDL_Rect& rect);
    // An item's clip in pixels, within the region being drawn.
    PixelRect ClipOf(const Rect& clip) const;
    bool ApplyClip(const Rect& clip);
    void DrawSolid(const DrawItem& item);
    void DrawSprite(const DrawItem& item);
    void DrawSliced(const DrawItem& item, const Texture& tex);
    void DrawText(const DrawItem& item);
    void DrawRun(SDL_Texture* texture, float x, float y, float w, float h, const DrawItem& item, Color color);
    Texture SpriteTexture(const Sprite& sprite, float drawnWidth, float drawnHeight);
    // The cached raster of the file whose size is closest to w x h, if any.
    Texture NearestRaster(const std::string& file, int w, int h);
    Texture Rasterise(const std::string& file, const std::string& key, const std::vector<char>& bytes, int w,
                      int h);
    // Puts a new raster in the cache; the picture's other rasters that nothing on the screen uses go at
    // the end of the frame (DropStandIns).
    Texture Keep(const std::string& file, const std::string& key, SDL_Texture* texture);
    void DropStandIns(const DrawList& list, std::vector<Painted>& painted);
    // A raster made on the worker; meanwhile the nearest one, or a small one made now.
    Texture RasteriseLater(const Sprite& sprite, const std::string& key, int w, int h);
    Texture GlyphRun(const std::string& font, int pixelSize, int outline, const std::string& text);
    // A texture of the surface's pixels, which it may rewrite on the way (the caller frees it after).
    SDL_Texture* Upload(void* surface);
    std::shared_ptr<const std::vector<char>> FileBytes(const std::string& file);
    // The sprite's file; null, logged once and remembered under `key` as a failed load, when it
    // cannot be read.
    std::shared_ptr<const std::vector<char>> PictureBytes(const Sprite& sprite, const std::string& key);
    bool StableSize(const std::string& key);
    int MaxRasterSize();
    void LogOnce(const std::string& key, const std::string& message);

    SdlPlatform& platform_;
    SDL_Renderer* renderer_;
    bool software_;
    std::shared_ptr<SdlFonts> fonts_;
    SdlTextureCache sprites_;
    SdlTextureCache texts_;
    SDL_Texture* white_ = nullptr;        // a white pixel for rotated solid rectangles
    SDL_Texture* frameTexture_ = nullptr; // with a window: the frame, kept between presents
    int frameWidth_ = 0, frameHeight_ = 0;
    std::unique_ptr<SdlRasterWorker> worker_; // with a window only
    DrawList last_;
    std::vector<Painted> lastPainted_;
    bool invalid_ = true;
    bool provisional_ = false;     // this frame drew a raster of another size than asked for
    bool drewProvisional_ = false; // the last frame did
    // Measure: while set, the drawing code notes where it would paint instead of painting.
    bool measuring_ = false;
    Painted measured_;
    PixelRect region_; // the part of the screen being drawn
    double rasterMsThisFrame_ = 0;
    std::uint64_t framesDrawn_ = 0, framesSkipped_ = 0;
    long long pixelsRedrawn_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t idleFrames_;
    std::uint64_t rasterisations_ = 0;
    std::uint64_t textRenders_ = 0;
    int itemsDrawn_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;
    int lastOutputWidth_ = 0, lastOutputHeight_ = 0; // of the last frame drawn
    int maxRasterSize_ = 0;
    bool clipSet_ = false;
    PixelRect lastClip_;    // set on the SDL renderer
    PixelRect currentClip_; // of the item being drawn or measured

    struct SizeSeen {
        std::uint64_t frame = 0;
        bool stable = false;
    };
    std::unordered_map<std::string, SizeSeen> sizesSeen_;
    std::map<std::string, std::shared_ptr<const std::vector<char>>> fileBytes_; // picture files, read once
    // The raster sizes made of each SVG file, as their keys ask for them (some may have left the cache
    // since).
    std::unordered_map<std::string, std::vector<std::pair<int, int>>> rasterSizes_;
    std::vector<std::string> newRasters_; // the SVG files that got a raster this frame
    // Rasters made for a size on the move or a picture still being made (bucket sizes, placeholders),
    // not for a size drawn: they go once their picture has a raster that nothing else needs them for.
    std::unordered_set<std::string> standIns_;
    std::unordered_map<std::string, std::uint64_t>
        fileSince_; // the frame each picture file was first read in
    std::map<std::string, bool> logged_;
    std::vector<std::string> lines_; // scratch for splitting texts
};

} // namespace wb
