/*
 * Registers the particle system component with the type registry it is given.
 */
#include "engine/fx/FxRegistry.h"

#include "engine/ClassInfo.h"
#include "engine/fx/ParticleSystem.h"

namespace wb {

void RegisterFxComponents(TypeRegistry& registry) {
    registry.Register<ParticleSystem>();
}

} // namespace wb
