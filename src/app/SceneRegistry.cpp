#include "app/SceneRegistry.h"

#include "app/DemoController.h"
#include "app/EffectsDemoController.h"

#include "engine/ClassInfo.h"
#include "engine/EngineRegistry.h"
#include "engine/SceneManager.h"
#include "game/GameRegistry.h"

namespace wb {

void RegisterAllComponents(TypeRegistry& registry) {
    RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    RegisterDemoComponents(registry);
    RegisterEffectsDemoComponents(registry);
}

void RegisterSceneAliases() {
    SceneManager::SetAlias("Game", "TitleScene");
    SceneManager::SetAlias("CS_StartMenu", "TitleScene");
}

} // namespace wb
