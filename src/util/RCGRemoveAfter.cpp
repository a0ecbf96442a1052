/*
 * Uses `removeAfter` itself as the countdown, and leaves an object alone once its destruction is
 * pending.
 */
#include "util/RCGRemoveAfter.h"

#include "engine/Time.h"

namespace wb {

void RCGRemoveAfter::Describe(ClassInfo<RCGRemoveAfter>& c) {
    WB_FIELD(c, removeAfter);
}

void RCGRemoveAfter::Update() {
    if (gameObject()->isPendingDestroy())
        return;
    removeAfter -= Time::deltaTime();
    if (removeAfter <= 0)
        Destroy(gameObject());
}

} // namespace wb
