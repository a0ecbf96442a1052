#include "progression/ProgressionRegistry.h"

#include "engine/ClassInfo.h"
#include "progression/LManager.h"
#include "progression/LevelManager.h"
#include "progression/WordGameLevelManager.h"

namespace wb {

void RegisterProgressionComponents(TypeRegistry& registry) {
    registry.Register<LevelManager>();
    registry.Register<WordGameLevelManager>();
    registry.Register<LManager>();
}

} // namespace wb
