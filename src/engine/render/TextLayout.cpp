/*
 * Breaks text into lines that fit a width and measures the resulting block. Layout cuts the text
 * at '\n' and hands each paragraph to a Breaker, which appends finished lines to the shared
 * TextBlock; the total height and the ink extent follow once the line count is known. BestFit runs
 * Layout at several sizes to find the largest that fits. Every width and height comes from the
 * caller's measurer.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/TextMeasurer.h"

#include <algorithm>

namespace wb {

namespace {

// Steps over one UTF-8 character by passing its continuation bytes (binary 10xxxxxx), so a cut
// never lands inside one: from 0 in "é" it returns 2. Called at the end of the text it returns
// size + 1, which stops the loop in SplitLongWord.
size_t NextCharacter(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0u) == 0x80u)
        ++i;
    return i;
}

struct Breaker {
    const std::string& font;
    float size;
    float wrapWidth;
    const TextMeasurer& measurer;
    TextBlock& block;

    float Width(std::string_view s) const { return measurer.LineWidth(s, font, size); }

    void Emit(std::string_view line) {
        // Tests the line count rather than whether `lines` is empty, so a leading blank line still
        // gets its separator.
        if (block.lineCount > 0)
            block.lines += '\n';
        block.lines.append(line);
        block.width = std::max(block.width, Width(line));
        ++block.lineCount;
    }

    // A word too wide for a line of its own: as many characters per line as fit, at least one.
    std::string_view SplitLongWord(std::string_view word) {
        // Emits the full lines and returns the rest, which the caller goes on filling. With a wrap
        // width of 50 and characters 20 wide, "abcde" emits "ab" and "cd" and returns "e".
        while (Width(word) > wrapWidth) {
            size_t cut = NextCharacter(word, 0);
            for (size_t next = NextCharacter(word, cut); next <= word.size();
                 next = NextCharacter(word, next)) {
                if (Width(word.substr(0, next)) > wrapWidth)
                    break;
                cut = next;
                if (next == word.size())
                    break;
            }
            // A single character wider than the wrap width is returned whole, as it cannot be
            // split further.
            if (cut >= word.size())
                break;
            Emit(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        return word;
    }

    void Paragraph(std::string_view para) {
        if (wrapWidth <= 0) {
            Emit(para);
            return;
        }
        std::string line;
        bool any = false;
        size_t i = 0;
        // The `<=` gives an empty paragraph one pass with an empty word, so blank lines survive.
        // Repeated spaces likewise yield empty words and are kept within a line.
        while (i <= para.size()) {
            size_t end = para.find(' ', i);
            if (end == std::string_view::npos)
                end = para.size();
            std::string_view word = para.substr(i, end - i);
            i = end + 1;
            // `any` is needed because an empty `line` may already hold an empty first word, whose
            // following space must be kept.
            if (!any) {
                line.assign(SplitLongWord(word));
                any = true;
                continue;
            }
            std::string candidate = line;
            candidate += ' ';
            candidate.append(word);
            if (Width(candidate) <= wrapWidth) {
                line.swap(candidate);
            } else {
                // The space at the break goes into neither line.
                Emit(line);
                line.assign(SplitLongWord(word));
            }
        }
        Emit(line);
    }
};

// The renderer centres each line's glyphs in its line box, which lineSpacing may have made taller
// than the measurer's own.
void MeasureInk(TextBlock& block, const std::string& font, const TextMeasurer& measurer) {
    // Half the extra line height, negative when lineSpacing is below 1. With a measured height of
    // 20 and a lineHeight of 30 it is 5, so the second line's glyph box starts at 35.
    const float inset = (block.lineHeight - measurer.LineHeight(font, block.pixelSize)) / 2;
    bool any = false;
    size_t start = 0;
    for (int i = 0; i < block.lineCount; ++i) {
        size_t end = block.lines.find('\n', start);
        if (end == std::string::npos)
            end = block.lines.size();
        const std::string_view line = std::string_view(block.lines).substr(start, end - start);
        start = end + 1;
        const auto ink = measurer.LineInk(line, font, block.pixelSize);
        if (!ink)
            continue;
        const float boxTop = block.lineHeight * static_cast<float>(i) + inset;
        block.inkTop = any ? std::min(block.inkTop, boxTop + ink->top) : boxTop + ink->top;
        block.inkBottom = any ? std::max(block.inkBottom, boxTop + ink->bottom) : boxTop + ink->bottom;
        any = true;
    }
    if (!any) {
        block.inkTop = 0;
        block.inkBottom = block.height;
    }
}

} // namespace

TextBlock TextLayout::Layout(std::string_view text, const std::string& font, float pixelSize, float wrapWidth,
                             float lineSpacing, const TextMeasurer& measurer) {
    TextBlock block;
    block.pixelSize = pixelSize;
    block.lineHeight = measurer.LineHeight(font, pixelSize) * lineSpacing;
    Breaker breaker{font, pixelSize, wrapWidth, measurer, block};
    size_t start = 0;
    while (true) {
        // A trailing '\n' leaves an empty last paragraph, so "a\n" has two lines, and empty text
        // has one.
        const size_t end = text.find('\n', start);
        breaker.Paragraph(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    block.height = block.lineHeight * static_cast<float>(block.lineCount);
    // Must come after the height is set, which MeasureInk falls back on when no line has ink.
    MeasureInk(block, font, measurer);
    return block;
}

TextBlock TextLayout::BestFit(std::string_view text, const std::string& font, int minSize, int maxSize,
                              float boxWidth, float boxHeight, bool wrap, float lineSpacing,
                              const TextMeasurer& measurer) {
    // Sizes start at 1, and a maximum below the minimum is raised to it.
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    const auto layoutAt = [&](int size) {
        return Layout(text, font, static_cast<float>(size), wrap ? boxWidth : 0, lineSpacing, measurer);
    };
    const auto fits = [&](const TextBlock& b) {
        // The small slack keeps rounding from rejecting a block that exactly fills the box.
        return b.width <= boxWidth + 0.01f && b.height <= boxHeight + 0.01f;
    };
    TextBlock best = layoutAt(minSize);
    if (!fits(best))
        return best;
    int lo = minSize, hi = maxSize;
    // Binary search in which `lo` fits and `best` holds its layout. It relies on smaller sizes
    // fitting whenever a larger one does.
    while (lo < hi) {
        // Rounds up so that each pass shrinks the range: from 10 and 11 it tries 11, where
        // rounding down would try 10 forever.
        const int mid = lo + (hi - lo + 1) / 2;
        TextBlock b = layoutAt(mid);
        if (fits(b)) {
            lo = mid;
            best = std::move(b);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

} // namespace wb
