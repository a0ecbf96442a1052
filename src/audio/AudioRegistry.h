#pragma once

namespace wb {

class TypeRegistry;

// Registers the sound-effects and music components so scene files can name them.
void RegisterAudioGameComponents(TypeRegistry& registry);

} // namespace wb
