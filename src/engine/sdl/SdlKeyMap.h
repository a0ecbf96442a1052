#pragma once

#include "engine/Input.h"

#include <cstdint>

namespace wb {

// Which game key an SDL key press is. Letters follow the keyboard layout (the key that prints "q" is Q on
// every layout); digits fall back to the physical top row so layouts that need Shift for them still
// give Alpha0-9. The platform back key (AC_BACK, Android's back button) is Escape, the TV remote's
// context key (MENU or APPLICATION) is Menu. KeyCode::None for keys the game does not read.
KeyCode SdlKeyToKeyCode(std::int32_t sdlKeycode, int sdlScancode);

} // namespace wb
