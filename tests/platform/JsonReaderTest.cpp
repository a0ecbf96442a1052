#include "platform/JsonReader.h"

#include <gtest/gtest.h>

namespace wb {
namespace {

TEST(JsonReaderTest, ReadsMembersItemsAndTexts) {
    std::string error;
    const JsonReader root =
        JsonReader::Parse(R"({"completedLevels":["Animals;0",3,null],"n":{"a":"b"}})", error);
    ASSERT_TRUE(root.exists()) << error;
    EXPECT_TRUE(root.isObject());
    const JsonReader list = root.Member("completedLevels");
    ASSERT_TRUE(list.isArray());
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.Item(0).Text(), "Animals;0");
    EXPECT_FALSE(list.Item(1).Text()); // a number is not a text
    EXPECT_FALSE(list.Item(2).Text());
    EXPECT_EQ(root.Member("n").Member("a").Text(), "b");
}

// A reader walking a document that is not what it expects finds nothing, and never fails.
TEST(JsonReaderTest, MissingValuesAreSafeToWalk) {
    std::string error;
    const JsonReader root = JsonReader::Parse("[1, 2]", error);
    ASSERT_TRUE(root.exists());
    EXPECT_FALSE(root.Member("x").exists());
    EXPECT_FALSE(root.Item(5).exists());
    EXPECT_FALSE(root.Item(5).Member("y").Item(0).Text());
    EXPECT_EQ(root.Member("x").size(), 0u);
    const JsonReader none;
    EXPECT_FALSE(none.isArray());
    EXPECT_FALSE(none.Item(0).exists());
}

TEST(JsonReaderTest, TextThatIsNotJsonIsRefusedWithAReason) {
    for (const char* text : {"", "{", "not json", R"({"a":})", "[1,]"}) {
        std::string error;
        EXPECT_FALSE(JsonReader::Parse(text, error).exists()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// A view keeps its document alive after the reader it came from has gone.
TEST(JsonReaderTest, ViewsOutliveTheirRoot) {
    JsonReader item;
    {
        std::string error;
        item = JsonReader::Parse(R"({"a":["kept"]})", error).Member("a").Item(0);
    }
    EXPECT_EQ(item.Text(), "kept");
}

} // namespace
} // namespace wb
