#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wb {

class TypeRegistry;

// Every component type a scene file may name: the engine's and the game's.
void RegisterAllComponents(TypeRegistry& registry);

// Scene names that show another scene's file: "Game" (what the splash screen loads) and the arcade's
// main-menu name both open the title. Needs the current engine.
void RegisterSceneAliases();

// True when a scene file serves the name in these asset folders, through an alias or a family
// ("Level7") included. Needs no engine: the command line is checked before the game starts.
bool SceneExists(const std::string& name, const std::vector<std::filesystem::path>& assetRoots);

} // namespace wb
