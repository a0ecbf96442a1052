#include "screens/OptionsButton.h"

namespace wb {

void OptionsButton::Describe(ClassInfo<OptionsButton>& c) {
    c.Field("optionsDialog", &OptionsButton::optionsDialog);
}

void OptionsButton::Start() {
    RubberButton::Start();
    if (!optionsDialog)
        optionsDialog = GameObject::Find("OptionsDialog");
}

void OptionsButton::DoneZoomOut() {
    Debug::Log("OptionsButton::DoneZoomOut ", name());
}

} // namespace wb
