/*
 * Turns a theme text file into a Theme and judges its contents. ReadTheme handles syntax and stops
 * at the first error, while CheckTheme takes the filled Theme and collects every problem it finds.
 * LevelHint later fills the word count into the theme's hint. Sizes and pars are parallel lists,
 * one entry per level.
 */
#include "boardgen/ThemeFile.h"

#include <fstream>
#include <sstream>

namespace boardgen {

namespace {

// Carriage returns count as blanks, so files with Windows line ends read the same; a text of
// blanks alone gives an empty string.
std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

template <class T> bool ReadNumbers(const std::string& text, std::vector<T>& out) {
    std::istringstream in(text);
    T value{};
    while (in >> value)
        out.push_back(value);
    // The loop ends on the first failed read. At the end of the text that is normal, but in "3 4
    // x" it stops at the x with text left over, so eof is false and the list is refused. An empty
    // list is refused too.
    return in.eof() && !out.empty();
}

} // namespace

bool ReadTheme(const std::string& path, Theme& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // Reset only after the file has opened, so an unreadable path leaves the caller's Theme as it
    // was.
    out = Theme();
    out.file = path;
    std::string line;
    int number = 0;
    bool inWords = false;
    // Captures the line counter by reference, so the message names the line being read at the time
    // of the call. It returns false so that callers can return its result directly.
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        const std::string text = Trim(line);
        // Tested before the word section, so comment lines are skipped among the words as well.
        if (text.empty() || text[0] == '#')
            continue;
        if (inWords) {
            std::istringstream words(text);
            std::string word;
            while (words >> word)
                out.words.push_back(word);
            continue;
        }
        // Splits at the first colon only: "description: Sea: deep" keeps "Sea: deep" as its value.
        const size_t colon = text.find(':');
        if (colon == std::string::npos)
            return fail("expected \"key: value\"");
        const std::string key = Trim(text.substr(0, colon));
        const std::string value = Trim(text.substr(colon + 1));
        if (key == "name") {
            out.name = value;
        } else if (key == "order") {
            // Read into a list so that "6 7" is refused rather than taken as 6.
            std::vector<int> order;
            if (!ReadNumbers(value, order) || order.size() != 1)
                return fail("order is one whole number");
            out.order = order[0];
        } else if (key == "description") {
            out.description = value;
        } else if (key == "icon") {
            out.icon = value;
        } else if (key == "hint") {
            out.hint = value;
        } else if (key == "sizes") {
            if (!ReadNumbers(value, out.sizes))
                return fail("sizes are whole numbers separated by blanks");
        } else if (key == "par") {
            if (!ReadNumbers(value, out.pars))
                return fail("pars are numbers of seconds separated by blanks");
        } else if (key == "words") {
            if (!value.empty())
                return fail("the words start on the line after \"words:\"");
            // There is no way back from here: every later line is words, even one that looks like
            // "key: value".
            inWords = true;
        } else {
            return fail("unknown key \"" + key + "\"");
        }
    }
    // A missing name belongs to no line, so this message carries the path alone.
    if (out.name.empty()) {
        error = path + ": no name";
        return false;
    }
    return true;
}

std::vector<std::string> CheckTheme(const Theme& theme, const std::set<std::string>& dictionary) {
    std::vector<std::string> problems;
    const std::string at = theme.file + ": ";
    if (theme.name.find_first_of("\"\\;") != std::string::npos)
        problems.push_back(at + "the name holds a double quote, a backslash or a semicolon");
    if (theme.sizes.empty())
        problems.push_back(at + "no board sizes");
    for (int size : theme.sizes) {
        if (size < 3 || size > 6)
            problems.push_back(at + "board size " + std::to_string(size) + " is outside 3 to 6");
    }
    if (!theme.pars.empty() && theme.pars.size() != theme.sizes.size())
        problems.push_back(at + std::to_string(theme.pars.size()) + " pars for " +
                           std::to_string(theme.sizes.size()) + " levels");
    for (float par : theme.pars) {
        // Written as a negation so that NaN, which compares false with everything, is reported
        // too.
        if (!(par > 0))
            problems.push_back(at + "a par time is not above 0");
    }
    if (theme.hint.find("{count}") == std::string::npos)
        problems.push_back(at + "the hint does not name {count}");
    std::set<std::string> seen;
    for (const std::string& word : theme.words) {
        bool letters = word.size() >= 3 && word.size() <= 8;
        for (char c : word)
            letters = letters && c >= 'a' && c <= 'z';
        // The dictionary is asked only about well-formed words, so a word gets one of these two
        // messages at most; a repeat is reported in addition.
        if (!letters)
            problems.push_back(at + "\"" + word + "\" is not 3 to 8 lower-case letters");
        else if (dictionary.count(word) == 0)
            problems.push_back(at + "\"" + word + "\" is not in the acceptance dictionary");
        if (!seen.insert(word).second)
            problems.push_back(at + "\"" + word + "\" is listed twice");
    }
    return problems;
}

std::string LevelHint(const Theme& theme, std::size_t count) {
    std::string hint = theme.hint;
    const size_t at = hint.find("{count}");
    // 7 is the length of "{count}". With a count of 5, "Find {count} things" becomes "Find 5
    // things"; only the first placeholder is replaced.
    if (at != std::string::npos)
        hint.replace(at, 7, std::to_string(count));
    return hint;
}

} // namespace boardgen
