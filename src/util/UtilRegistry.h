#pragma once

namespace wb {

class TypeRegistry;

// Registers the device and layout components (Util, FitToScreen, FitWidthToScreen,
// AspectRatioSwitcher) and the effect components (popups, pulses, blinks, fades, progress bars ...) so
// scene files can name them.
void RegisterUtilComponents(TypeRegistry& registry);

} // namespace wb
