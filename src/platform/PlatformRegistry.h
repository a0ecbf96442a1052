#pragma once

namespace wb {

class TypeRegistry;

// Registers the platform seams that scenes hold as components (the word dictionary).
void RegisterPlatformComponents(TypeRegistry& registry);

} // namespace wb
