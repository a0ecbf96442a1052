/*
 * Turns font names into files through a font map and measures text with the fonts found. Each test
 * loads a map first, with LoadMap from a file or LoadMapText from a string, then asks the same
 * SdlFonts object about names, widths or heights. Names that lead to no file are followed to the
 * font that stands in for them, and the captured log is searched for the complaint.
 */
#include "SdlTestSupport.h"
#include "support/ErrorWatch.h"

namespace wb::test {
namespace {

const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const DEJAVU_MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

class SdlFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::ClearCapture();
        // A skip in SetUp keeps the test body from running, so a machine lacking either font
        // reports skipped tests, not failed ones.
        if (!std::filesystem::exists(DEJAVU) || !std::filesystem::exists(DEJAVU_MONO)) {
            GTEST_SKIP() << "DejaVu fonts are not installed";
        }
    }
    TempFolder folder;
    SdlFonts fonts;
};

TEST_F(SdlFontsTest, TheMapTakesTheFirstReadableFileOfEachLine) {
    ExpectError("fonts.txt:5: expected 'Name = file");
    std::filesystem::copy_file(DEJAVU_MONO, folder.path() / "local.ttf");
    const auto map =
        folder.Write("fonts.txt", std::string("# the game's fonts\n"
                                              "\n"
                                              "UI = /no/such/font.ttf | ") +
                                      DEJAVU + "   # comment after\n" + "Mono = local.ttf | " + DEJAVU +
                                      "\n"
                                      "this line has no equals sign\n"
                                      "Gone = /no/such/font.ttf\n");
    ASSERT_TRUE(fonts.LoadMap(map));
    EXPECT_TRUE(fonts.available());
    EXPECT_EQ(fonts.FileFor("UI"), DEJAVU);
    EXPECT_EQ(fonts.FileFor("Mono"), (folder.path() / "local.ttf").string()) << "relative to the map";
    EXPECT_EQ(fonts.FileFor("Gone"), DEJAVU) << "a font with no file draws as UI";
    EXPECT_EQ(fonts.FileFor("Tile9"), DEJAVU) << "so does an unknown name";
    EXPECT_TRUE(Debug::Contains("fonts.txt:5"));
    EXPECT_TRUE(Debug::Contains("'Gone'"));
    EXPECT_TRUE(Debug::Contains("unknown font 'Tile9'"));
}

TEST_F(SdlFontsTest, WithoutUiAnUnknownNameTakesTheFirstFontOfTheMap) {
    fonts.LoadMapText(std::string("Mono = ") + DEJAVU_MONO + "\nBold = " + DEJAVU + "\n",
                      folder.path() / "m.txt");
    // Mono comes first in the text but after Bold in the alphabet, so this result depends on the
    // order of the lines.
    EXPECT_EQ(fonts.FileFor("Title"), DEJAVU_MONO);
}

TEST_F(SdlFontsTest, AMissingMapStillMeasuresWithTheBuiltInFont) {
    ExpectError("SdlFonts: cannot read the font map");
    EXPECT_FALSE(fonts.LoadMap(folder.path() / "none.txt"));
    EXPECT_TRUE(Debug::Contains("cannot read the font map"));
    EXPECT_TRUE(fonts.available());
    EXPECT_EQ(fonts.FileFor("UI"), DEJAVU);
    EXPECT_GT(fonts.LineWidth("Burrow", "UI", 20), 20);
}

TEST_F(SdlFontsTest, MeasuresGrowWithTextAndSize) {
    fonts.LoadMapText(std::string("UI = ") + DEJAVU + "\nMono = " + DEJAVU_MONO + "\n",
                      folder.path() / "m.txt");
    EXPECT_EQ(fonts.LineWidth("", "UI", 20), 0);
    EXPECT_GT(fonts.LineWidth("WWWW", "UI", 20), fonts.LineWidth("iiii", "UI", 20));
    // Twice the size gives about twice the width; the 4 pixels allow for glyph advances that do
    // not scale exactly.
    EXPECT_NEAR(fonts.LineWidth("abcd", "UI", 40), 2 * fonts.LineWidth("abcd", "UI", 20), 4);
    EXPECT_NEAR(fonts.LineWidth("WWWW", "Mono", 20), fonts.LineWidth("iiii", "Mono", 20), 1);
    EXPECT_GT(fonts.LineHeight("UI", 40), fonts.LineHeight("UI", 20));
    EXPECT_GE(fonts.LineHeight("UI", 20), 20);
    EXPECT_FLOAT_EQ(fonts.LineWidth("Hop", "Nope", 20), fonts.LineWidth("Hop", "UI", 20));
    // Sizes are whole pixels, held to the limits; nonsense sizes still measure.
    EXPECT_FLOAT_EQ(fonts.LineWidth("Hop", "UI", 20.2f), fonts.LineWidth("Hop", "UI", 20));
    EXPECT_GT(fonts.LineWidth("Hop", "UI", -5), 0);
    EXPECT_GT(fonts.LineWidth("Hop", "UI", std::nanf("")), 0);
    EXPECT_EQ(SdlFonts::PixelSizeOf(1e9f), SdlFonts::MAX_PIXEL_SIZE);
}

TEST_F(SdlFontsTest, OpenFontsAreBounded) {
    fonts.LoadMapText(std::string("UI = ") + DEJAVU + "\n", folder.path() / "m.txt");
    // Each size asks for another font, 20 more than may stay open. The requests past the bound
    // must still return a font, and the count must end exactly at the bound.
    for (int size = 1; size <= SdlFonts::MAX_OPEN_FONTS + 20; ++size) {
        ASSERT_NE(fonts.Font("UI", static_cast<float>(size)), nullptr);
    }
    EXPECT_EQ(fonts.openFontCount(), static_cast<size_t>(SdlFonts::MAX_OPEN_FONTS));
}

} // namespace
} // namespace wb::test
