#include "engine/sdl/SdlRenderer.h"

#include "engine/FileBytes.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/render/SvgRoot.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRasterWorker.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace wb {

namespace {

Uint8 Channel(float v) {
    if (!(v > 0)) {
        return 0;
    }
    return static_cast<Uint8>(std::lround(std::min(v, 1.0f) * 255.0f));
}

bool IsSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

int Round(float v) {
    // Far beyond any screen, but inside an int: a wild coordinate must not wrap around to a near one.
    constexpr float LIMIT = 1e9f;
    if (!(v == v)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::clamp(v, -LIMIT, LIMIT)));
}

// Trims a copy whose destination reaches far past the screen to the part of it that can show, and its
// source with it, before SDL sees it: the software renderer makes a turned copy of the whole destination
// first, and the pixel edges of a huge one no longer fit an int. Copies near the screen are left as they
// are, so only the absurd ones are drawn any differently. The source is trimmed to whole texels and the
// destination follows them exactly, so what shows stays where it was. `src` null: a uniform fill, whose
// source needs no trimming. `pivot` is relative to the destination, as SDL takes it. False when nothing
// of the copy can show.
bool FitCopy(int outW, int outH, SDL_FRect& dst, SDL_Rect* src, SDL_FPoint& pivot, double angle, int flip) {
    const double values[] = {dst.x, dst.y, dst.w, dst.h, pivot.x, pivot.y, angle};
    for (const double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    if (!(dst.w > 0) || !(dst.h > 0)) {
        return false;
    }
    const double W = outW, H = outH;
    const double rad = angle * std::numbers::pi / 180;
    const double c = std::cos(rad), s = std::sin(rad);
    // SDL turns the destination clockwise (y runs down) about the pivot.
    const double px = dst.x + pivot.x, py = dst.y + pivot.y;
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const auto& [qx, qy] : {std::pair<double, double>{0, 0}, {dst.w, 0}, {0, dst.h}, {dst.w, dst.h}}) {
        const double dx = qx - pivot.x, dy = qy - pivot.y;
        const double x = px + c * dx - s * dy, y = py + s * dx + c * dy;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    if (maxX <= 0 || minX >= W || maxY <= 0 || minY >= H) {
        return false;
    }
    if (minX >= -W && maxX <= 2 * W && minY >= -H && maxY <= 2 * H) {
        return true;
    }
    // The screen seen from the destination's own frame (before it is turned), as a box; with a pixel or
    // two to spare, so that a turned copy's edge never runs through a corner pixel.
    constexpr double SPARE = 2;
    double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    for (const auto& [x, y] : {std::pair<double, double>{-SPARE, -SPARE},
                               {W + SPARE, -SPARE},
                               {-SPARE, H + SPARE},
                               {W + SPARE, H + SPARE}}) {
        const double dx = x - px, dy = y - py;
        const double q[2] = {pivot.x + c * dx + s * dy, pivot.y - s * dx + c * dy};
        for (int a = 0; a < 2; ++a) {
            lo[a] = std::min(lo[a], q[a]);
            hi[a] = std::max(hi[a], q[a]);
        }
    }
    const double size[2] = {dst.w, dst.h};
    for (int a = 0; a < 2; ++a) {
        lo[a] = std::max(lo[a], 0.0);
        hi[a] = std::min(hi[a], size[a]);
        if (!(hi[a] > lo[a])) {
            return false;
        }
    }
    if (src) {
        int* start[2] = {&src->x, &src->y};
        int* length[2] = {&src->w, &src->h};
        const bool flipped[2] = {(flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0};
        for (int a = 0; a < 2; ++a) {
            const double k = *length[a] / size[a]; // texels per pixel
            const double u0 = (flipped[a] ? size[a] - hi[a] : lo[a]) * k;
            const double u1 = (flipped[a] ? size[a] - lo[a] : hi[a]) * k;
            const int t0 = std::max(0, static_cast<int>(std::floor(u0)));
            const int t1 = std::min(*length[a], static_cast<int>(std::ceil(u1)));
            if (t1 <= t0) {
                return false;
            }
            lo[a] = flipped[a] ? size[a] - t1 / k : t0 / k;
            hi[a] = flipped[a] ? size[a] - t0 / k : t1 / k;
            *start[a] += t0;
            *length[a] = t1 - t0;
        }
    }
    // A texel larger than the screen would still leave a destination of many screens.
    const double limit = 8 * std::max(W, H);
    if (hi[0] - lo[0] > limit || hi[1] - lo[1] > limit) {
        return false;
    }
    dst = SDL_FRect{static_cast<float>(dst.x + lo[0]), static_cast<float>(dst.y + lo[1]),
                    static_cast<float>(hi[0] - lo[0]), static_cast<float>(hi[1] - lo[1])};
    pivot = SDL_FPoint{static_cast<float>(pivot.x - lo[0]), static_cast<float>(pivot.y - lo[1])};
    return true;
}

// Pixel edges rounded one by one, so neighbouring quads meet without gaps or overlaps.
SDL_Rect SnapRect(float left, float top, float width, float height) {
    const int x0 = Round(left), y0 = Round(top);
    return SDL_Rect{x0, y0, Round(left + width) - x0, Round(top + height) - y0};
}

void SplitLines(const std::string& text, std::vector<std::string>& lines) {
    lines.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(text.substr(start));
            return;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
}

// Software copies that are scaled and blended only take the direct blitters with nearest sampling,
// while turning is only smooth with linear sampling. A texture's mode is read when queued copies run, so
// changing it means running what is queued first.
void SetSoftwareScaleMode(SDL_Renderer* renderer, SDL_Texture* texture, bool turned) {
    const SDL_ScaleMode wanted = turned ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode current = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current != wanted) {
        SDL_RenderFlush(renderer);
        SDL_SetTextureScaleMode(texture, wanted);
    }
}

} // namespace

