/*
 * Finds the file behind a font name, opens it with SDL_ttf at whole pixel sizes and measures lines
 * for layout. FileFor turns a name into a path, Bytes maps that file and Font opens it from
 * memory, keeping a limited number of recently used fonts. Widths, heights and ink spans are
 * cached by path, size and text, so loading another font map does not leave wrong answers behind.
 * The mapped bytes must outlive the open fonts that read from them.
 */
#include "engine/sdl/SdlFonts.h"

#include "engine/Log.h"
#include "engine/MappedFile.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace wb {

namespace {

// Tried in order; the first readable one is the last resort of FileFor.
const char* const BUILT_IN_FONTS[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Used only when no font file exists at all, so layout still has sizes to work with.
constexpr float ESTIMATED_ADVANCE = 0.55f;
constexpr float ESTIMATED_LINE_HEIGHT = 1.2f;

// The next code point of UTF-8 text from byte i, moving i past it; U+FFFD for a byte that starts none.
Uint32 NextCodePoint(std::string_view s, size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    // The top bits of the first byte tell how many more follow: 110 one, 1110 two, 11110 three.
    // Other bytes from 0x80 up cannot start a character.
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x6  ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    if (extra < 0)
        return 0xFFFD;
    // The mask keeps the payload bits of the first byte. For C3 A9 it is 0x1F, leaving 3; shifted
    // by 6 and joined with 0x29 that gives U+00E9.
    Uint32 code = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so the next call starts with it and no
        // good character is lost.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0u) != 0x80u)
            return 0xFFFD;
        code = (code << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    return code;
}

std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return "";
    }
    const auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

} // namespace

SdlFonts::SdlFonts() {
    if (TTF_Init() == 0) {
        ttfStarted_ = true;
    } else {
        Debug::LogError("SdlFonts: SDL_ttf did not start (", TTF_GetError(), "); texts are not drawn");
    }
    for (const char* file : BUILT_IN_FONTS) {
        if (Readable(file)) {
            builtInFile_ = file;
            break;
        }
    }
}

SdlFonts::~SdlFonts() {
    // Fonts are closed before TTF_Quit, and while bytes_ still holds the data they read.
    for (OpenFont& f : open_) {
        TTF_CloseFont(f.font);
    }
    open_.clear();
    openByKey_.clear();
    if (ttfStarted_) {
        TTF_Quit();
    }
}

bool SdlFonts::Readable(const std::filesystem::path& file) {
    // The error_code form reports a missing or forbidden path as false instead of throwing.
    // Opening the file afterwards tests that it can really be read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    return in.good();
}

bool SdlFonts::LoadMap(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Debug::LogError("SdlFonts: cannot read the font map ", file.string(),
                        "; texts use the built-in font");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Bad lines inside the map are logged and skipped, so they do not turn the result into false.
    LoadMapText(text.str(), file);
    return true;
}

// Reads one font per line and keeps the first readable file of its chain. With `UI = a.ttf |
// b.ttf` and only b.ttf present, UI maps to b.ttf in the map's folder. A # cuts off the rest of
// its line, even within a path. When a name comes twice, the later line that finds a file wins.
void SdlFonts::LoadMapText(const std::string& text, const std::filesystem::path& origin) {
    const std::filesystem::path folder = origin.parent_path();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const auto hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        line = Trim(line);
        if (line.empty()) {
            continue;
        }
        const auto eq = line.find('=');
        // A line without '=' gets an empty name, so it ends in the same error as one that has
        // nothing before the '='.
        const std::string name = eq == std::string::npos ? "" : Trim(line.substr(0, eq));
        if (name.empty()) {
            Debug::LogError("SdlFonts: ", origin.string(), ":", number, ": expected 'Name = file | file'");
            continue;
        }
        std::istringstream chain(line.substr(eq + 1));
        std::string candidate;
        std::string chosen;
        while (std::getline(chain, candidate, '|')) {
            candidate = Trim(candidate);
            if (candidate.empty()) {
                continue;
            }
            std::filesystem::path path(candidate);
            // Relative paths start from the map's folder, not from the working directory.
            if (path.is_relative()) {
                path = folder / path;
            }
            if (Readable(path)) {
                chosen = path.string();
                break;
            }
        }
        if (chosen.empty()) {
            Debug::LogWarning("SdlFonts: no file of font '", name, "' is readable; it draws as 'UI'");
            continue;
        }
        files_[name] = chosen;
        // Remembered for FileFor, which falls back on it when the map has no 'UI'.
        if (firstFile_.empty()) {
            firstFile_ = chosen;
        }
    }
}

