/*
 * Finds the largest stepped scale at which an object's collider bounds stay below the camera's
 * visible world size. Update triggers AdjustPositions on the first frame and after a change of
 * screen size; that resolves the camera, sets its viewport, measures view and object, and then
 * lowers a first guess until both sides fit. The measuring helpers are shared with subclasses that
 * fit by another rule.
 */
#include "util/FitToScreen.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "util/Util.h"

#include <algorithm>
#include <limits>

namespace wb {

void FitToScreen::Describe(ClassInfo<FitToScreen>& c) {
    WB_FIELD(c, maxScaling);
    WB_FIELD(c, theCamera);
    WB_STATE(c, lastScreenWidth);
    WB_STATE(c, lastScreenHeight);
    WB_OPERATION(c, AdjustPositions);
}

void FitToScreen::Awake() {
    ResolveCamera();
}

Camera* FitToScreen::ResolveCamera() {
    if (theCamera)
        return theCamera.get();
    Camera* camera = Camera::main();
    // A perspective main camera gives way to the one on "GUICamera"; if there is none, the main
    // camera stays in use.
    if (camera != nullptr && !camera->orthographic) {
        if (GameObject* gui = GameObject::Find("GUICamera")) {
            if (auto* guiCamera = gui->GetComponent<Camera>())
                camera = guiCamera;
        }
    }
    // A camera found here is reused by later calls, while a null result makes the next call search
    // again.
    theCamera = camera;
    return camera;
}

void FitToScreen::Update() {
    if (!hasAdjusted_ || static_cast<float>(Screen::width()) != lastScreenWidth ||
        static_cast<float>(Screen::height()) != lastScreenHeight)
        AdjustPositions();
}

// Takes the distance between the world points under two opposite screen corners, so the result
// follows the camera's current view.
Vec2 FitToScreen::TargetSize(Camera& camera) const {
    const Vec3 bottomLeft = camera.ScreenToWorldPoint({0, 0, 0});
    const Vec3 topRight = camera.ScreenToWorldPoint(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), 0});
    return {topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

// The engine computes bounds whether or not a collider is enabled, so nothing is switched on to read them.
Vec2 FitToScreen::OwnSize() const {
    // The first collider found wins, in order of precedence; a "FitBounds" child without a 2D box
    // falls through to the object's own colliders.
    const Collider* collider = nullptr;
    if (Transform* fitBounds = transform().Find("FitBounds"))
        collider = fitBounds->gameObject()->GetComponent<BoxCollider2D>();
    if (collider == nullptr)
        collider = GetComponent<BoxCollider2D>();
    if (collider == nullptr)
        collider = GetComponent<BoxCollider>();
    if (collider == nullptr)
        return {0, 0};
    const Vec3 size = collider->bounds().size();
    return {size.x, size.y};
}

bool FitToScreen::CanFit(Camera* camera, Vec2 target) const {
    if (camera == nullptr) {
        Debug::LogError(TypeName, " ", name(), ": no camera to fit to");
        return false;
    }
    // An empty view would drive the loop below through all its steps into a negative scale.
    if (!(target.x > 0) || !(target.y > 0)) {
        Debug::LogWarning(TypeName, " ", name(), ": the camera shows nothing (", target.x, " x ", target.y,
                          ")");
        return false;
    }
    return true;
}

float FitToScreen::Ratio(float target, float own) {
    // A size of 0 never reaches the division; in AdjustPositions the infinite result is then cut
    // to maxScaling.
    return own > 0 ? target / own : std::numeric_limits<float>::infinity();
}

void FitToScreen::AdjustPositions() {
    hasAdjusted_ = true;
    Camera* camera = ResolveCamera();
    Util::FitAspectRatio(TARGET_ASPECT_WIDTH, TARGET_ASPECT_HEIGHT, camera);
    // Recorded before the camera check, so a missing camera is reported once per screen size
    // rather than every frame.
    lastScreenWidth = static_cast<float>(Screen::width());
    lastScreenHeight = static_cast<float>(Screen::height());
    if (camera == nullptr) {
        // Called only for its error message; the empty target is not looked at when the camera is
        // null.
        CanFit(camera, {});
        return;
    }
    const Vec2 target = TargetSize(*camera);
    // The bounds have to be measured at scale 1. Otherwise they would include the previous fit,
    // and each refit would build on the last.
    transform().SetLocalScale({1, 1, 1});
    const Vec2 own = OwnSize();
    Debug::Log("FitToScreen ", name(), " myWidth=", own.x, " myHeight=", own.y, " targetWidth=", target.x,
               " targetHeight=", target.y);
    // Leaving here keeps the scale of 1 set above.
    if (!CanFit(camera, target))
        return;

    // Starts from the larger ratio and steps down until both sides are strictly smaller than the
    // view. For a 14 x 10 view and a 20 x 20 object the ratios are 0.7 and 0.5, so it starts at
    // 0.7 and ends about one step below 0.5, after some 200 steps.
    float s = std::min(std::max(Ratio(target.x, own.x), Ratio(target.y, own.y)), maxScaling);
    for (long step = 0; step < MAX_SCALE_STEPS && (s * own.x >= target.x || s * own.y >= target.y); ++step)
        s -= SCALE_STEP;
    transform().SetLocalScale({s, s, 1});
}

} // namespace wb
