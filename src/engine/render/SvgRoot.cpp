/*
 * Takes the drawn size of an SVG from the opening tag of its root, without parsing the rest of the
 * document. Read steps over what precedes the root, checks that the element is svg and copies its
 * attributes; Size then turns those into pixels, and ReadSize chains the two. Read explains each
 * failure through `error`, while Size just returns false, so ReadSize supplies the message for it.
 * The outputs width and height are written on success alone.
 */
#include "engine/render/SvgRoot.h"

#include <charconv>
#include <cmath>

namespace wb {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    return at;
}

bool IsNameEnd(char c) {
    return IsSpace(c) || c == '=' || c == '>' || c == '/' || c == '"' || c == '\'';
}

// Where a doctype ends, past its internal subset in brackets if it has one; npos when it does not.
std::size_t DoctypeEnd(std::string_view text, std::size_t at) {
    // Declarations in the internal subset have a '>' of their own, so a '>' counts as the end at
    // depth 0 alone. In `<!DOCTYPE svg [<!ENTITY a "b">]>` the first '>' is met at depth 1 and
    // passed over, the last one ends the doctype.
    int depth = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '[') {
            ++depth;
        } else if (c == ']') {
            // A stray ']' must not take the depth below 0, or the closing '>' would no longer be
            // recognised.
            depth = depth > 0 ? depth - 1 : 0;
        } else if (c == '>' && depth == 0) {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

// A length in pixels at the 96 per inch that SVG renderers assume; nothing for relative units.
std::optional<float> Length(std::string_view text) {
    // from_chars does not skip leading spaces, and a trailing one would become part of the unit,
    // so both ends are trimmed first.
    const std::size_t first = SkipSpace(text, 0);
    std::size_t last = text.size();
    while (last > first && IsSpace(text[last - 1]))
        --last;
    text = text.substr(first, last - first);
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    // Whatever follows the number must match a unit name exactly: "25.4mm" leaves "mm" and gives
    // 96 pixels, while "100%" leaves "%" and gives nothing.
    const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    struct Unit {
        std::string_view name;
        float pixels;
    };
    static constexpr Unit UNITS[] = {{"", 1},    {"px", 1},          {"pt", 96.0f / 72},
                                     {"pc", 16}, {"mm", 96 / 25.4f}, {"cm", 96 / 2.54f},
                                     {"in", 96}};
    for (const Unit& u : UNITS) {
        if (unit == u.name) {
            const float pixels = value * u.pixels;
            // A finite value can still overflow once scaled, as 1e38 inches does.
            return std::isfinite(pixels) ? std::optional<float>(pixels) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<SvgRoot> SvgRoot::Read(std::string_view text, std::string& error) {
    std::size_t at = 0;
    if (text.starts_with("\xEF\xBB\xBF"))
        at = 3;
    // What may come before the root element.
    while (true) {
        at = SkipSpace(text, at);
        std::size_t end = std::string_view::npos;
        // `at` never exceeds text.size() here, so compare cannot throw; near the end of the text
        // it compares fewer characters and finds no match.
        if (text.compare(at, 2, "<?") == 0) {
            end = text.find("?>", at + 2);
            // npos has to be kept as it is: adding 2 would wrap it round to 1 and send the loop
            // back to the start of the text.
            end = end == std::string_view::npos ? end : end + 2;
        } else if (text.compare(at, 4, "<!--") == 0) {
            end = text.find("-->", at + 4);
            end = end == std::string_view::npos ? end : end + 3;
        } else if (text.compare(at, 9, "<!DOCTYPE") == 0) {
            end = DoctypeEnd(text, at + 9);
        } else {
            break;
        }
        if (end == std::string_view::npos) {
            error = "the file ends inside its header";
            return std::nullopt;
        }
        at = end;
    }
    if (at >= text.size() || text[at] != '<') {
        error = "no <svg> element at the start";
        return std::nullopt;
    }
    // The tag alone, and no further than the cap.
    const std::string_view tag = text.substr(at, MAX_TAG_BYTES);
    // Tells a tag cut off by the cap from one the text itself leaves open, so that `unfinished`
    // can report the right cause.
    const bool capped = text.size() - at > MAX_TAG_BYTES;
    std::size_t i = 1;
    while (i < tag.size() && !IsNameEnd(tag[i]))
        ++i;
    const std::string_view element = tag.substr(1, i - 1);
    if (element != "svg") {
        // The name comes from the input and may be very long, so the message quotes at most 40
        // bytes of it.
        error = "the first element is <" + std::string(element.substr(0, 40)) + ">, not <svg>";
        return std::nullopt;
    }
    const auto unfinished = [&] {
        error = capped ? "the <svg> tag is longer than " + std::to_string(MAX_TAG_BYTES) + " bytes"
                       : "the <svg> tag is not closed";
        return std::nullopt;
    };
    SvgRoot root;
    while (true) {
        i = SkipSpace(tag, i);
        if (i >= tag.size())
            return unfinished();
        // Checked before a name is read, because '>' and '/' also end names and would otherwise be
        // reported as a malformed attribute.
        if (tag[i] == '>' || tag.compare(i, 2, "/>") == 0)
            return root;
        const std::size_t nameStart = i;
        while (i < tag.size() && !IsNameEnd(tag[i]))
            ++i;
        const std::string_view name = tag.substr(nameStart, i - nameStart);
        i = SkipSpace(tag, i);
        if (i >= tag.size())
            return unfinished();
        if (name.empty() || tag[i] != '=') {
            error = "the <svg> tag has a malformed attribute";
            return std::nullopt;
        }
        i = SkipSpace(tag, i + 1);
        if (i >= tag.size())
            return unfinished();
        const char quote = tag[i];
        if (quote != '"' && quote != '\'') {
            error = "the <svg> tag has an attribute without quotes";
            return std::nullopt;
        }
        // The value runs to the same kind of quote that opened it, so it may hold the other kind,
        // or a '>', without ending early.
        const std::size_t close = tag.find(quote, i + 1);
        if (close == std::string_view::npos)
            return unfinished();
        // Name and value are copied into strings, so the root stays valid after `text` is gone.
        root.attributes_.emplace_back(name, tag.substr(i + 1, close - i - 1));
        i = close + 1;
    }
}

std::optional<std::string_view> SvgRoot::Attribute(std::string_view name) const {
    // With a repeated attribute the first one wins. The view returned points into attributes_ and
    // must not outlive this object.
    for (const auto& [key, value] : attributes_) {
        if (key == name)
            return std::string_view(value);
    }
    return std::nullopt;
}

bool SvgRoot::ReadSize(std::string_view text, float& width, float& height, std::string& error) {
    const auto root = Read(text, error);
    if (!root)
        return false;
    if (!root->Size(width, height)) {
        error = "its <svg> tag gives no usable width and height or view box";
        return false;
    }
    return true;
}

bool SvgRoot::Size(float& width, float& height) const {
    const auto w = Attribute("width");
    const auto h = Attribute("height");
    // The two lengths are used together or not at all. With width="100%", height="50" and
    // viewBox="0 0 200 100" the size is 200 by 100, not a mix of both sources.
    if (w && h) {
        const auto pw = Length(*w);
        const auto ph = Length(*h);
        if (pw && ph && *pw > 0 && *ph > 0) {
            width = *pw;
            height = *ph;
            return true;
        }
    }
    const auto box = Attribute("viewBox");
    if (!box)
        return false;
    // Four numbers apart by spaces or commas: min-x, min-y, width, height.
    float numbers[4] = {};
    std::size_t at = 0;
    for (float& n : numbers) {
        while (at < box->size() && (IsSpace((*box)[at]) || (*box)[at] == ','))
            ++at;
        const auto [end, ec] = std::from_chars(box->data() + at, box->data() + box->size(), n);
        // Running out of text also lands here, since from_chars fails on an empty range; a box
        // with fewer than four numbers is therefore refused.
        if (ec != std::errc() || !std::isfinite(n))
            return false;
        at = static_cast<std::size_t>(end - box->data());
    }
    if (!(numbers[2] > 0) || !(numbers[3] > 0))
        return false;
    width = numbers[2];
    height = numbers[3];
    return true;
}

} // namespace wb
