/*
 * Turns numbers into label text and converts between UTF-8 and 16-bit characters, keeping no state
 * between calls. Decode consumes at least one byte per step, so it ends on malformed input too.
 * Length counts what Decode yields, so a replaced byte counts as one character.
 */
#include "scramble/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wb::Tarvolin {

// Scores and times are floats; seven significant digits is all a float holds, and trailing zeros go.
std::string TextFormat::Number(double value) {
    if (!std::isfinite(value))
        return "0";
    char buffer[64];
    // A float 0.1 arrives as 0.10000000149; seven digits bring back "0.1".
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    std::string text = buffer;
    if (text == "-0")
        text = "0";
    return text;
}

std::string TextFormat::D4(int value) {
    // Widened before taking the absolute value, because the lowest int has no positive counterpart
    // in int.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string TextFormat::ClockTime(int seconds) {
    constexpr int LONGEST_IN_SECONDS = 99;
    if (seconds <= LONGEST_IN_SECONDS)
        return std::to_string(std::max(0, seconds));
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

std::u16string TextFormat::Decode(const std::string& utf8) {
    constexpr char16_t REPLACEMENT = 0xFFFD;
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t extra = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upwards lies beyond Unicode;
        // such bytes, like stray continuation bytes, leave extra at 0 and are rejected below.
        if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            extra = 3;
        }
        bool valid = extra > 0 && i + extra < utf8.size();
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        unsigned long code = lead & (0x3Fu >> extra);
        for (size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            out.push_back(REPLACEMENT);
            // Only the lead is skipped, so an intact character right after a broken sequence is
            // still read.
            ++i;
            continue;
        }
        out.push_back(code <= 0xFFFF ? static_cast<char16_t>(code) : REPLACEMENT);
        i += extra + 1;
    }
    return out;
}

std::string TextFormat::Encode(char16_t character) {
    const unsigned code = character;
    std::string out;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    return out;
}

int TextFormat::Length(const std::string& utf8) {
    return static_cast<int>(Decode(utf8).size());
}

} // namespace wb::Tarvolin
