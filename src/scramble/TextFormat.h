#pragma once

#include <string>

namespace wb::Tarvolin {

// How the arcade writes numbers on its labels, and its words as the characters the tiles hold.
class TextFormat {
public:
    // A number as the labels write it: whole numbers without a point ("7"), others with the digits
    // they need ("2.5").
    static std::string Number(double value);
    // At least four digits with leading zeros ("0007", "12345", "-0007").
    static std::string D4(int value);
    // A clock's seconds as the stopwatch shows them: up to 99 as they are ("42"), beyond that as
    // minutes and seconds ("1:40", "7:00"); below 0 as 0.
    static std::string ClockTime(int seconds);

    // Words are UTF-8; a tile holds one 16-bit character. Bytes that are not UTF-8 read as U+FFFD,
    // and characters beyond 16 bits as U+FFFD too, so a stray byte never breaks a word apart.
    static std::u16string Decode(const std::string& utf8);
    static std::string Encode(char16_t character);
    // Length in characters, as the word pool counts it.
    static int Length(const std::string& utf8);
};

} // namespace wb::Tarvolin
