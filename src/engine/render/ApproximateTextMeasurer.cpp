/*
 * Estimates text sizes from fixed proportions of the pixel size, ignoring the font argument, so
 * each character counts as equally wide.
 */
#include "engine/render/ApproximateTextMeasurer.h"

namespace wb {

float ApproximateTextMeasurer::LineWidth(std::string_view line, const std::string&, float pixelSize) const {
    // Characters, not bytes: continuation bytes of UTF-8 take no room of their own.
    size_t characters = 0;
    for (const char c : line) {
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u)
            ++characters;
    }
    return static_cast<float>(characters) * advance * pixelSize;
}

float ApproximateTextMeasurer::LineHeight(const std::string&, float pixelSize) const {
    return lineHeight * pixelSize;
}

std::optional<InkSpan> ApproximateTextMeasurer::LineInk(std::string_view line, const std::string&,
                                                        float pixelSize) const {
    if (line.find_first_not_of(" \t") == std::string_view::npos)
        return std::nullopt;
    // Half the extra line height goes above the glyphs. With lineHeight 1.2, descent 0.2 and
    // capHeight 0.7 at 20 pixels, the baseline is at 18 and the ink starts at 4.
    const float glyphTop = (lineHeight - 1) * pixelSize / 2;
    const float baseline = glyphTop + (1 - descent) * pixelSize;
    return InkSpan{baseline - capHeight * pixelSize, baseline};
}

} // namespace wb
