#include "engine/ui/Button.h"

namespace wb {

void Button::Describe(ClassInfo<Button>& c) {
    c.Field("onClick", &Button::onClick);
    c.Operation("Press", &Button::Press);
}

void Button::Press() {
    if (!IsInteractable())
        return;
    onClick.Invoke(*this);
}

} // namespace wb
