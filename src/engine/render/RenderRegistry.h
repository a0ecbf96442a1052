#pragma once

namespace wb {

class TypeRegistry;

// Makes the drawing components nameable in scene files.
void RegisterRenderComponents(TypeRegistry& registry);

} // namespace wb
