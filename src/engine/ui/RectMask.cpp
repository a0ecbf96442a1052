/*
 * Invalidates the UI layout when a mask switches on or off; switching off tolerates an absent
 * UiSystem.
 */
#include "engine/ui/RectMask.h"

#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"

namespace wb {

void RectMask::OnEnable() {
    UiSystem::Current().InvalidateLayout();
}

void RectMask::OnDisable() {
    if (auto* ui = Engine::Current().FindSystem<UiSystem>())
        ui->InvalidateLayout();
}

} // namespace wb
