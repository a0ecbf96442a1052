#pragma once

namespace wb {

class TypeRegistry;

// Makes the UI toolkit's components nameable in scene files.
void RegisterUiComponents(TypeRegistry& registry);

} // namespace wb
