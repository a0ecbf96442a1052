/*
 * Registers WordDictionaryComponent with the type registry that the caller passes in.
 */
#include "platform/PlatformRegistry.h"

#include "engine/ClassInfo.h"
#include "platform/WordDictionaryComponent.h"

namespace wb {

void RegisterPlatformComponents(TypeRegistry& registry) {
    registry.Register<WordDictionaryComponent>();
}

} // namespace wb
