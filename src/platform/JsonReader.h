#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

// A read-only view of parsed JSON text: members by name, items by position, values as text. Every
// lookup is safe on any value; a member or item that is not there reads as a missing value, so a
// reader can walk a damaged document and stop at the first thing that is not what it expects.
class JsonReader {
public:
    // A missing value.
    JsonReader() = default;

    // Parses the text; a missing value with the reason in `error` when it is not JSON.
    static JsonReader Parse(std::string_view text, std::string& error);

    bool exists() const { return node_ != nullptr; }
    bool isObject() const;
    bool isArray() const;
    bool isString() const;

    // The member of an object; missing when this is not an object or has no such member.
    JsonReader Member(std::string_view name) const;
    // Items of an array (0 for anything else) and the item at a position (missing when out of range).
    std::size_t size() const;
    JsonReader Item(std::size_t index) const;
    // The text of a string value; none for every other kind.
    std::optional<std::string> Text() const;

private:
    struct Document;
    JsonReader(std::shared_ptr<const Document> document, const void* node)
        : document_(std::move(document))
        , node_(node) {}

    std::shared_ptr<const Document> document_; // keeps the parsed tree alive for every view into it
    const void* node_ = nullptr;               // the value viewed, inside document_
};

} // namespace wb
