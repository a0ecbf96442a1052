#pragma once

namespace wb {

class TypeRegistry;

// Registers every component class of the game so scene files can name them.
void RegisterGameComponents(TypeRegistry& registry);

} // namespace wb
