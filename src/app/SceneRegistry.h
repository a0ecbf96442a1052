#pragma once

namespace wb {

class TypeRegistry;

// Every component type a scene file may name: the engine's and the game's.
void RegisterAllComponents(TypeRegistry& registry);

// Scene names that show another scene's file: "Game" (what the splash screen loads) and the arcade's
// main-menu name both open the title. Needs the current engine.
void RegisterSceneAliases();

} // namespace wb
