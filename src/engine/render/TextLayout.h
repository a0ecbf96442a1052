#pragma once

#include <string>
#include <string_view>

namespace wb {

class TextMeasurer;

// A text broken into lines and measured: what world texts, UI texts and the draw list share.
struct TextBlock {
    std::string lines; // the text with a '\n' between lines
    int lineCount = 0;
    float width = 0;      // the widest line
    float height = 0;     // lineHeight × lineCount
    float lineHeight = 0; // from one line's top to the next's
    float pixelSize = 0;  // the size it was laid out at
    // What the lines show (see InkSpan), in pixels down from the block's top: from the top of the
    // tallest glyph of any line to the lowest baseline. The whole block when nothing shows.
    float inkTop = 0;
    float inkBottom = 0;

    // How far down to move the block so that what it shows, rather than its line boxes, is centred
    // where the block's middle was: what vertically centred texts are placed by.
    float InkCentreOffset() const { return height / 2 - (inkTop + inkBottom) / 2; }
};

// Line breaking and best fit, in the pixels of whatever size it is asked for.
class TextLayout {
public:
    // Breaks at '\n' and, when wrapWidth > 0, between words so no line is wider than wrapWidth; a
    // word wider than that on its own is broken between characters. lineSpacing scales the measurer's
    // line height.
    static TextBlock Layout(std::string_view text, const std::string& font, float pixelSize, float wrapWidth,
                            float lineSpacing, const TextMeasurer& measurer);

    // The largest whole size from minSize to maxSize whose layout fits the box (wrapped at its width
    // when wrap is set); minSize when none does.
    static TextBlock BestFit(std::string_view text, const std::string& font, int minSize, int maxSize,
                             float boxWidth, float boxHeight, bool wrap, float lineSpacing,
                             const TextMeasurer& measurer);
};

} // namespace wb
