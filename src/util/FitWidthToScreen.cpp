/*
 * Fits an object by width alone, with the camera lookup and measuring inherited from FitToScreen.
 * Update watches just the screen width, and AdjustPositions measures the object at scale 1,
 * guesses slightly too large and steps down until the width is inside the view.
 */
#include "util/FitWidthToScreen.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "util/Util.h"

#include <algorithm>

namespace wb {

void FitWidthToScreen::Describe(ClassInfo<FitWidthToScreen>&) {}

void FitWidthToScreen::Update() {
    if (!hasAdjusted_ || static_cast<float>(Screen::width()) != lastScreenWidth)
        AdjustPositions();
}

void FitWidthToScreen::AdjustPositions() {
    hasAdjusted_ = true;
    Camera* camera = ResolveCamera();
    Util::FitAspectRatio(TARGET_ASPECT_WIDTH, TARGET_ASPECT_HEIGHT, camera);
    lastScreenWidth = static_cast<float>(Screen::width());
    if (camera == nullptr) {
        CanFit(camera, {});
        return;
    }
    const Vec2 target = TargetSize(*camera);
    // Undoes the previous fit, so that OwnSize returns the unscaled width.
    transform().SetLocalScale({1, 1, 1});
    const Vec2 own = OwnSize();
    // A view 14 wide and an object 20 wide give 0.7 + 0.01 = 0.71, which the loop lowers to just
    // under 0.7. An object 10 wide is capped at a maxScaling of 1 and needs no step.
    float s = std::min(Ratio(target.x, own.x) + INITIAL_MARGIN, maxScaling);
    Debug::Log("FitWidthToScreen ", name(), " myWidth=", own.x, " myHeight=", own.y,
               " targetWidth=", target.x, " targetHeight=", target.y, " initial scaling=", s);
    if (!CanFit(camera, target))
        return;

    for (long step = 0; step < MAX_SCALE_STEPS && s * own.x >= target.x; ++step)
        s -= SCALE_STEP;
    transform().SetLocalScale({s, s, 1});
}

} // namespace wb
