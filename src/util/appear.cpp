#include "util/appear.h"

#include "engine/Time.h"

#include <algorithm>

namespace wb {

namespace {

// One step of a critically damped spring towards the target (the usual game-engine smoothing): it
// arrives in about `smoothTime` without overshooting.
float SmoothTowards(float current, float target, float& velocity, float smoothTime, float dt) {
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

} // namespace

void appear::Describe(ClassInfo<appear>& c) {
    WB_FIELD(c, distance);
    WB_FIELD(c, delay);
    WB_FIELD(c, smoothTime);
    WB_STATE(c, originalPosition);
    WB_STATE(c, isGliding);
    WB_OPERATION(c, StartGliding);
}

void appear::Awake() {
    originalPosition = transform().localPosition();
}

void appear::OnEnable() {
    transform().SetLocalPosition(originalPosition + distance);
    velocity_ = Vec3();
    if (!waited_) {
        waited_ = true;
        Invoke("StartGliding", delay);
    }
}

void appear::StartGliding() {
    isGliding = true;
}

void appear::FixedUpdate() {
    if (!isGliding)
        return;
    const float dt = Time::fixedDeltaTime();
    const Vec3 p = transform().localPosition();
    transform().SetLocalPosition(Vec3(SmoothTowards(p.x, originalPosition.x, velocity_.x, smoothTime, dt),
                                      SmoothTowards(p.y, originalPosition.y, velocity_.y, smoothTime, dt),
                                      SmoothTowards(p.z, originalPosition.z, velocity_.z, smoothTime, dt)));
}

} // namespace wb
