#include "app/SceneRegistry.h"

#include "app/DemoController.h"

#include "engine/ClassInfo.h"
#include "engine/InputRegistry.h"
#include "engine/SceneManager.h"
#include "engine/anim/AnimRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/FxRegistry.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/UiRegistry.h"
#include "game/GameRegistry.h"
#include "util/UtilRegistry.h"

namespace wb {

void RegisterAllComponents(TypeRegistry& registry) {
    RegisterInputComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterAnimComponents(registry);
    RegisterFxComponents(registry);
    RegisterAudioComponents(registry);
    RegisterGameComponents(registry);
    RegisterUtilComponents(registry);
    RegisterDemoComponents(registry);
}

void RegisterSceneAliases() {
    SceneManager::SetAlias("Game", "TitleScene");
    SceneManager::SetAlias("CS_StartMenu", "TitleScene");
}

} // namespace wb
