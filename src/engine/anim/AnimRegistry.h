#pragma once

namespace wb {

class TypeRegistry;

// Makes Animation and Animator nameable in scene files.
void RegisterAnimComponents(TypeRegistry& registry);

} // namespace wb
