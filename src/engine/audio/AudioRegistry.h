#pragma once

namespace wb {

class TypeRegistry;

// Names the audio source for scene files: "AudioSource".
void RegisterAudioComponents(TypeRegistry& registry);

} // namespace wb