SdlRenderer::SdlRenderer(SdlPlatform& platform, std::shared_ptr<SdlFonts> fonts, SdlRendererLimits limits)
    : platform_(platform)
    , renderer_(platform.renderer())
    , software_(platform.headless() || platform.rendererName() == "software")
    , fonts_(fonts ? std::move(fonts) : std::make_shared<SdlFonts>())
    , sprites_(limits.spriteTextures, limits.spriteBytes)
    , texts_(limits.textTextures, limits.textBytes)
    , idleFrames_(limits.idleFrames) {
    if (!renderer_) {
        Debug::LogError("SdlRenderer: the platform has no renderer; nothing will be drawn");
        return;
    }
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pixel) {
        SDL_FillRect(pixel, nullptr, 0xffffffffu);
        white_ = Upload(pixel);
        SDL_FreeSurface(pixel);
    }
    RasteriseInBackground(!platform.headless());
}

void SdlRenderer::RasteriseInBackground(bool on) {
    if (on && !worker_) {
        worker_ = std::make_unique<SdlRasterWorker>();
    } else if (!on && worker_) {
        worker_->Wait();
        TakeFinishedRasters();
        worker_.reset();
    }
}

SdlRenderer::~SdlRenderer() {
    worker_.reset();
    // Textures belong to the SDL_Renderer and must go before it does.
    sprites_.Clear();
    texts_.Clear();
    if (white_) {
        SDL_DestroyTexture(white_);
    }
    if (frameTexture_) {
        SDL_DestroyTexture(frameTexture_);
    }
}

std::shared_ptr<const TextMeasurer> SdlRenderer::textMeasurer() const {
    return fonts_;
}

void SdlRenderer::FlushCaches() {
    sprites_.Clear();
    texts_.Clear();
    sizesSeen_.clear();
    rasterSizes_.clear();
    newRasters_.clear();
    standIns_.clear();
    if (frameTexture_) {
        SDL_DestroyTexture(frameTexture_);
        frameTexture_ = nullptr;
    }
    invalid_ = true;
}

bool SdlRenderer::pending() const {
    return drewProvisional_ || (worker_ && worker_->busy());
}

SdlRenderer::Stats SdlRenderer::stats() const {
    Stats s;
    s.spriteTextures = sprites_.size();
    s.spriteBytes = sprites_.bytes();
    s.textTextures = texts_.size();
    s.textBytes = texts_.bytes();
    s.rasterisations = rasterisations_;
    s.textRenders = textRenders_;
    s.itemsDrawn = itemsDrawn_;
    s.pixelsRedrawn = pixelsRedrawn_;
    s.framesDrawn = framesDrawn_;
    s.framesSkipped = framesSkipped_;
    return s;
}

int SdlRenderer::BucketSize(float pixels) {
    const int px = std::max(1, static_cast<int>(std::ceil(std::min(pixels, 1e6f))));
    const int step = px > LARGE_SIZE ? LARGE_SIZE_BUCKET : SIZE_BUCKET;
    return (px + step - 1) / step * step;
}

int SdlRenderer::MaxRasterSize() {
    if (maxRasterSize_ > 0) {
        return maxRasterSize_;
    }
    SDL_RendererInfo info;
    int limit = MAX_RASTER_SIZE;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) {
            limit = std::min(limit, info.max_texture_width);
        }
        if (info.max_texture_height > 0) {
            limit = std::min(limit, info.max_texture_height);
        }
    }
    maxRasterSize_ = limit;
    return limit;
}

void SdlRenderer::LogOnce(const std::string& key, const std::string& message) {
    if (logged_.emplace(key, true).second) {
        Debug::LogError(message);
    }
}

namespace {
char OPAQUE_MARK;

// SDL_image rasterises SVG pictures as ABGR8888 (RGBA bytes). Swapping red and blue in place makes them
// ARGB8888 without a second full-size copy on the way to the texture.
void SwapRedAndBlue(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
        }
    }
}

// `surface` holds ARGB8888 pixels (whatever its format says).
bool IsOpaque(SDL_Surface* surface) {
    // The outermost ring is left out: rasterising at a fractional scale softens the edge pixels of
    // even a full-bleed picture.
    for (int y = 1; y + 1 < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 1; x + 1 < surface->w; ++x) {
            if ((row[x] >> 24) != 0xff) {
                return false;
            }
        }
    }
    return true;
}
} // namespace

SDL_Texture* SdlRenderer::Upload(void* surfacePtr) {
    auto* surface = static_cast<SDL_Surface*>(surfacePtr);
    SDL_Surface* converted = nullptr;
    // One pixel format throughout: the software renderer's copies into its ARGB8888 target then take the
    // direct blitters.
    if (surface->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_MUSTLOCK(surface)) {
        SwapRedAndBlue(surface);
    } else if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface)) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) {
            return nullptr;
        }
        surface = converted;
    }
    const bool opaque = IsOpaque(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             surface->w, surface->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (converted) {
        SDL_FreeSurface(converted);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Remembered on the texture: an opaque picture drawn untinted in alpha needs no blending,
        // which saves the software renderer most of a full-screen background's cost.
        SDL_SetTextureUserData(texture, opaque ? &OPAQUE_MARK : nullptr);
        if (software_) {
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        }
    }
    return texture;
}

std::shared_ptr<const std::vector<char>> SdlRenderer::FileBytes(const std::string& file) {
    auto it = fileBytes_.find(file);
    if (it == fileBytes_.end()) {
        std::shared_ptr<const std::vector<char>> data;
        if (auto bytes = ReadFileBytes(file); bytes && !bytes->empty()) {
            data = std::make_shared<const std::vector<char>>(bytes->begin(), bytes->end());
        }
        it = fileBytes_.emplace(file, std::move(data)).first;
        fileSince_[file] = frame_;
    }
    return it->second;
}

bool SdlRenderer::StableSize(const std::string& key) {
    auto [it, fresh] = sizesSeen_.try_emplace(key);
    SizeSeen& seen = it->second;
    if (fresh) {
        seen.frame = frame_;
        return false;
    }
    if (seen.frame != frame_) {
        seen.stable = seen.frame + 1 == frame_;
        seen.frame = frame_;
    }
    return seen.stable;
}

