/*
 * Deactivates the button when its zoom-out ends, sending no click.
 */
#include "screens/GoButton.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"

namespace wb {

void GoButton::DoneZoomOut() {
    gameObject()->SetActive(false);
}

} // namespace wb
