#pragma once

namespace wb {

class TypeRegistry;

// Every component type a scene file may name: the engine's and the game's.
void RegisterAllComponents(TypeRegistry& registry);

} // namespace wb
