/*
 * Parses small XML texts and asks for the inner text of the first element with a given name, at
 * any depth. Bad input must make Parse fail with a reason and leave nothing to find.
 */
#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

TEST(XmlDocument, TheFirstElementOfANameAnywhereGivesItsInnerText) {
    XmlDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(R"(<?xml version="1.0"?>
        <config>
          <dialog><titleText>  Your privacy
          </titleText></dialog>
          <titleText>second</titleText>
          <text1>Ads <b>keep</b> it <![CDATA[free & fun]]></text1>
          <empty/>
        </config>)",
                          error))
        << error;
    EXPECT_EQ(doc.FirstElementText("titleText"), "  Your privacy\n          ")
        << "untrimmed: trimming is the reader's";
    EXPECT_EQ(doc.FirstElementText("text1"), "Ads keep it free & fun");
    // An element without content gives an empty text, while a name that does not occur gives no
    // value at all.
    EXPECT_EQ(doc.FirstElementText("empty"), "");
    EXPECT_NE(doc.FirstElementText("config").value_or("").find("second"), std::string::npos)
        << "an element's inner text takes in its descendants' texts";
    EXPECT_FALSE(doc.FirstElementText("text2").has_value());
    EXPECT_FALSE(doc.FirstElementText("TITLETEXT").has_value()) << "names are matched exactly";
}

TEST(XmlDocument, TextThatIsNotXmlIsRefusedWithWhereItWentWrong) {
    for (const std::string bad : {"", "just words", "<a><b></a>", "<open>", "{\"titleText\": 1}"}) {
        XmlDocument doc;
        std::string error;
        EXPECT_FALSE(doc.Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_FALSE(doc.FirstElementText("titleText").has_value()) << bad;
    }
    XmlDocument doc;
    std::string error;
    EXPECT_FALSE(doc.Parse("<a>\n<b>\n</a>", error));
    EXPECT_EQ(error.rfind("line 3", 0), 0u) << error;
}

} // namespace
