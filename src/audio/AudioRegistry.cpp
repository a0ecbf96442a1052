/*
 * Adds the audio components, from the two managers to the volume and toggle controls, to the type
 * registry it is given. Each Register call is instantiated with the class itself, so a new
 * component needs both its include and its own call here.
 */
#include "audio/AudioRegistry.h"

#include "audio/LoopingSoundPlayback.h"
#include "audio/MusicManager.h"
#include "audio/MusicToggleButton.h"
#include "audio/PooledAudioSource.h"
#include "audio/QvSoundPlayer.h"
#include "audio/RandomDelaySoundPlayback.h"
#include "audio/SoundFxManager.h"
#include "audio/SoundToggleButton.h"
#include "audio/UiVolumeSlider.h"
#include "engine/ClassInfo.h"

namespace wb {

void RegisterAudioGameComponents(TypeRegistry& registry) {
    registry.Register<SoundFxManager>();
    registry.Register<PooledAudioSource>();
    registry.Register<LoopingSoundPlayback>();
    registry.Register<RandomDelaySoundPlayback>();
    registry.Register<QvSoundPlayer>();
    registry.Register<MusicManager>();
    registry.Register<UiVolumeSlider>();
    registry.Register<MusicToggleButton>();
    registry.Register<SoundToggleButton>();
}

} // namespace wb
