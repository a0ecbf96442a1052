/*
 * Reads, writes and finds the text of an object, whether a TextMesh or a Text holds it. All three
 * functions accept null and try TextMesh first, so that one wins when both are present.
 */
#include "engine/ui/Label.h"

#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

namespace wb {

bool SetLabel(GameObject* object, const std::string& text) {
    if (object == nullptr)
        return false;
    if (auto* mesh = object->GetComponent<TextMesh>()) {
        mesh->text = text;
        return true;
    }
    if (auto* label = object->GetComponent<Text>()) {
        label->text = text;
        return true;
    }
    return false;
}

std::string GetLabel(const GameObject* object) {
    if (object == nullptr)
        return {};
    if (auto* mesh = object->GetComponent<TextMesh>())
        return mesh->text;
    if (auto* label = object->GetComponent<Text>())
        return label->text;
    // An empty result can mean either no label or a label with empty text.
    return {};
}

GameObject* FindLabel(const GameObject* object) {
    if (object == nullptr)
        return nullptr;
    if (auto* mesh = object->GetComponentInChildren<TextMesh>(true))
        return mesh->gameObject();
    // Reached only when the whole search for a TextMesh found none.
    if (auto* text = object->GetComponentInChildren<Text>(true))
        return text->gameObject();
    return nullptr;
}

} // namespace wb
