#pragma once

namespace wb {

class TypeRegistry;

// The consent components a scene file may name.
void RegisterConsentComponents(TypeRegistry& registry);

} // namespace wb
