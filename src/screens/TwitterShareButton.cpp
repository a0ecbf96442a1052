/*
 * Replaces the inherited click handler with a sound, without calling it.
 */
#include "screens/TwitterShareButton.h"

#include "engine/ClassInfo.h"

namespace wb {

void TwitterShareButton::InvokeClickHandler() {
    PlayClickSound();
}

} // namespace wb