SdlRenderer::Texture SdlRenderer::SpriteTexture(const Sprite& sprite, float drawnWidth, float drawnHeight) {
    const std::string file = sprite.file.string();
    if (file.empty()) {
        LogOnce("nofile|" + sprite.name, "SdlRenderer: sprite '" + sprite.name + "' has no file");
        return {};
    }
    const bool svg = IsSvg(sprite.file);
    if (!svg) {
        const std::string key = file + "|native";
        if (const auto* hit = sprites_.Find(key)) {
            return {hit->texture, hit->width, hit->height};
        }
        const auto bytes = PictureBytes(sprite, key);
        return bytes ? Rasterise(file, key, *bytes, 0, 0) : Texture{};
    }

    const int limit = MaxRasterSize();
    int w = std::clamp(Round(drawnWidth), 1, limit);
    int h = std::clamp(Round(drawnHeight), 1, limit);
    auto keyOf = [&file](int kw, int kh) {
        return file + '|' + std::to_string(kw) + 'x' + std::to_string(kh);
    };
    std::string key = keyOf(w, h);
    if (const auto* hit = sprites_.Find(key)) {
        StableSize(key);
        return {hit->texture, hit->width, hit->height};
    }
    // A picture first met in this frame gets its size at once; after that, a size not drawn in the last
    // frame is on the move.
    auto since = fileSince_.find(file);
    const bool firstSight = since == fileSince_.end() || since->second == frame_;
    bool standIn = false;
    if (!StableSize(key) && !firstSight) {
        // Either way the frame shows a stand-in, and the next frame draws again to put the real size in.
        provisional_ = true;
        standIn = true;
        const Texture near = NearestRaster(file, w, h);
        if (near.texture && near.width * NEAR_SIZE >= w && w * NEAR_SIZE >= near.width &&
            near.height * NEAR_SIZE >= h && h * NEAR_SIZE >= near.height) {
            return near;
        }
        w = std::min(BucketSize(drawnWidth), limit);
        h = std::min(BucketSize(drawnHeight), limit);
        key = keyOf(w, h);
        if (const auto* hit = sprites_.Find(key)) {
            return {hit->texture, hit->width, hit->height};
        }
    }
    if (standIn) {
        standIns_.insert(key);
    } else {
        standIns_.erase(key);
    }
    const auto bytes = PictureBytes(sprite, key);
    if (!bytes) {
        return {};
    }
    std::string notDrawable;
    float declaredW = 0, declaredH = 0;
    if (!SvgRoot::ReadSize(std::string_view(bytes->data(), bytes->size()), declaredW, declaredH,
                           notDrawable)) {
        // SDL_image would try anyway, and leaks a little on every file it cannot find a size in.
        LogOnce("load|" + file, "SdlRenderer: cannot draw picture " + file + ": " + notDrawable);
        sprites_.Insert(key, nullptr, 0, 0);
        return {};
    }
    if (worker_ &&
        (w * h >= LARGE_RASTER_PIXELS || rasterMsThisFrame_ >= RASTER_BUDGET_MS || worker_->InHand(key))) {
        return RasteriseLater(sprite, key, w, h);
    }
    return Rasterise(file, key, *bytes, w, h);
}

std::shared_ptr<const std::vector<char>> SdlRenderer::PictureBytes(const Sprite& sprite,
                                                                   const std::string& key) {
    const std::string file = sprite.file.string();
    auto bytes = FileBytes(file);
    if (!bytes) {
        LogOnce("read|" + file,
                "SdlRenderer: cannot read picture " + file + " (sprite '" + sprite.name + "')");
        sprites_.Insert(key, nullptr, 0, 0);
    }
    return bytes;
}

SdlRenderer::Texture SdlRenderer::Rasterise(const std::string& file, const std::string& key,
                                            const std::vector<char>& bytes, int w, int h) {
    const bool svg = w > 0;
    const std::uint64_t start = SDL_GetPerformanceCounter();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = nullptr;
    if (rw) {
        surface = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
    }
    ++rasterisations_;
    SDL_Texture* texture = nullptr;
    if (surface) {
        texture = Upload(surface);
        SDL_FreeSurface(surface);
    }
    rasterMsThisFrame_ += 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start) /
                          static_cast<double>(SDL_GetPerformanceFrequency());
    if (!texture) {
        LogOnce("load|" + file, "SdlRenderer: cannot draw picture " + file + ": " + IMG_GetError());
        sprites_.Insert(key, nullptr, 0, 0);
        return {};
    }
    return Keep(file, key, texture);
}

SdlRenderer::Texture SdlRenderer::Keep(const std::string& file, const std::string& key,
                                       SDL_Texture* texture) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const auto* entry = sprites_.Insert(key, texture, tw, th);
    if (!IsSvg(file)) {
        return {entry->texture, entry->width, entry->height};
    }
    // Filed under the size the key asks for: the picture keeps its shape inside it, so the texture may
    // be narrower or lower than that.
    int kw = 0, kh = 0;
    if (std::sscanf(key.c_str() + key.rfind('|') + 1, "%dx%d", &kw, &kh) == 2) {
        auto& sizes = rasterSizes_[file];
        if (std::find(sizes.begin(), sizes.end(), std::pair{kw, kh}) == sizes.end()) {
            sizes.emplace_back(kw, kh);
        }
    }
    if (std::find(newRasters_.begin(), newRasters_.end(), file) == newRasters_.end()) {
        newRasters_.push_back(file);
    }
    return {entry->texture, entry->width, entry->height};
}

