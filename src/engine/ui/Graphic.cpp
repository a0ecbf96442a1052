#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace wb {

void Graphic::Describe(ClassInfo<Graphic>& c) {
    c.Field("color", &Graphic::color);
    c.Field("raycastTarget", &Graphic::raycastTarget);
    c.State("stateTint", &Graphic::stateTint);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Graphic::OnEnable() {
    if (auto* ui = Engine::Current().FindSystem<UiSystem>()) ui->InvalidateLayout();
}

void Graphic::OnDisable() {
    if (auto* ui = Engine::Current().FindSystem<UiSystem>()) ui->InvalidateLayout();
}

} // namespace wb