bool SdlFonts::available() const {
    return ttfStarted_ && (!firstFile_.empty() || !builtInFile_.empty());
}

// Looks for the name itself, then 'UI', then the first font the map could resolve, then the
// built-in file. The result is empty when none of these exists.
std::string SdlFonts::FileFor(const std::string& name) const {
    auto it = files_.find(name);
    if (it != files_.end()) {
        return it->second;
    }
    // The insert succeeds once per name, so a text drawn every frame warns at most once.
    if (!name.empty() && warned_.insert(name).second && !files_.empty()) {
        Debug::LogWarning("SdlFonts: unknown font '", name, "'; drawing it as 'UI'");
    }
    it = files_.find("UI");
    if (it != files_.end()) {
        return it->second;
    }
    return firstFile_.empty() ? builtInFile_ : firstFile_;
}

// Rounds to a whole pixel within the limits, so 17.6 and 18.2 both give 18 and share an open font
// and cached measures. NaN and infinity have no useful rounding and take the minimum.
int SdlFonts::PixelSizeOf(float pixelSize) {
    if (!std::isfinite(pixelSize)) {
        return MIN_PIXEL_SIZE;
    }
    return std::clamp(static_cast<int>(std::lround(pixelSize)), MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
}

const MappedFile* SdlFonts::Bytes(const std::string& file) const {
    auto it = bytes_.find(file);
    if (it != bytes_.end()) {
        return it->second.get();
    }
    std::shared_ptr<const MappedFile> data = MappedFile::Open(file);
    if (!data) {
        Debug::LogError("SdlFonts: cannot read font file ", file);
    }
    // A failure is stored too, as null, so a broken file is neither tried nor logged again. bytes_
    // keeps ownership; callers get a plain pointer.
    bytes_[file] = data;
    return data.get();
}

_TTF_Font* SdlFonts::Font(const std::string& name, float pixelSize, int outline) const {
    if (!ttfStarted_) {
        return nullptr;
    }
    const std::string file = FileFor(name);
    if (file.empty()) {
        return nullptr;
    }
    const int size = PixelSizeOf(pixelSize);
    outline = std::clamp(outline, 0, size);
    // The outline belongs in the key because it is set on the font object itself: the same file
    // and size with another outline needs its own TTF_Font.
    const std::string key = file + '|' + std::to_string(size) + '|' + std::to_string(outline);
    auto found = openByKey_.find(key);
    if (found != openByKey_.end()) {
        // Moves the font to the front as the most recently used. Splicing keeps list iterators
        // valid, so openByKey_ needs no update.
        open_.splice(open_.begin(), open_, found->second);
        return found->second->font;
    }
    const MappedFile* data = Bytes(file);
    if (!data) {
        return nullptr;
    }
    // The stream reads the mapped bytes in place, without a copy. The 1 passed below hands the
    // stream to SDL_ttf, which closes it even when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(data->bytes().data(), static_cast<int>(data->bytes().size()));
    // At 72 dpi SDL_ttf's point size is the em size in pixels.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!font) {
        const std::string error = TTF_GetError();
        // The prefix keeps these entries apart from the unknown font names stored in the same set.
        if (warned_.insert("open|" + file).second) {
            Debug::LogError("SdlFonts: cannot open font ", file, ": ", error);
        }
        return nullptr;
    }
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    open_.push_front(OpenFont{key, font});
    openByKey_[key] = open_.begin();
    // Closes the least recently used fonts from the back. A pointer returned by an earlier call
    // may die here, so it must not be kept across calls to Font.
    while (open_.size() > static_cast<std::size_t>(MAX_OPEN_FONTS)) {
        TTF_CloseFont(open_.back().font);
        openByKey_.erase(open_.back().key);
        open_.pop_back();
    }
    return font;
}

// Builds a key such as `/fonts/a.ttf|18|Hello`. Using the path rather than the name lets two names
// of one file share results.
std::string SdlFonts::MeasureKey(std::string_view line, const std::string& font, float pixelSize) const {
    std::string key = FileFor(font);
    key.append(1, '|').append(std::to_string(PixelSizeOf(pixelSize))).append(1, '|').append(line);
    return key;
}

template <class T>
void SdlFonts::Remember(std::unordered_map<std::string, T>& cache, std::string key, T value) {
    // Layout asks for the same few texts at many sizes (best fit, a window being resized); the bound
    // keeps a long run from growing it for good.
    if (cache.size() >= MAX_MEASURED) {
        cache.clear();
    }
    cache.emplace(std::move(key), std::move(value));
}

