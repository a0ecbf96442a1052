/*
 * Registers the sprite renderer and text mesh types with the registry passed in.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/ClassInfo.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace wb {

void RegisterRenderComponents(TypeRegistry& registry) {
    registry.Register<SpriteRenderer>();
    registry.Register<TextMesh>();
}

} // namespace wb
