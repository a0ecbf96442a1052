#pragma once

#include "engine/render/TextMeasurer.h"

#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace wb {

class MappedFile;

// The game's fonts through SDL_ttf, and the text measurer layout uses, so what is laid out is what is
// drawn. Fonts come from the font map (assets/fonts.txt):
//
//     Name = /path/primary.ttf | /path/fall-back.ttf   # '#' starts a comment
//
// The first readable file of a line is the font. A name the map does not know draws as "UI", and
// without "UI" as any font the map has, then as DejaVu Sans Bold; only with no font at all are texts
// left undrawn (and measured by an estimate, so layout still works). Open fonts are kept per
// (file, pixel size, outline), the least recently used closed beyond a bound.
class SdlFonts : public TextMeasurer {
public:
    static constexpr int MAX_OPEN_FONTS = 16;
    static constexpr int MIN_PIXEL_SIZE = 1;
    static constexpr int MAX_PIXEL_SIZE = 512;

    SdlFonts();
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Reads the font map file; false, with a logged error, when it cannot be read. Relative paths in
    // it are taken from the map's folder.
    bool LoadMap(const std::filesystem::path& file);
    // The same from text already read; `origin` names it in messages and is the folder for relative
    // paths.
    void LoadMapText(const std::string& text, const std::filesystem::path& origin);

    // True when SDL_ttf started and at least one font file is readable.
    bool available() const;
    // The file a game font name draws with after the fall-backs; empty when there is none.
    std::string FileFor(const std::string& name) const;
    // The open font for the name at a pixel size (rounded, held to the limits), drawn with an outline
    // of `outline` pixels when that is above 0. Null when there is no font. Valid until the next
    // MAX_OPEN_FONTS other fonts are asked for.
    _TTF_Font* Font(const std::string& name, float pixelSize, int outline = 0) const;
    static int PixelSizeOf(float pixelSize);
    std::size_t openFontCount() const { return open_.size(); }

    // --- TextMeasurer --------------------------------------------------------------------------------
    float LineWidth(std::string_view line, const std::string& font, float pixelSize) const override;
    float LineHeight(const std::string& font, float pixelSize) const override;
    // From the glyphs' own metrics, placed as SDL_ttf places them in a line's picture (which grows
    // above the ascent for glyphs taller than it, such as accented capitals); none without a font.
    std::optional<InkSpan> LineInk(std::string_view line, const std::string& font,
                                   float pixelSize) const override;

private:
    struct OpenFont {
        std::string key;
        _TTF_Font* font = nullptr;
    };

    // Layout's questions answered once per (file, pixel size, line): best fit asks at many sizes, and a
    // window being resized asks again every frame.
    static constexpr std::size_t MAX_MEASURED = 8192;
    std::string MeasureKey(std::string_view line, const std::string& font, float pixelSize) const;
    template <class T>
    static void Remember(std::unordered_map<std::string, T>& cache, std::string key, T value);
    float MeasureWidth(std::string_view line, const std::string& font, float pixelSize) const;
    std::optional<InkSpan> MeasureInk(std::string_view line, const std::string& font, float pixelSize) const;
    const MappedFile* Bytes(const std::string& file) const;
    static bool Readable(const std::filesystem::path& file);

    bool ttfStarted_ = false;
    std::map<std::string, std::string> files_; // game font name -> file
    std::string firstFile_;                    // the first font the map gave, for unknown names without "UI"
    std::string builtInFile_;                  // DejaVu Sans Bold when it is installed
    // Font files, mapped once: every size and outline of a face opens from the same bytes, and only the
    // parts of a face that are used take memory.
    mutable std::map<std::string, std::shared_ptr<const MappedFile>> bytes_;
    mutable std::list<OpenFont> open_; // most recently used first
    mutable std::unordered_map<std::string, std::list<OpenFont>::iterator> openByKey_;
    mutable std::set<std::string> warned_;
    mutable std::string scratch_;
    mutable std::unordered_map<std::string, float> widths_, lineHeights_;
    mutable std::unordered_map<std::string, std::optional<InkSpan>> inks_;
};

} // namespace wb
