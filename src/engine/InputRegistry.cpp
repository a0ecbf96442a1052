/*
 * Adds the camera and both box collider types to the registry the caller passes in.
 */
#include "engine/InputRegistry.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Collider.h"

namespace wb {

void RegisterInputComponents(TypeRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<BoxCollider2D>();
    registry.Register<BoxCollider>();
}

} // namespace wb
