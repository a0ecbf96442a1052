#pragma once

#include <string>
#include <string_view>

namespace wb {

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
};

} // namespace wb
