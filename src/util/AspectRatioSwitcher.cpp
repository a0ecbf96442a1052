/*
 * Keeps one of two child layouts active according to the screen's shape. Awake looks the children
 * up once; Update then compares the screen's pixel size with the stored one each frame and hands
 * over to AdjustPositions, which refits the camera, stores the new size and switches the children.
 */
#include "util/AspectRatioSwitcher.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "util/FitToScreen.h"
#include "util/Util.h"

namespace wb {

void AspectRatioSwitcher::Describe(ClassInfo<AspectRatioSwitcher>& c) {
    WB_STATE(c, lastScreenWidth);
    WB_STATE(c, lastScreenHeight);
    WB_STATE(c, landscapeVersion);
    WB_STATE(c, portraitVersion);
    WB_OPERATION(c, AdjustPositions);
}

void AspectRatioSwitcher::Awake() {
    // A child that is not found leaves its reference as it was, and AdjustPositions skips an unset
    // one.
    if (Transform* landscape = transform().Find("Landscape"))
        landscapeVersion = landscape->gameObject();
    if (Transform* portrait = transform().Find("Portrait"))
        portraitVersion = portrait->gameObject();
}

void AspectRatioSwitcher::Update() {
    if (!hasAdjusted_ || static_cast<float>(Screen::width()) != lastScreenWidth ||
        static_cast<float>(Screen::height()) != lastScreenHeight)
        AdjustPositions();
}

void AspectRatioSwitcher::AdjustPositions() {
    hasAdjusted_ = true;
    Util::FitAspectRatio(FitToScreen::TARGET_ASPECT_WIDTH, FitToScreen::TARGET_ASPECT_HEIGHT,
                         GetComponent<Camera>());
    const int width = Screen::width();
    const int height = Screen::height();
    lastScreenWidth = static_cast<float>(width);
    lastScreenHeight = static_cast<float>(height);
    // Both tests are strict: 1080 x 1920 activates portrait and deactivates landscape, 1920 x 1080
    // the reverse.
    if (portraitVersion)
        portraitVersion->SetActive(width < height);
    if (landscapeVersion)
        landscapeVersion->SetActive(height < width);
}

} // namespace wb
