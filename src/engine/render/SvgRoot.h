#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb {

// The root element of an SVG file, read by hand: the one tag that says how large the picture is drawn.
// Only what may stand before the root is passed over (an XML declaration, comments, a doctype), and the
// tag itself is read up to MAX_TAG_BYTES, so a damaged file costs one pass over its head at most.
class SvgRoot {
public:
    // Far beyond any real root tag (a few hundred bytes); a longer one is not read at all.
    static constexpr std::size_t MAX_TAG_BYTES = 16 * 1024;

    // The root's attributes, or nothing with `error` saying why the text has no readable <svg> root.
    static std::optional<SvgRoot> Read(std::string_view text, std::string& error);

    // The value of an attribute as written, or nothing.
    std::optional<std::string_view> Attribute(std::string_view name) const;

    // The drawn size in pixels: width and height in absolute units (px, pt, pc, mm, cm, in, or none),
    // else the view box. False when neither gives a finite size above zero.
    bool Size(float& width, float& height) const;

    // Both at once: false, with `error` saying why, when the text has no <svg> root or it gives no size.
    // Only a file that gives its size can be drawn at a size of our choosing.
    static bool ReadSize(std::string_view text, float& width, float& height, std::string& error);

private:
    std::vector<std::pair<std::string, std::string>> attributes_;
};

} // namespace wb
