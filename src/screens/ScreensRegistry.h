#pragma once

namespace wb {

class TypeRegistry;

// Registers the buttons, their handlers, the navigation, the slider bar and the dialog pieces so
// scene files can name them.
void RegisterScreenComponents(TypeRegistry& registry);

} // namespace wb
