/*
 * Registers the AudioSource component type with whichever registry the caller passes in.
 */
#include "engine/audio/AudioRegistry.h"

#include "engine/ClassInfo.h"
#include "engine/audio/AudioSource.h"

namespace wb {

void RegisterAudioComponents(TypeRegistry& registry) {
    registry.Register<AudioSource>();
}

} // namespace wb
