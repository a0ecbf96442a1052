/*
 * Has the whole object destroyed from Awake, not just this component.
 */
#include "util/DestroyOnStart.h"

namespace wb {

void DestroyOnStart::Awake() {
    Destroy(gameObject());
}

} // namespace wb
