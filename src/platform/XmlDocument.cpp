/*
 * Wraps a pugixml document behind a pointer, which keeps pugixml out of the header. Parse fills
 * the document or turns a failure into a message; FirstElementText then searches the tree by
 * element name and gathers the text below the match.
 */
#include "platform/XmlDocument.h"

#include <pugixml.hpp>

#include <algorithm>

namespace wb {

struct XmlDocument::Impl {
    pugi::xml_document document;
};

XmlDocument::XmlDocument()
    : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(const std::string& text, std::string& error) {
    error.clear();
    const pugi::xml_parse_result result =
        impl_->document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        const auto offset = static_cast<size_t>(std::max<ptrdiff_t>(0, result.offset));
        const auto line =
            1 + std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(std::min(offset, text.size())),
                           '\n');
        error = "line " + std::to_string(line) + ": " + result.description();
        impl_->document.reset();
        return false;
    }
    if (!impl_->document.document_element()) {
        error = "no element in the document";
        return false;
    }
    return true;
}

std::optional<std::string> XmlDocument::FirstElementText(const std::string& name) const {
    pugi::xml_node element = impl_->document.find_node([&name](const pugi::xml_node& node) {
        return node.type() == pugi::node_element && name == node.name();
    });
    if (!element)
        return std::nullopt;
    struct Collect : pugi::xml_tree_walker {
        std::string text;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
                text += node.value();
            // Returning false would end the walk and lose the text that follows.
            return true;
        }
    } collect;
    element.traverse(collect);
    return collect.text;
}

} // namespace wb
