/*
 * Looks up the options object by name if the scene set none, and ends the bounce with a log line
 * alone.
 */
#include "screens/OptionsButton.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace wb {

void OptionsButton::Describe(ClassInfo<OptionsButton>& c) {
    WB_FIELD(c, optionsDialog);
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
