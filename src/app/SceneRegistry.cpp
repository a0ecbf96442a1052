#include "app/SceneRegistry.h"

#include "engine/ClassInfo.h"
#include "game/GameRegistry.h"

namespace wb {

void RegisterAllComponents(TypeRegistry& registry) { RegisterGameComponents(registry); }

} // namespace wb
