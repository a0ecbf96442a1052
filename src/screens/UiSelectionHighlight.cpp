/*
 * Compares the event system's current selection with this object after the frame's updates and
 * shows or hides the highlighter to match, so no selection callback is needed; OnEnable does the
 * same at once.
 */
#include "screens/UiSelectionHighlight.h"

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace wb {

void UiSelectionHighlight::Describe(ClassInfo<UiSelectionHighlight>& c) {
    WB_FIELD(c, highlighter);
}

void UiSelectionHighlight::Awake() {
    if (!highlighter) {
        if (Transform* t = transform().Find("Highlighter"))
            highlighter = t->gameObject();
    }
}

void UiSelectionHighlight::OnEnable() {
    Apply();
}

void UiSelectionHighlight::LateUpdate() {
    Apply();
}

void UiSelectionHighlight::Apply() {
    GameObject* h = highlighter.get();
    if (h == nullptr)
        return;
    const EventSystem* events = EventSystem::current();
    const bool selected = events != nullptr && events->currentSelectedGameObject() == gameObject();
    // Calls SetActive only on a change, not every frame.
    if (h->activeSelf() != selected)
        h->SetActive(selected);
}

} // namespace wb
