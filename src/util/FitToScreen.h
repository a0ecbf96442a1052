#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace wb {

class Camera;

// Scales an object so that its bounds fit inside the visible world area, keeping its proportions, and
// again whenever the screen changes size. The bounds are the 2D box collider of the child "FitBounds"
// when there is one, else the object's own 2D, then 3D box collider; an object with none takes
// maxScaling. Fitting first sets the camera to the game's 14 : 10 viewport.
class FitToScreen : public Component {
    WB_COMPONENT(FitToScreen, Component)
public:
    static void Describe(ClassInfo<FitToScreen>& c);

    // The game's target aspect ratio, width : height.
    static constexpr float TARGET_ASPECT_WIDTH = 14;
    static constexpr float TARGET_ASPECT_HEIGHT = 10;
    static constexpr float SCALE_STEP = 0.001f;
    // Bounds the fitting loop so that degenerate bounds cannot hang it.
    static constexpr long MAX_SCALE_STEPS = 10000000;

    float maxScaling = 1;  // the scale never goes above it
    Ref<Camera> theCamera; // maps the screen into the world; the main camera when not set
    // Screen pixels at the last adjustment; 0 before the first.
    float lastScreenWidth = 0, lastScreenHeight = 0;

    // Fits the object to the current screen now.
    virtual void AdjustPositions();

    void Awake() override;
    void Update() override;

protected:
    // theCamera, looked up again when it is missing (the camera may come live after this object).
    Camera* ResolveCamera();
    // The visible world area of the camera: its width and height in world units.
    Vec2 TargetSize(Camera& camera) const;
    // The world size of the fitting bounds at the object's current scale; 0 x 0 without a collider.
    Vec2 OwnSize() const;
    // Whether the camera is there and sees something; logs why not.
    bool CanFit(Camera* camera, Vec2 target) const;
    // target / own, infinite for empty bounds (the cap then decides the scale).
    static float Ratio(float target, float own);

    bool hasAdjusted_ = false; // the first frame always adjusts
};

} // namespace wb