float SdlFonts::LineWidth(std::string_view line, const std::string& font, float pixelSize) const {
    if (line.empty()) {
        return 0;
    }
    std::string key = MeasureKey(line, font, pixelSize);
    if (auto it = widths_.find(key); it != widths_.end()) {
        return it->second;
    }
    const float width = MeasureWidth(line, font, pixelSize);
    // The key was built before measuring and is moved into the cache only now, after its last use.
    Remember(widths_, std::move(key), width);
    return width;
}

float SdlFonts::MeasureWidth(std::string_view line, const std::string& font, float pixelSize) const {
    TTF_Font* f = Font(font, pixelSize);
    if (!f) {
        // A rough guess from the byte count: 10 bytes at 20 pixels give 10 * 0.55 * 20 = 110. A
        // character of two bytes counts twice.
        return static_cast<float>(line.size()) * ESTIMATED_ADVANCE * pixelSize;
    }
    // SDL_ttf wants text that ends in a zero byte, which a string_view does not promise; reusing
    // scratch_ can spare an allocation per call.
    scratch_.assign(line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0) {
        return static_cast<float>(line.size()) * ESTIMATED_ADVANCE * pixelSize;
    }
    return static_cast<float>(w);
}

float SdlFonts::LineHeight(const std::string& font, float pixelSize) const {
    std::string key = MeasureKey({}, font, pixelSize);
    if (auto it = lineHeights_.find(key); it != lineHeights_.end()) {
        return it->second;
    }
    TTF_Font* f = Font(font, pixelSize);
    const float height = f ? static_cast<float>(TTF_FontLineSkip(f)) : ESTIMATED_LINE_HEIGHT * pixelSize;
    // An estimate is not cached, so lineHeights_ holds only heights read from a font.
    if (f) {
        Remember(lineHeights_, std::move(key), height);
    }
    return height;
}

std::optional<InkSpan> SdlFonts::LineInk(std::string_view line, const std::string& font,
                                         float pixelSize) const {
    if (line.empty()) {
        return std::nullopt;
    }
    std::string key = MeasureKey(line, font, pixelSize);
    if (auto it = inks_.find(key); it != inks_.end()) {
        return it->second;
    }
    const std::optional<InkSpan> ink = MeasureInk(line, font, pixelSize);
    // An empty result is cached as well, so a line of nothing but spaces is not measured again.
    Remember(inks_, std::move(key), ink);
    return ink;
}

std::optional<InkSpan> SdlFonts::MeasureInk(std::string_view line, const std::string& font,
                                            float pixelSize) const {
    TTF_Font* f = Font(font, pixelSize);
    if (!f) {
        return std::nullopt;
    }
    // Heights above the baseline: the tallest glyph's top and the lowest glyph's bottom.
    int highest = 0, lowest = 0;
    bool any = false;
    for (size_t i = 0; i < line.size();) {
        const Uint32 code = NextCodePoint(line, i);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        // Blanks, glyphs without metrics and glyphs with an empty box leave no ink and must not
        // stretch the span.
        if (code == ' ' || code == '\t' ||
            TTF_GlyphMetrics32(f, code, &minX, &maxX, &minY, &maxY, &advance) != 0 || maxY <= minY) {
            continue;
        }
        // The first inked glyph sets both ends instead of being compared with 0; otherwise a lone
        // dash would seem to reach down to the baseline.
        highest = any ? std::max(highest, maxY) : maxY;
        lowest = any ? std::min(lowest, minY) : minY;
        any = true;
    }
    if (!any) {
        return std::nullopt;
    }
    scratch_.assign(line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0) {
        return std::nullopt;
    }
    const int ascent = TTF_FontAscent(f);
    // Centres the text picture of height h in the line. With a line skip of 24 and h 22 it starts
    // 1 pixel down.
    const float pictureTop = (static_cast<float>(TTF_FontLineSkip(f)) - static_cast<float>(h)) / 2;
    // A glyph taller than the ascent pushes the baseline down by the excess. With pictureTop 1,
    // ascent 18 and highest 14 the baseline is at 19 and the ink starts at 5; with highest 20 it
    // is at 21 and the ink starts at 1. The bottom stops at the baseline when glyphs hang below
    // it, so descenders do not count.
    const float baseline = pictureTop + static_cast<float>(ascent + std::max(0, highest - ascent));
    return InkSpan{baseline - static_cast<float>(highest),
                   baseline - static_cast<float>(std::max(0, lowest))};
}

} // namespace wb
