/*
 * Fills the given registry with the engine's component types: camera and box colliders directly,
 * the rest through one function per area. GameObject::AddComponent can create by name only what
 * the global registry holds.
 */
#include "engine/EngineRegistry.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Collider.h"
#include "engine/anim/AnimRegistry.h"
#include "engine/audio/AudioRegistry.h"
#include "engine/fx/FxRegistry.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/UiRegistry.h"

namespace wb {

void RegisterEngineComponents(TypeRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<BoxCollider2D>();
    registry.Register<BoxCollider>();
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterAnimComponents(registry);
    RegisterFxComponents(registry);
    RegisterAudioComponents(registry);
}

} // namespace wb
