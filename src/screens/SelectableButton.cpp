#include "screens/SelectableButton.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace wb {

void SelectableButton::Describe(ClassInfo<SelectableButton>& c) {
    WB_STATE(c, selectedStateLayer);
    WB_OPERATION(c, ShowSelectedState);
    WB_OPERATION(c, HideSelectedState);
}

void SelectableButton::Awake() {
    RubberButton::Awake();
    if (Transform* t = transform().Find("SelectedState"))
        selectedStateLayer = t->gameObject();
    HideSelectedState();
}

void SelectableButton::OnMouseDown() {
    // Taken like any press, so a dialog on top still blocks it and the release finds its press.
    if (!BeginPress(false))
        return;
    Debug::Log("SelectableButton::OnMouseDown ", name());
    PlayClickSound();
    DoneZoomOut();
}

bool SelectableButton::IsValidClick() {
    return false;
}

void SelectableButton::ShowSelectedState() {
    if (selectedStateLayer)
        selectedStateLayer->SetActive(true);
}

void SelectableButton::HideSelectedState() {
    if (selectedStateLayer)
        selectedStateLayer->SetActive(false);
}

} // namespace wb
