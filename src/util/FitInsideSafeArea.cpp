#include "util/FitInsideSafeArea.h"

#include "engine/Core.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace wb {

void FitInsideSafeArea::Describe(ClassInfo<FitInsideSafeArea>& c) {
    WB_FIELD(c, margin);
    WB_STATE(c, fitScale);
    WB_OPERATION(c, Fit);
}

void FitInsideSafeArea::OnEnable() {
    Fit();
}

void FitInsideSafeArea::LateUpdate() {
    // A new screen size always comes with its own safe area.
    if (!(Screen::safeArea() == lastSafeArea_))
        Fit();
}

void FitInsideSafeArea::Fit() {
    lastSafeArea_ = Screen::safeArea();
    auto* rt = GetComponent<RectTransform>();
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (rt == nullptr || canvas == nullptr || !(canvas->scale() > 0))
        return;
    const Rect own = rt->rect();
    if (!(own.width > 0) || !(own.height > 0))
        return;
    const float roomX = lastSafeArea_.width / canvas->scale() - 2 * margin;
    const float roomY = lastSafeArea_.height / canvas->scale() - 2 * margin;
    fitScale = std::max(0.0f, std::min({1.0f, roomX / own.width, roomY / own.height}));
    transform().SetLocalScale({fitScale, fitScale, 1});
}

} // namespace wb