void SdlRenderer::DropStandIns(const DrawList& list, std::vector<Painted>& painted) {
    if (newRasters_.empty()) {
        return;
    }
    // A picture with a new raster may have others on the screen that this frame did not draw: they are
    // measured, which marks what they show as used; its stand-ins nothing used are done with. Rasters of
    // sizes it was drawn at stay (a pulse comes back to them) until they have been idle for long.
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (item.kind == DrawKind::Sprite && item.sprite && painted[i].measured != frame_ &&
            std::find(newRasters_.begin(), newRasters_.end(), item.sprite->file.string()) !=
                newRasters_.end()) {
            painted[i] = Measure(item);
        }
    }
    for (const std::string& file : newRasters_) {
        auto& sizes = rasterSizes_[file];
        for (auto s = sizes.begin(); s != sizes.end();) {
            const std::string key = file + '|' + std::to_string(s->first) + 'x' + std::to_string(s->second);
            const bool gone =
                standIns_.contains(key) ? sprites_.EvictIfIdle(key, 1) : !sprites_.Contains(key);
            if (gone) {
                standIns_.erase(key);
                s = sizes.erase(s);
            } else {
                ++s;
            }
        }
    }
    newRasters_.clear();
}

SdlRenderer::Texture SdlRenderer::NearestRaster(const std::string& file, int w, int h) {
    auto it = rasterSizes_.find(file);
    if (it == rasterSizes_.end()) {
        return {};
    }
    Texture best;
    double bestDistance = 0;
    auto& sizes = it->second;
    for (auto s = sizes.begin(); s != sizes.end();) {
        const SdlTextureCache::Entry* hit =
            sprites_.Find(file + '|' + std::to_string(s->first) + 'x' + std::to_string(s->second));
        if (!hit || !hit->texture) {
            s = sizes.erase(s); // evicted since
            continue;
        }
        const double distance = std::fabs(std::log(static_cast<double>(s->first) / w)) +
                                std::fabs(std::log(static_cast<double>(s->second) / h));
        if (!best.texture || distance < bestDistance) {
            best = {hit->texture, hit->width, hit->height};
            bestDistance = distance;
        }
        ++s;
    }
    return best;
}

SdlRenderer::Texture SdlRenderer::RasteriseLater(const Sprite& sprite, const std::string& key, int w, int h) {
    const std::string file = sprite.file.string();
    const auto bytes = FileBytes(file);
    worker_->Request(key, bytes, w, h);
    if (const Texture near = NearestRaster(file, w, h); near.texture) {
        return near;
    }
    // Nothing of the picture yet: a small raster now, blurred up for a frame or two.
    const float k = static_cast<float>(PLACEHOLDER_SIZE) / static_cast<float>(std::max(w, h));
    const int pw = std::max(1, Round(static_cast<float>(w) * std::min(1.0f, k)));
    const int ph = std::max(1, Round(static_cast<float>(h) * std::min(1.0f, k)));
    const std::string small = file + '|' + std::to_string(pw) + 'x' + std::to_string(ph);
    if (const auto* hit = sprites_.Find(small)) {
        return {hit->texture, hit->width, hit->height};
    }
    standIns_.insert(small);
    const Texture placeholder = Rasterise(file, small, *bytes, pw, ph);
    if (placeholder.texture && !software_) {
        SDL_SetTextureScaleMode(placeholder.texture, SDL_ScaleModeLinear);
    }
    return placeholder;
}

void SdlRenderer::TakeFinishedRasters() {
    if (!worker_) {
        return;
    }
    for (SdlRasterWorker::Finished& done : worker_->TakeFinished()) {
        const std::string file = done.key.substr(0, done.key.rfind('|'));
        SDL_Texture* texture = nullptr;
        if (done.surface) {
            texture = Upload(done.surface);
            SDL_FreeSurface(done.surface);
        }
        ++rasterisations_;
        if (!texture) {
            LogOnce("load|" + file, "SdlRenderer: cannot draw picture " + file);
            sprites_.Insert(done.key, nullptr, 0, 0);
            continue;
        }
        Keep(file, done.key, texture);
        // The frame on the screen shows a stand-in where this goes.
        invalid_ = true;
    }
}

