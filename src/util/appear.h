#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// Slides its object into place whenever it becomes active: it jumps `distance` away from its place
// and glides back with critically damped smoothing (`smoothTime` seconds). The first time it waits
// `delay` seconds before gliding; later activations glide at once.
class appear : public Component {
    WB_COMPONENT(appear, Component)
public:
    static void Describe(ClassInfo<appear>& c);

    Vec3 distance;
    float delay = 0;
    float smoothTime = 0.5f;
    Vec3 originalPosition; // its local position when created
    bool isGliding = false;

    void StartGliding();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    Vec3 velocity_;
    bool waited_ = false;
};

} // namespace wb
