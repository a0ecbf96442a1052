#pragma once

namespace wb {

class TypeRegistry;

// Makes ParticleSystem nameable in scene files.
void RegisterFxComponents(TypeRegistry& registry);

} // namespace wb
