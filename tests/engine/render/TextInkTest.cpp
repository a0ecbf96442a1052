#include "engine/render/ApproximateTextMeasurer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace wb::test {
namespace {

// Size 10, lines 20 apart: glyphs 10 high from y 5 of each line box, baseline at 13, capitals 7 tall.
ApproximateTextMeasurer Measurer() {
    ApproximateTextMeasurer m;
    m.lineHeight = 2;
    m.capHeight = 0.7f;
    m.descent = 0.2f;
    return m;
}

struct InkCase {
    std::string text;
    float lineSpacing;
    float inkTop, inkBottom; // pixels from the block's top
};

TEST(TextInkTest, TheBlockKnowsWhatItsLinesShow) {
    const ApproximateTextMeasurer m = Measurer();
    const std::vector<InkCase> cases = {
        {"HAT", 1, 6, 13},
        {"HAT\nDOG", 1, 6, 33},
        {"HAT\n", 1, 6, 13},        // an empty last line shows nothing
        {"\nDOG", 1, 26, 33},       // nor an empty first one
        {"HAT\nDOG", 1.5f, 11, 48}, // taller line boxes, each line's glyphs centred in its own
        {"   ", 1, 0, 20},          // nothing shows: the whole block
        {"", 1, 0, 20},
    };
    for (const InkCase& c : cases) {
        const TextBlock b = TextLayout::Layout(c.text, "UI", 10, 0, c.lineSpacing, m);
        EXPECT_NEAR(b.inkTop, c.inkTop, 1e-4f) << "\"" << c.text << "\"";
        EXPECT_NEAR(b.inkBottom, c.inkBottom, 1e-4f) << "\"" << c.text << "\"";
        EXPECT_NEAR(b.InkCentreOffset(), b.height / 2 - (c.inkTop + c.inkBottom) / 2, 1e-4f) << c.text;
    }
}

// The draw items of centred texts are moved so that what they show is centred, whatever the font's
// line box leaves above and below; top and bottom aligned texts keep their line boxes.
class TextInkDrawTest : public UiTest {
protected:
    void SetUp() override {
        RenderSystem::Current().SetTextMeasurer(std::make_shared<ApproximateTextMeasurer>(Measurer()));
    }

    // One text of size 10 in a 200 x 100 box at the canvas centre (screen 640, 400, y down).
    DrawItem UiText(TextAnchor alignment) {
        auto* text = Box("label", {0, 0}, {200, 100})->gameObject()->AddComponent<Text>();
        text->text = "HAT";
        text->fontSize = 10;
        text->alignment = alignment;
        text->color = Color(0, 0, 0, 1);
        const DrawList list = Build();
        const DrawItem* item = Find(list, "label");
        return item != nullptr ? *item : DrawItem{};
    }

    // One world text of size 10 px (1/8 unit at 80 px a unit) on the screen's centre.
    DrawItem WorldText(TextAnchor anchor) {
        MakeCamera("Main Camera", {0, 0, -10})->gameObject()->SetTag("MainCamera");
        auto* mesh = Named("letter")->AddComponent<TextMesh>();
        mesh->text = "HAT";
        mesh->characterSize = 0.125f;
        mesh->anchor = anchor;
        mesh->color = Color(0, 0, 0, 1);
        const DrawList list = Build();
        const DrawItem* item = Find(list, "letter");
        return item != nullptr ? *item : DrawItem{};
    }
};

// The line box is 20 high with the capitals from 6 to 13: their middle is 9.5, the box's 10, so a
// centred text moves down by half a pixel.
constexpr float SHIFT = 0.5f;

TEST_F(TextInkDrawTest, ACentredUiTextIsCentredOnItsCapitals) {
    const DrawItem centred = UiText(TextAnchor::MiddleCenter);
    EXPECT_EQ(centred.valign, VerticalAlign::Middle);
    EXPECT_NEAR(centred.center.y, 400 + SHIFT, 1e-3f);
    EXPECT_NEAR(centred.center.x, 640, 1e-3f);
}

TEST_F(TextInkDrawTest, ATopAlignedUiTextKeepsItsLineBox) {
    const DrawItem top = UiText(TextAnchor::UpperLeft);
    EXPECT_EQ(top.valign, VerticalAlign::Top);
    EXPECT_NEAR(top.center.y, 400, 1e-3f);
}

TEST_F(TextInkDrawTest, AWorldTextAnchoredAtItsMiddleIsCentredOnItsCapitals) {
    const DrawItem item = WorldText(TextAnchor::MiddleCenter);
    EXPECT_NEAR(item.center.y, 400 + SHIFT, 1e-3f);
}

TEST_F(TextInkDrawTest, AWorldTextAnchoredAtItsTopKeepsItsLineBox) {
    const DrawItem item = WorldText(TextAnchor::UpperCenter);
    EXPECT_NEAR(item.center.y, 400 + item.size.y / 2, 1e-3f);
}

} // namespace
} // namespace wb::test
