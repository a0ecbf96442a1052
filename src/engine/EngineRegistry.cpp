#include "engine/EngineRegistry.h"

#include "engine/ClassInfo.h"
#include "engine/InputRegistry.h"
#include "engine/anim/AnimRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/FxRegistry.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/UiRegistry.h"

namespace wb {

void RegisterEngineComponents(TypeRegistry& registry) {
    RegisterInputComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterAnimComponents(registry);
    RegisterFxComponents(registry);
    RegisterAudioComponents(registry);
}

} // namespace wb
