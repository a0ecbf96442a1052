/*
 * Clamps each side of a new window size first, then builds the safe area from the clamped values.
 */
#include "engine/Screen.h"

#include <algorithm>

namespace wb {

void ScreenSystem::SetSize(int w, int h) {
    width = std::max(0, w);
    height = std::max(0, h);
    safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

} // namespace wb
