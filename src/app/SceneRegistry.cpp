/*
 * Collects the component registrations in one call and keeps the table of scene aliases, which the
 * engine's alias setup and the early name check both read.
 */
#include "app/SceneRegistry.h"

#include "app/DemoController.h"
#include "app/EffectsDemoController.h"

#include "engine/ClassInfo.h"
#include "engine/EngineRegistry.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "game/GameRegistry.h"

#include <utility>

namespace wb {

namespace {
const std::pair<const char*, const char*> SCENE_ALIASES[] = {
    {"Game", "TitleScene"},
    {"CS_StartMenu", "TitleScene"},
};
} // namespace

void RegisterAllComponents(TypeRegistry& registry) {
    RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    RegisterDemoComponents(registry);
    RegisterEffectsDemoComponents(registry);
}

void RegisterSceneAliases() {
    for (const auto& [name, target] : SCENE_ALIASES)
        SceneManager::SetAlias(name, target);
}

bool SceneExists(const std::string& name, const std::vector<std::filesystem::path>& assetRoots) {
    std::string target = name;
    // Resolves aliases from the table itself, as no engine has been given them yet: "Game" becomes
    // "TitleScene", and other names stay as they are.
    for (const auto& [alias, aliased] : SCENE_ALIASES) {
        if (target == alias)
            target = aliased;
    }
    int number = -1;
    return !SceneManager::FindSceneFile(Resources(assetRoots), target, number).empty();
}

} // namespace wb
