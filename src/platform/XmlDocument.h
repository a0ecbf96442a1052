#pragma once

#include <memory>
#include <optional>
#include <string>

namespace wb {

// A parsed XML text, read by element name: the first element of a name anywhere in the document and
// its inner text (every piece of text inside it, in order, markup left out).
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // False with `error` set ("line 3: unexpected end of data") when the text is not well-formed XML
    // or has no element at all.
    bool Parse(const std::string& text, std::string& error);

    // The inner text of the first element of that name in document order; none when there is none.
    std::optional<std::string> FirstElementText(const std::string& name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace wb
