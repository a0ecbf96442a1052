/*
 * Wraps nlohmann::json behind small views, each a pointer to one node plus shared ownership of the
 * whole tree. Parse makes the root view, and Member and Item step down from it, giving an empty
 * view instead of throwing when the step is not possible.
 */
#include "platform/JsonReader.h"

#include <nlohmann/json.hpp>

namespace wb {

// NOLINTNEXTLINE(bugprone-exception-escape): a json value moves without throwing
struct JsonReader::Document {
    nlohmann::json root;
};

namespace {
const nlohmann::json* Node(const void* node) {
    return static_cast<const nlohmann::json*>(node);
}
} // namespace

JsonReader JsonReader::Parse(std::string_view text, std::string& error) {
    auto document = std::make_shared<Document>();
    try {
        document->root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return {};
    }
    error.clear();
    // Taken before the call, because moving document in the same argument list could empty it
    // first. The address stays good, as the move passes on ownership and leaves the tree in place.
    const void* root = &document->root;
    return JsonReader(std::move(document), root);
}

bool JsonReader::isObject() const {
    return node_ != nullptr && Node(node_)->is_object();
}
bool JsonReader::isArray() const {
    return node_ != nullptr && Node(node_)->is_array();
}
bool JsonReader::isString() const {
    return node_ != nullptr && Node(node_)->is_string();
}

JsonReader JsonReader::Member(std::string_view name) const {
    if (!isObject())
        return {};
    const auto& object = *Node(node_);
    const auto it = object.find(name);
    if (it == object.end())
        return {};
    return JsonReader(document_, &*it);
}

std::size_t JsonReader::size() const {
    return isArray() ? Node(node_)->size() : 0;
}

JsonReader JsonReader::Item(std::size_t index) const {
    // size() is 0 for anything but an array, so this one test also covers missing values and other
    // kinds.
    if (index >= size())
        return {};
    return JsonReader(document_, &(*Node(node_))[index]);
}

std::optional<std::string> JsonReader::Text() const {
    if (!isString())
        return std::nullopt;
    return Node(node_)->get<std::string>();
}

} // namespace wb
