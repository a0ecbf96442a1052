/*
 * Pins down the exact text shown for scores, plain numbers and clock times, and how UTF-8 words
 * are split into 16-bit characters. The first three tests run tables of inputs against the strings
 * expected. The last decodes a word, joins it back together and then feeds in broken byte
 * sequences.
 */
#include "scramble/TextFormat.h"

#include <gtest/gtest.h>

namespace wb::Tarvolin {
namespace {

TEST(TextFormatTest, ScoresShowAtLeastFourDigits) {
    const struct {
        // The padding counts digits and not the sign, so -7 becomes "-0007".
        int value;
        const char* shown;
    } cases[] = {{0, "0000"}, {7, "0007"}, {12, "0012"}, {9999, "9999"}, {12345, "12345"}, {-7, "-0007"}};
    for (const auto& c : cases)
        EXPECT_EQ(TextFormat::D4(c.value), c.shown) << c.value;
}

TEST(TextFormatTest, NumbersDropATrailingPoint) {
    const struct {
        // 0.1f widened to double is about 0.10000000149, so printing it at full precision would
        // fail here. Negative zero must lose its sign.
        double value;
        const char* shown;
    } cases[] = {{5, "5"}, {15, "15"}, {0, "0"}, {-0.0, "0"}, {2.5, "2.5"}, {13, "13"}, {0.1f, "0.1"}};
    for (const auto& c : cases)
        EXPECT_EQ(TextFormat::Number(c.value), c.shown) << c.value;
}

TEST(TextFormatTest, TheClockReadsMinutesAndSecondsPastNinetyNine) {
    const struct {
        // Minutes appear from 100 seconds on: 100 = 1 * 60 + 40. Only the seconds are padded, as
        // in 605 = 10 * 60 + 5, and a negative time reads as zero.
        int seconds;
        const char* shown;
    } cases[] = {{0, "0"},      {9, "9"},      {10, "10"},     {99, "99"}, {100, "1:40"},
                 {200, "3:20"}, {420, "7:00"}, {605, "10:05"}, {-3, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(TextFormat::ClockTime(c.seconds), c.shown) << c.seconds;
}

TEST(TextFormatTest, WordsSplitIntoCharactersAndJoinBack) {
    const std::string word = "CAF\xC3\x89";
    const std::u16string letters = TextFormat::Decode(word);
    ASSERT_EQ(letters.size(), 4u);
    EXPECT_EQ(letters[3], u'\u00C9');
    std::string joined;
    for (char16_t letter : letters)
        joined += TextFormat::Encode(letter);
    EXPECT_EQ(joined, word);
    EXPECT_EQ(TextFormat::Length("CAT"), 3);
    EXPECT_EQ(TextFormat::Length(word), 4);
    // Three bytes form one character here. The literal is split because "\xAC12" would be read as
    // one longer hex escape.
    EXPECT_EQ(TextFormat::Length("\xE2\x82\xAC"
                                 "12"),
              3);
    // Stray bytes count one character each and never read past the end.
    EXPECT_EQ(TextFormat::Decode("A\xC3"), (std::u16string{u'A', u'\uFFFD'}));
    EXPECT_EQ(TextFormat::Decode("\xFF\x41"), (std::u16string{u'\uFFFD', u'A'}));
    // All four bytes collapse into a single replacement character, not a surrogate pair and not
    // one per byte.
    EXPECT_EQ(TextFormat::Decode("\xF0\x9F\x90\xB0"), std::u16string(1, u'\uFFFD')) << "beyond 16 bits";
}

} // namespace
} // namespace wb::Tarvolin
