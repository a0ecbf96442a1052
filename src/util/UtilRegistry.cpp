#include "util/UtilRegistry.h"

#include "util/AspectRatioSwitcher.h"
#include "util/FitToScreen.h"
#include "util/FitWidthToScreen.h"
#include "util/Util.h"

namespace wb {

void RegisterUtilComponents(TypeRegistry& registry) {
    registry.Register<Util>();
    registry.Register<FitToScreen>();
    registry.Register<FitWidthToScreen>();
    registry.Register<AspectRatioSwitcher>();
}

} // namespace wb
