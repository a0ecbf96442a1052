/*
 * Checks how an SVG picture's size is found from its root tag. Read() passes over what may stand
 * before the tag and gives the root, or nothing and an error text; Size() then tells whether the
 * root names a usable size. Two tables keep these steps apart: a root without a size is still a
 * readable root, while the second table holds texts that Read() refuses.
 */
#include "engine/render/SvgRoot.h"

#include <gtest/gtest.h>

namespace wb {
namespace {

// How the root tag's size is read from what drawing tools write, and what makes a file no SVG.
TEST(SvgRootTest, ReadsTheSizeFromWhatToolsWrite) {
    // An inch is 72 points, so 72pt and 1in both come to 96. A view box gives its third and fourth
    // numbers, parted by spaces or a comma: 0 0 30,15 is 30 × 15. The svg tag of 1 × 1 inside the
    // doctype's entity must not be taken for the root.
    const struct {
        const char* name;
        std::string text;
        float width, height; // 0: no usable size
    } cases[] = {
        {"plain", R"(<svg width="128" height="64">)", 128, 64},
        {"declaration, comment, doctype and byte order mark",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- made by hand > not a tag -->\n"
         "<!DOCTYPE svg [ <!ENTITY a \"<svg width='1' height='1'>\"> ]>\n<svg width='20px' height='10px'>",
         20, 10},
        {"spaces around the equals sign, self-closing", "<svg\n\twidth = \"3\"\theight= '4'/>", 3, 4},
        {"absolute units at 96 per inch", R"(<svg width="1in" height="72pt">)", 96, 96},
        {"relative units fall back to the view box", R"(<svg width="100%" height="2em" viewBox="0 0 30,15">)",
         30, 15},
        {"only a view box", R"(<svg viewBox="-5 -5 40 20">)", 40, 20},
        {"a width alone is no size", R"(<svg width="40">)", 0, 0},
        {"zero, negative and not a number", R"(<svg width="0" height="-3" viewBox="0 0 nan 5">)", 0, 0},
        {"a view box too short", R"(<svg viewBox="0 0 10">)", 0, 0},
        {"a namesake attribute is not the width", R"(<svg data-width="9" stroke-width="2" height="5">)", 0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto root = SvgRoot::Read(c.text, error);
        ASSERT_TRUE(root.has_value()) << error;
        float w = 0, h = 0;
        EXPECT_EQ(root->Size(w, h), c.width > 0);
        if (c.width > 0) {
            EXPECT_FLOAT_EQ(w, c.width);
            EXPECT_FLOAT_EQ(h, c.height);
        }
    }
}

TEST(SvgRootTest, TextWithoutAReadableSvgRootSaysWhy) {
    // The value alone fills the cap, so the tag around it must exceed it. That tag is otherwise
    // well formed, which leaves its length as the reason to refuse it.
    const std::string longValue(SvgRoot::MAX_TAG_BYTES, 'x');
    const struct {
        const char* name;
        std::string text;
        // A part of the error text, not the whole of it.
        const char* why;
    } cases[] = {
        {"empty", "", "no <svg> element"},
        {"another element first", "<html><svg width='1' height='1'>", "<html>"},
        {"a longer name", "<svgx width='1'>", "<svgx>"},
        {"text first", "hello <svg>", "no <svg> element"},
        {"an unclosed comment", "<!-- <svg width='1' height='1'>", "ends inside its header"},
        {"an unclosed tag", "<svg width='1'", "not closed"},
        {"an unclosed value", "<svg width='1>", "not closed"},
        {"a value without quotes", "<svg width=1>", "without quotes"},
        {"an attribute without a value", "<svg hidden width='1'>", "malformed"},
        {"a tag past the cap", "<svg data='" + longValue + "' width='1' height='1'>", "longer than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(SvgRoot::Read(c.text, error).has_value());
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

} // namespace
} // namespace wb
