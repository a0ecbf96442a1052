#pragma once

#include "engine/render/TextMeasurer.h"

namespace wb {

// Every character `advance` × the size wide, lines `lineHeight` × the size apart, whatever the font.
// Glyphs are one size high, centred in the line box, with the baseline `descent` × the size above
// their bottom; every visible character stands `capHeight` × the size tall on the baseline. Close
// enough to the game's fonts for layout logic, and exact enough for tests to reason about.
class ApproximateTextMeasurer : public TextMeasurer {
public:
    float advance = 0.55f;
    float lineHeight = 1.2f;
    float capHeight = 0.7f;
    float descent = 0.2f;

    float LineWidth(std::string_view line, const std::string& font, float pixelSize) const override;
    float LineHeight(const std::string& font, float pixelSize) const override;
    std::optional<InkSpan> LineInk(std::string_view line, const std::string& font,
                                   float pixelSize) const override;
};

} // namespace wb
