#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wb {

// The part of a line that shows, in pixels down from the top of its line box (the box LineHeight
// tall that the renderer centres a line's glyphs in): from the top of the tallest glyph down to the
// baseline. Descenders hang below it and are not counted, so "Play" and "PLAY" sit alike; a line
// whose glyphs all float above the baseline (a dash) ends at its lowest glyph.
struct InkSpan {
    float top = 0;
    float bottom = 0;
};

// Sizes of text as the back end will draw it. The SDL back end answers from the real fonts; headless
// runs and tests use ApproximateTextMeasurer. Wrapping, alignment and text bounds all ask the
// measurer of the current run (RenderSystem::textMeasurer()).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width in pixels of one line (no line breaks) in the game font at the pixel size.
    virtual float LineWidth(std::string_view line, const std::string& font, float pixelSize) const = 0;
    // Distance in pixels from one line's top to the next line's top.
    virtual float LineHeight(const std::string& font, float pixelSize) const = 0;
    // What one line draws (see InkSpan); none for a line with nothing to show (empty, only spaces).
    virtual std::optional<InkSpan> LineInk(std::string_view line, const std::string& font,
                                           float pixelSize) const = 0;
};

} // namespace wb
