/*
 * Adds the four game-service classes to the caller's type registry and keeps nothing itself, so
 * the registry passed in holds the whole result.
 */
#include "services/ServicesRegistry.h"

#include "engine/ClassInfo.h"
#include "platform/GameServicesProxy.h"
#include "services/GameServicesBoard.h"
#include "services/GameServicesManager.h"
#include "services/LocalGameServicesProxy.h"

namespace wb {

void RegisterServicesComponents(TypeRegistry& registry) {
    registry.Register<GameServicesProxy>();
    registry.Register<LocalGameServicesProxy>();
    registry.Register<GameServicesManager>();
    registry.Register<GameServicesBoard>();
}

} // namespace wb
