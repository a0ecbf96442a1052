/*
 * Puts pointer clicks, submits and direct calls through one interactability check before onClick
 * runs.
 */
#include "engine/ui/Button.h"

#include "engine/ClassInfo.h"

namespace wb {

void Button::Describe(ClassInfo<Button>& c) {
    WB_FIELD(c, onClick);
    WB_OPERATION(c, Press);
}

void Button::Press() {
    if (!IsInteractable())
        return;
    onClick.Invoke(*this);
}

} // namespace wb
