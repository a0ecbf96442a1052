/*
 * Moves an object from an offset back to its place: Awake stores the place, OnEnable applies the
 * offset, and FixedUpdate smooths the way back once StartGliding has set the flag, which nothing
 * here clears.
 */
#include "util/appear.h"

#include "engine/Time.h"

namespace wb {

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
    // Speed left over from an interrupted glide must not carry into the new one.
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
    transform().SetLocalPosition(Mathf::SmoothDamp(transform().localPosition(), originalPosition, velocity_,
                                                   smoothTime, Time::fixedDeltaTime()));
}

} // namespace wb
