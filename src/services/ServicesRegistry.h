#pragma once

namespace wb {

class TypeRegistry;

// The game-service front, its adapters and the local service's board.
void RegisterServicesComponents(TypeRegistry& registry);

} // namespace wb
