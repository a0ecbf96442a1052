#include "screens/GoButton.h"

namespace wb {

void GoButton::DoneZoomOut() {
    gameObject()->SetActive(false);
}

} // namespace wb
