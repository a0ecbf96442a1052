#pragma once

namespace wb {

class TypeRegistry;

// Registers every component type the engine itself offers scene files: cameras and colliders,
// renderers, the UI toolkit, animation, particles and audio sources.
void RegisterEngineComponents(TypeRegistry& registry);

} // namespace wb
