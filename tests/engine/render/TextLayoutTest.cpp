#include "engine/render/TextLayout.h"
#include "engine/render/ApproximateTextMeasurer.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

// With advance 1 and size 1 a character is exactly one pixel wide, so widths read as character counts.
struct WrapCase {
    std::string text;
    float width;
    std::string lines;
};

TEST(TextLayoutTest, WrapsBetweenWordsAndBreaksWordsTooLongForALine) {
    ApproximateTextMeasurer m;
    m.advance = 1;
    m.lineHeight = 2;
    const std::vector<WrapCase> cases = {
        {"swipe letters to form a word", 0, "swipe letters to form a word"},
        {"swipe letters to form a word", 13, "swipe letters\nto form a\nword"},
        {"swipe letters to form a word", 100, "swipe letters to form a word"},
        {"unscrambled", 4, "unsc\nramb\nled"},
        {"a unscrambled b", 6, "a\nunscra\nmbled\nb"},
        {"line one\nline two", 0, "line one\nline two"},
        {"line one\n\nline two", 5, "line\none\n\nline\ntwo"},
        {"", 10, ""},
        {"é é é", 3, "é é\né"}, // characters, not bytes
    };
    for (const WrapCase& c : cases) {
        const TextBlock b = TextLayout::Layout(c.text, "UI", 1, c.width, 1, m);
        EXPECT_EQ(b.lines, c.lines) << "\"" << c.text << "\" at " << c.width;
        int count = 1;
        for (char ch : b.lines)
            count += ch == '\n';
        EXPECT_EQ(b.lineCount, count);
        EXPECT_FLOAT_EQ(b.height, 2.0f * static_cast<float>(count));
        if (c.width > 0) {
            EXPECT_LE(b.width, c.width) << c.text;
        }
    }
}

TEST(TextLayoutTest, BestFitTakesTheLargestSizeThatFitsAndTheSmallestOtherwise) {
    ApproximateTextMeasurer m; // 0.55 per character, 1.2 per line
    // "CARROTS" is 7 × 0.55 = 3.85 per pixel of size: 100 px wide fits size 25, not 26.
    TextBlock b = TextLayout::BestFit("CARROTS", "Title", 10, 60, 100, 100, false, 1, m);
    EXPECT_FLOAT_EQ(b.pixelSize, 25);
    // The height limits it instead: 1.2 × size ≤ 24 gives 20.
    b = TextLayout::BestFit("CARROTS", "Title", 10, 60, 100, 24, false, 1, m);
    EXPECT_FLOAT_EQ(b.pixelSize, 20);
    // Nothing fits: the minimum, as large as it is.
    b = TextLayout::BestFit("CARROTS", "Title", 30, 60, 10, 10, false, 1, m);
    EXPECT_FLOAT_EQ(b.pixelSize, 30);
    // Wrapping lets a longer text grow onto more lines.
    b = TextLayout::BestFit("one two three", "UI", 8, 80, 60, 200, true, 1, m);
    EXPECT_GT(b.lineCount, 1);
    EXPECT_LE(b.width, 60);
    EXPECT_LE(b.height, 200);
}

} // namespace
