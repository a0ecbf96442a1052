/*
 * Computes one uniform scale from the safe area, the canvas scale and the rectangle's own size.
 * OnEnable fits at once, and LateUpdate fits again when the safe area differs from the one last
 * used. A rectangle with `scaleOf` set copies its leader's result instead of measuring itself.
 */
#include "util/FitInsideSafeArea.h"

#include "engine/ClassInfo.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace wb {

void FitInsideSafeArea::Describe(ClassInfo<FitInsideSafeArea>& c) {
    WB_FIELD(c, margin);
    WB_FIELD(c, overhangTop);
    WB_FIELD(c, bottomReserved);
    WB_FIELD(c, scaleOf);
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
    // Stored before the early returns, so a fit that cannot be made is not tried again every
    // frame.
    lastSafeArea_ = Screen::safeArea();
    if (FitInsideSafeArea* leader = scaleOf.get(); leader != nullptr && leader != this) {
        // The leader is refitted first, so its scale is current whichever of the two updates
        // earlier.
        leader->Fit();
        fitScale = leader->fitScale;
        transform().SetLocalScale({fitScale, fitScale, 1});
        return;
    }
    auto* rt = GetComponent<RectTransform>();
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (rt == nullptr || canvas == nullptr || !(canvas->scale() > 0))
        return;
    const Rect own = rt->rect();
    if (!(own.width > 0) || !(own.height > 0))
        return;
    // Dividing by the canvas scale turns pixels into canvas units: 1080 pixels at scale 2 are 540,
    // less two margins of 16 leaves 508.
    const float roomX = lastSafeArea_.width / canvas->scale() - 2 * margin;
    const float roomY = lastSafeArea_.height / canvas->scale() - 2 * margin - std::max(0.0f, bottomReserved);
    // Scaled about a centred pivot, an overhang above needs as much room below.
    const float height = own.height + 2 * std::max(0.0f, overhangTop);
    // Room of 508 for a width of 600 gives about 0.85; the 1 prevents enlarging, and negative room
    // ends at 0.
    fitScale = std::max(0.0f, std::min({1.0f, roomX / own.width, roomY / height}));
    transform().SetLocalScale({fitScale, fitScale, 1});
}

} // namespace wb
