/*
 * Registers a graphic's colours and asks UiSystem for a new layout when one is enabled or
 * disabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace wb {

void Graphic::Describe(ClassInfo<Graphic>& c) {
    WB_FIELD(c, color);
    WB_FIELD(c, raycastTarget);
    WB_STATE(c, stateTint);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Graphic::OnEnable() {
    // Only looked up, so without a UI system there is no layout to invalidate.
    if (auto* ui = Engine::Current().FindSystem<UiSystem>())
        ui->InvalidateLayout();
}

void Graphic::OnDisable() {
    if (auto* ui = Engine::Current().FindSystem<UiSystem>())
        ui->InvalidateLayout();
}

} // namespace wb
