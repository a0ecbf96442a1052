#pragma once

namespace wb {

class TypeRegistry;

// Registers the progress stores' components so scene files can name them.
void RegisterProgressionComponents(TypeRegistry& registry);

} // namespace wb
