#pragma once

namespace wb {

class TypeRegistry;

// Registers the arcade's hint row and its look and sound options so scene files can name them.
void RegisterArcadeOptionsComponents(TypeRegistry& registry);

} // namespace wb