SdlRenderer::Texture SdlRenderer::GlyphRun(const std::string& font, int pixelSize, int outline,
                                           const std::string& text) {
    const std::string key =
        fonts_->FileFor(font) + '|' + std::to_string(pixelSize) + '|' + std::to_string(outline) + '|' + text;
    if (const auto* hit = texts_.Find(key)) {
        return {hit->texture, hit->width, hit->height};
    }
    TTF_Font* f = fonts_->Font(font, static_cast<float>(pixelSize), outline);
    if (!f) {
        LogOnce("font|" + font, "SdlRenderer: no font to draw '" + font + "' with; its texts are not drawn");
        return {};
    }
    ++textRenders_;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = nullptr;
    if (surface) {
        texture = Upload(surface);
        SDL_FreeSurface(surface);
    }
    if (!texture) {
        LogOnce("run|" + font,
                std::string("SdlRenderer: cannot render text in '") + font + "': " + TTF_GetError());
        texts_.Insert(key, nullptr, 0, 0);
        return {};
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const auto* entry = texts_.Insert(key, texture, tw, th);
    return {entry->texture, entry->width, entry->height};
}

PixelRect SdlRenderer::ClipOf(const Rect& clip) const {
    const PixelRect snapped{Round(clip.x), Round(clip.y), Round(clip.x + clip.width),
                            Round(clip.y + clip.height)};
    return snapped.Intersect(region_);
}

bool SdlRenderer::ApplyClip(const Rect& clip) {
    const PixelRect r = ClipOf(clip);
    if (r.empty()) {
        return false;
    }
    currentClip_ = r;
    if (clipSet_ && r == lastClip_) {
        return true;
    }
    const SDL_Rect sdl{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    SDL_RenderSetClipRect(renderer_, &sdl);
    clipSet_ = true;
    lastClip_ = r;
    return true;
}

bool SdlRenderer::EnsureFrameTarget() {
    // Headless the target surface keeps the frame, and so does the software renderer's window surface;
    // an accelerated renderer's back buffer does not survive a present.
    if (platform_.headless() || software_) {
        return true;
    }
    if (frameTexture_ && frameWidth_ == outputWidth_ && frameHeight_ == outputHeight_) {
        return true;
    }
    if (frameTexture_) {
        SDL_DestroyTexture(frameTexture_);
    }
    frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      outputWidth_, outputHeight_);
    invalid_ = true;
    if (!frameTexture_) {
        LogOnce("frame", std::string("SdlRenderer: no texture to keep the frame in (") + SDL_GetError() +
                             "); every frame is drawn whole");
        return false;
    }
    SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
    frameWidth_ = outputWidth_;
    frameHeight_ = outputHeight_;
    return true;
}

void SdlRenderer::WindowLost() {
    // A kept texture still holds the frame; a window surface that was made anew does not.
    if (!frameTexture_) {
        invalid_ = true;
    }
}

bool SdlRenderer::Render(const DrawList& list) {
    if (!renderer_) {
        return false;
    }
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    TakeFinishedRasters();
    const bool kept = EnsureFrameTarget();
    const bool resized = outputWidth_ != lastOutputWidth_ || outputHeight_ != lastOutputHeight_;
    // The last frame borrowed rasters for sizes on the move; if they have stopped, they get their own
    // (the items that borrowed are drawn again).
    const bool settle = drewProvisional_;
    if (!invalid_ && !resized && kept && !settle && list == last_) {
        ++framesSkipped_;
        return false;
    }
    provisional_ = false;
    ++frame_;
    ++framesDrawn_;
    rasterMsThisFrame_ = 0;
    itemsDrawn_ = 0;
    pixelsRedrawn_ = 0;
    const PixelRect screen{0, 0, outputWidth_, outputHeight_};
    region_ = screen;

    // Where every item paints: carried over for the items that did not change, worked out for the rest;
    // the areas the changed ones cover, before and now, are what gets drawn.
    std::vector<Painted> painted(list.items.size());
    DamageRegion damage(screen);
    bool whole = invalid_ || resized || !kept;
    if (!whole) {
        const ListMatch match = MatchLists(last_.items, list.items);
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            if (match.before[i] != ListMatch::NONE) {
                painted[i] = lastPainted_[match.before[i]];
                // An item left standing is not drawn, so now and then it is measured again, which marks
                // its textures used before they could pass for a screen left behind. One that borrowed
                // a raster is drawn again with its own.
                const bool borrowed = painted[i].provisional;
                if (borrowed || (idleFrames_ > 0 && painted[i].measured + idleFrames_ / 2 <= frame_)) {
                    const Painted again = Measure(list.items[i]);
                    if (borrowed || !(again.bounds == painted[i].bounds)) {
                        damage.Add(painted[i].bounds);
                        damage.Add(again.bounds);
                    }
                    painted[i] = again;
                }
            } else {
                painted[i] = Measure(list.items[i]);
                damage.Add(painted[i].bounds);
            }
        }
        for (std::size_t gone : match.gone) {
            damage.Add(lastPainted_[gone].bounds);
        }
        // Most of the screen: one pass over all of it costs less than several over parts.
        whole = damage.area() * 10 >= screen.area() * 7;
    } else {
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            painted[i] = Measure(list.items[i]);
        }
    }

    if (frameTexture_) {
        SDL_SetRenderTarget(renderer_, frameTexture_);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
    if (whole) {
        DrawRegion(list, painted, screen);
    } else {
        for (const PixelRect& r : damage.rects()) {
            DrawRegion(list, painted, r);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
    if (frameTexture_) {
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    region_ = screen;

    DropStandIns(list, painted);
    sprites_.EndFrame();
    texts_.EndFrame();
    sprites_.DropIdle(idleFrames_);
    texts_.DropIdle(idleFrames_);
    if (frame_ % 64 == 0) {
        for (auto it = sizesSeen_.begin(); it != sizesSeen_.end();) {
            it = it->second.frame + 2 < frame_ ? sizesSeen_.erase(it) : std::next(it);
        }
    }
    last_ = list;
    lastPainted_ = std::move(painted);
    lastOutputWidth_ = outputWidth_;
    lastOutputHeight_ = outputHeight_;
    invalid_ = !kept; // without a kept frame, the next one is drawn whole again
    drewProvisional_ = provisional_;
    return true;
}

void SdlRenderer::DrawRegion(const DrawList& list, std::vector<Painted>& painted, const PixelRect& region) {
    region_ = region;
    pixelsRedrawn_ += region.area();
    // The topmost item that covers the whole region with opaque pixels hides everything under it.
    std::size_t first = list.items.size();
    while (first > 0 && !painted[first - 1].cover.Contains(region)) {
        --first;
    }
    if (first == 0) {
        ApplyClip(Rect(static_cast<float>(region.x0), static_cast<float>(region.y0),
                       static_cast<float>(region.x1 - region.x0), static_cast<float>(region.y1 - region.y0)));
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        const SDL_Rect r{region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0};
        SDL_RenderFillRect(renderer_, &r);
    } else {
        --first;
    }
    for (std::size_t i = first; i < list.items.size(); ++i) {
        if (!painted[i].bounds.Overlaps(region) || !ApplyClip(list.items[i].clip)) {
            continue;
        }
        const bool before = provisional_;
        provisional_ = false;
        DrawOne(list.items[i]);
        painted[i].provisional = painted[i].provisional || provisional_;
        provisional_ = provisional_ || before;
        ++itemsDrawn_;
    }
}

void SdlRenderer::DrawOne(const DrawItem& item) {
    if (!(item.color.a > 0) || !(item.size.x > 0) || !(item.size.y > 0)) {
        return;
    }
    switch (item.kind) {
    case DrawKind::SolidRect:
        DrawSolid(item);
        break;
    case DrawKind::Sprite:
        DrawSprite(item);
        break;
    case DrawKind::Text:
        DrawText(item);
        break;
    }
}

SdlRenderer::Painted SdlRenderer::Measure(const DrawItem& item) {
    measured_ = {};
    const bool before = provisional_;
    provisional_ = false;
    const PixelRect saved = region_;
    region_ = PixelRect{0, 0, outputWidth_, outputHeight_};
    currentClip_ = ClipOf(item.clip);
    if (!currentClip_.empty()) {
        measuring_ = true;
        DrawOne(item);
        measuring_ = false;
    }
    region_ = saved;
    measured_.measured = frame_;
    measured_.provisional = provisional_;
    provisional_ = provisional_ || before;
    return measured_;
}

namespace {
// One pixel more all round: linear filtering and rounding may reach a pixel past the exact edges.
constexpr int PAINT_MARGIN = 1;
} // namespace

void SdlRenderer::Fill(const SDL_Rect& rect) {
    if (measuring_) {
        measured_.bounds = measured_.bounds.Unite(
            PixelRect{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h}.Intersect(currentClip_));
        return;
    }
    SDL_RenderFillRect(renderer_, &rect);
}

void SdlRenderer::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst) {
    const PixelRect whole{dst.x, dst.y, dst.x + dst.w, dst.y + dst.h};
    const PixelRect visible = whole.Intersect(currentClip_);
    if (measuring_) {
        measured_.bounds = measured_.bounds.Unite(visible);
        return;
    }
    const PixelRect surface{0, 0, outputWidth_, outputHeight_};
    if (software_ && src && (src->w != dst.w || src->h != dst.h) && !visible.empty() &&
        (visible != whole || !surface.Contains(whole))) {
        // The software renderer scales a copy that reaches off the surface into a scratch surface of
        // the whole destination first: a background larger than the screen, or a small stand-in blown
        // up to it, would cost a full-size scaling (and its memory) every frame. Only the texels that
        // show are copied, and the few at the surface's edges apart from the rest, so what reaches off
        // the surface is never more than a texel wide.
        const double kx = static_cast<double>(src->w) / dst.w, ky = static_cast<double>(src->h) / dst.h;
        const int u0 = src->x + static_cast<int>(std::floor((visible.x0 - whole.x0) * kx));
        const int u1 = src->x + std::min(src->w, static_cast<int>(std::ceil((visible.x1 - whole.x0) * kx)));
        const int v0 = src->y + static_cast<int>(std::floor((visible.y0 - whole.y0) * ky));
        const int v1 = src->y + std::min(src->h, static_cast<int>(std::ceil((visible.y1 - whole.y0) * ky)));
        // Texel edges in pixels: the destination follows whole texels exactly, so the picture stays put.
        auto x = [&](int u) { return whole.x0 + static_cast<int>(std::lround((u - src->x) / kx)); };
        auto y = [&](int v) { return whole.y0 + static_cast<int>(std::lround((v - src->y) / ky)); };
        int ua = u0, ub = u1, va = v0, vb = v1;
        while (ua < u1 && x(ua) < surface.x0)
            ++ua;
        while (ub > ua && x(ub) > surface.x1)
            --ub;
        while (va < v1 && y(va) < surface.y0)
            ++va;
        while (vb > va && y(vb) > surface.y1)
            --vb;
        const int us[4] = {u0, ua, ub, u1}, vs[4] = {v0, va, vb, v1};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const SDL_Rect part{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
                const SDL_Rect onScreen{x(us[col]), y(vs[row]), x(us[col + 1]) - x(us[col]),
                                        y(vs[row + 1]) - y(vs[row])};
                if (part.w > 0 && part.h > 0 && onScreen.w > 0 && onScreen.h > 0) {
                    SDL_RenderCopy(renderer_, texture, &part, &onScreen);
                }
            }
        }
        return;
    }
    SDL_RenderCopy(renderer_, texture, src, &dst);
}

void SdlRenderer::CopyEx(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                         const SDL_FPoint* pivot, int flip) {
    if (measuring_) {
        // The corners turned about the pivot (SDL turns clockwise, y down).
        const float px = dst.x + (pivot ? pivot->x : dst.w / 2), py = dst.y + (pivot ? pivot->y : dst.h / 2);
        const double rad = angle * 3.14159265358979323846 / 180.0;
        const auto c = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const auto& [qx, qy] :
             {std::pair{dst.x, dst.y}, std::pair{dst.x + dst.w, dst.y}, std::pair{dst.x, dst.y + dst.h},
              std::pair{dst.x + dst.w, dst.y + dst.h}}) {
            const float x = px + c * (qx - px) - sn * (qy - py), y = py + sn * (qx - px) + c * (qy - py);
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
        measured_.bounds =
            measured_.bounds.Unite(PixelRect::Around(x0, y0, x1, y1, PAINT_MARGIN).Intersect(currentClip_));
        return;
    }
    SDL_RenderCopyExF(renderer_, texture, src, &dst, angle, pivot, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::NoteCover(const SDL_Rect& rect) {
    if (measuring_) {
        const PixelRect r =
            PixelRect{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h}.Intersect(currentClip_);
        if (r.area() > measured_.cover.area()) {
            measured_.cover = r;
        }
    }
}

void SdlRenderer::Present() {
    if (!renderer_) {
        return;
    }
    if (frameTexture_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipSet_ = false;
        SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::DrawSolid(const DrawItem& item) {
    const Color& c = item.color;
    SDL_FRect dst{item.center.x - item.size.x / 2, item.center.y - item.size.y / 2, item.size.x, item.size.y};
    SDL_FPoint pivot{item.size.x / 2, item.size.y / 2};
    if (!FitCopy(outputWidth_, outputHeight_, dst, nullptr, pivot, item.rotation, SDL_FLIP_NONE)) {
        return;
    }
    if (item.rotation == 0) {
        SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        const SDL_Rect r = SnapRect(dst.x, dst.y, dst.w, dst.h);
        if (Channel(c.a) == 255) {
            NoteCover(r);
        }
        Fill(r);
        return;
    }
    if (!white_) {
        return;
    }
    SDL_SetTextureColorMod(white_, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(white_, Channel(c.a));
    CopyEx(white_, nullptr, dst, item.rotation, &pivot, SDL_FLIP_NONE);
}

void SdlRenderer::DrawSprite(const DrawItem& item) {
    if (!item.sprite) {
        return;
    }
    const Sprite& sprite = *item.sprite;
    const bool sliced = !item.slice.empty();
    float rasterW = 0, rasterH = 0;
    if (sliced) {
        // The corners must come out at the slice's scale, so the whole picture is rasterised at it.
        rasterW = sprite.widthPx * item.sliceScale;
        rasterH = sprite.heightPx * item.sliceScale;
    } else {
        const float fw = item.source.width > 0 ? item.source.width : 1;
        const float fh = item.source.height > 0 ? item.source.height : 1;
        rasterW = item.size.x / fw;
        rasterH = item.size.y / fh;
    }
    if (!(rasterW > 0) || !(rasterH > 0)) {
        return;
    }
    const Texture tex = SpriteTexture(sprite, rasterW, rasterH);
    if (!tex.texture) {
        return;
    }
    const Color& c = item.color;
    SDL_SetTextureColorMod(tex.texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(tex.texture, Channel(c.a));
    const bool opaque =
        SDL_GetTextureUserData(tex.texture) == &OPAQUE_MARK && Channel(c.a) == 255 && item.rotation == 0;
    SDL_SetTextureBlendMode(tex.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (sliced) {
        if (opaque) {
            NoteCover(SnapRect(item.center.x - item.size.x / 2, item.center.y - item.size.y / 2, item.size.x,
                               item.size.y));
        }
        DrawSliced(item, tex);
        return;
    }
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    SDL_Rect src{Round(item.source.x * tw), Round(item.source.y * th), 0, 0};
    src.w = std::max(1, Round((item.source.x + item.source.width) * tw) - src.x);
    src.h = std::max(1, Round((item.source.y + item.source.height) * th) - src.y);
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_FRect dst{item.center.x - item.size.x / 2, item.center.y - item.size.y / 2, item.size.x, item.size.y};
    SDL_FPoint pivot{item.size.x / 2, item.size.y / 2};
    if (!FitCopy(outputWidth_, outputHeight_, dst, &src, pivot, item.rotation, flip)) {
        return;
    }
    if (item.rotation == 0 && flip == 0) {
        if (software_) {
            SetSoftwareScaleMode(renderer_, tex.texture, false);
        }
        const SDL_Rect snapped = SnapRect(dst.x, dst.y, dst.w, dst.h);
        if (opaque) {
            NoteCover(snapped);
        }
        Copy(tex.texture, &src, snapped);
        return;
    }
    if (software_) {
        SetSoftwareScaleMode(renderer_, tex.texture, item.rotation != 0);
    }
    CopyEx(tex.texture, &src, dst, item.rotation, &pivot, flip);
}

void SdlRenderer::DrawSliced(const DrawItem& item, const Texture& tex) {
    const Sprite& sprite = *item.sprite;
    const float kx = static_cast<float>(tex.width) / std::max(1.0f, sprite.widthPx);
    const float ky = static_cast<float>(tex.height) / std::max(1.0f, sprite.heightPx);
    const SliceBorder& s = item.slice;
    // Source bands in texels: left, middle, right; top, middle, bottom (the texture is y down).
    const float sx[4] = {0, s.left * kx, static_cast<float>(tex.width) - s.right * kx,
                         static_cast<float>(tex.width)};
    const float sy[4] = {0, s.top * ky, static_cast<float>(tex.height) - s.bottom * ky,
                         static_cast<float>(tex.height)};
    float left = s.left * item.sliceScale, right = s.right * item.sliceScale;
    float top = s.top * item.sliceScale, bottom = s.bottom * item.sliceScale;
    // A quad smaller than its borders shrinks the borders, keeping their proportion.
    if (left + right > item.size.x && left + right > 0) {
        const float k = item.size.x / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > item.size.y && top + bottom > 0) {
        const float k = item.size.y / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float x0 = item.center.x - item.size.x / 2, y0 = item.center.y - item.size.y / 2;
    const float x3 = x0 + item.size.x, y3 = y0 + item.size.y;
    // Destination bands for each source band; a mirrored quad takes them in the other order.
    float dx[3][2], dy[3][2];
    const float bandW[3] = {left, item.size.x - left - right, right};
    const float bandH[3] = {top, item.size.y - top - bottom, bottom};
    float cursor = item.flipX ? x3 : x0;
    for (int i = 0; i < 3; ++i) {
        if (item.flipX) {
            dx[i][1] = cursor;
            cursor -= bandW[i];
            dx[i][0] = cursor;
        } else {
            dx[i][0] = cursor;
            cursor += bandW[i];
            dx[i][1] = cursor;
        }
    }
    cursor = item.flipY ? y3 : y0;
    for (int i = 0; i < 3; ++i) {
        if (item.flipY) {
            dy[i][1] = cursor;
            cursor -= bandH[i];
            dy[i][0] = cursor;
        } else {
            dy[i][0] = cursor;
            cursor += bandH[i];
            dy[i][1] = cursor;
        }
    }
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    if (software_) {
        SetSoftwareScaleMode(renderer_, tex.texture, item.rotation != 0);
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{Round(sx[col]), Round(sy[row]), Round(sx[col + 1]) - Round(sx[col]),
                         Round(sy[row + 1]) - Round(sy[row])};
            const float w = dx[col][1] - dx[col][0], h = dy[row][1] - dy[row][0];
            if (src.w <= 0 || src.h <= 0 || !(w > 0) || !(h > 0)) {
                continue;
            }
            SDL_FRect dst{dx[col][0], dy[row][0], w, h};
            // Every patch turns about the quad's centre, so the nine stay joined.
            SDL_FPoint pivot{item.center.x - dst.x, item.center.y - dst.y};
            if (!FitCopy(outputWidth_, outputHeight_, dst, &src, pivot, item.rotation, flip)) {
                continue;
            }
            if (item.rotation == 0 && flip == 0) {
                Copy(tex.texture, &src, SnapRect(dst.x, dst.y, dst.w, dst.h));
            } else {
                CopyEx(tex.texture, &src, dst, item.rotation, &pivot, flip);
            }
        }
    }
}

void SdlRenderer::DrawRun(SDL_Texture* texture, float x, float y, float w, float h, const DrawItem& item,
                          Color color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a * item.color.a));
    SDL_Rect src{0, 0, static_cast<int>(w), static_cast<int>(h)};
    // Glyph runs are drawn at their own size; whole-pixel positions keep them sharp.
    const bool upright = item.rotation == 0;
    SDL_FRect dst{upright ? static_cast<float>(Round(x)) : x, upright ? static_cast<float>(Round(y)) : y, w,
                  h};
    SDL_FPoint pivot{item.center.x - dst.x, item.center.y - dst.y};
    if (!FitCopy(outputWidth_, outputHeight_, dst, &src, pivot, item.rotation, SDL_FLIP_NONE)) {
        return;
    }
    if (software_) {
        SetSoftwareScaleMode(renderer_, texture, !upright);
    }
    if (upright) {
        const SDL_Rect snapped{Round(dst.x), Round(dst.y), Round(dst.w), Round(dst.h)};
        Copy(texture, &src, snapped);
        return;
    }
    CopyEx(texture, &src, dst, item.rotation, &pivot, SDL_FLIP_NONE);
}

void SdlRenderer::DrawText(const DrawItem& item) {
    if (item.text.empty()) {
        return;
    }
    const int size = SdlFonts::PixelSizeOf(item.pixelSize);
    const float lineHeight =
        item.lineHeight > 0 ? item.lineHeight : fonts_->LineHeight(item.font, static_cast<float>(size));
    SplitLines(item.text, lines_);
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());
    const float quadLeft = item.center.x - item.size.x / 2, quadTop = item.center.y - item.size.y / 2;
    float blockTop = quadTop;
    if (item.valign == VerticalAlign::Middle) {
        blockTop = item.center.y - blockHeight / 2;
    } else if (item.valign == VerticalAlign::Bottom) {
        blockTop = quadTop + item.size.y - blockHeight;
    }
    const int outline =
        item.outlineWidth > 0 && item.outlineColor.a > 0 ? std::max(1, Round(item.outlineWidth)) : 0;
    const bool shadow = (item.shadowOffset.x != 0 || item.shadowOffset.y != 0) && item.shadowColor.a > 0;
    Color tint = item.color;
    tint.a = 1; // the item's alpha is applied once in DrawRun, to every layer alike
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string& line = lines_[i];
        if (line.empty()) {
            continue;
        }
        const Texture run = GlyphRun(item.font, size, 0, line);
        if (!run.texture) {
            continue;
        }
        const float w = static_cast<float>(run.width), h = static_cast<float>(run.height);
        float x = quadLeft;
        if (item.align == TextAlignment::Center) {
            x = item.center.x - w / 2;
        } else if (item.align == TextAlignment::Right) {
            x = quadLeft + item.size.x - w;
        }
        const float y = blockTop + lineHeight * static_cast<float>(i) + (lineHeight - h) / 2;
        Texture outlined;
        if (outline > 0) {
            outlined = GlyphRun(item.font, size, outline, line);
        }
        const float o = static_cast<float>(outline);
        if (shadow) {
            const float sx = x + item.shadowOffset.x, sy = y + item.shadowOffset.y;
            if (outlined.texture) {
                DrawRun(outlined.texture, sx - o, sy - o, static_cast<float>(outlined.width),
                        static_cast<float>(outlined.height), item, item.shadowColor);
            } else {
                DrawRun(run.texture, sx, sy, w, h, item, item.shadowColor);
            }
        }
        if (outlined.texture) {
            DrawRun(outlined.texture, x - o, y - o, static_cast<float>(outlined.width),
                    static_cast<float>(outlined.height), item, item.outlineColor);
        }
        DrawRun(run.texture, x, y, w, h, item, tint);
    }
}

bool SdlRenderer::CaptureFrame(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    width = height = 0;
    pixels.clear();
    if (!renderer_) {
        Debug::LogError("SdlRenderer: no renderer to read a frame from");
        return false;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) {
        Debug::LogError("SdlRenderer: the screen has no size to capture");
        return false;
    }
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    if (worker_ && worker_->busy()) {
        // A screenshot shows the pictures themselves, not what stands in for them while they are made.
        worker_->Wait();
        const DrawList list = last_;
        Render(list);
    }
    SDL_Texture* target = nullptr;
    bool kept = false;
    if (!platform_.headless() && frameTexture_ && frameWidth_ == w && frameHeight_ == h) {
        kept = SDL_SetRenderTarget(renderer_, frameTexture_) == 0;
    }
    if (!platform_.headless() && !kept) {
        target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (target && SDL_SetRenderTarget(renderer_, target) == 0) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipSet_ = false;
            DrawRegion(last_, lastPainted_, PixelRect{0, 0, w, h});
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipSet_ = false;
            region_ = PixelRect{0, 0, w, h};
        } else {
            Debug::LogWarning("SdlRenderer: no off-screen target (", SDL_GetError(),
                              "); the screenshot reads the window as it is");
            if (target) {
                SDL_DestroyTexture(target);
                target = nullptr;
            }
        }
    }
    const int ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    if (target || kept) {
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    if (target) {
        SDL_DestroyTexture(target);
    }
    if (ok != 0) {
        Debug::LogError("SdlRenderer: cannot read the frame back: ", SDL_GetError());
        pixels.clear();
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    if (!CaptureFrame(pixels, w, h)) {
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Debug::LogError("SdlRenderer: screenshot ", file.string(), " failed: ", SDL_GetError());
        return false;
    }
    // The file is closed here, not by SDL_image, which ignores what closing says: a full disk often only
    // shows when the last buffered bytes go out.
    SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb");
    if (!out) {
        SDL_FreeSurface(surface);
        Debug::LogError("SdlRenderer: cannot write screenshot ", file.string(), ": ", SDL_GetError());
        return false;
    }
    const int written = IMG_SavePNG_RW(surface, out, 0);
    const std::string writeError = written != 0 ? IMG_GetError() : "";
    const int closed = SDL_RWclose(out);
    SDL_FreeSurface(surface);
    if (written != 0 || closed != 0) {
        Debug::LogError("SdlRenderer: cannot write screenshot ", file.string(), ": ",
                        written != 0 ? writeError : std::string(SDL_GetError()));
        return false;
    }
    return true;
}

} // namespace wb
